// The main menu controller: switches the menu's panels, runs the character carousel,
// stores the user's character choice, sets the mode for career or championship and loads
// the match scene. Its onBegin reads the game manager, whose own onBegin runs first.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace sd {

class Gamemanager;

// The main menu's controller, not the program's entry point (that is game/Game.h).
class Main : public Component {
public:
    SceneObject* mainPanel = nullptr;
    SceneObject* characterselectionPanel = nullptr;
    std::vector<SceneObject*> characters;
    int characterIndex = 0;
    SceneObject* carrerPanel = nullptr;
    SceneObject* championshipPanel = nullptr;
    SceneObject* characterselectionButton = nullptr;
    SceneObject* playername = nullptr;
    std::vector<std::string> nameArray;

    void onBegin() override;

    void openCareer();
    void openchampionshipPanel();
    void newchampionship();
    void opencharacterSelection();
    void nextCharacter();
    void previousCharacter();
    // The argument is ignored: the choice is the game manager's playerCharacter.
    void chooseCharacters(int character);
    void backtomainPanel();
    // The career and championship cards' way back to the main panel: both cards hidden,
    // the main panel shown, the mode flag left to the resume pressed next.
    void closemodePanel();
    // Each sets its mode, then loads the match, or opens the carousel when no character was
    // ever chosen (the mode set first, so the first choice starts the mode pressed).
    void resumeCareer();
    void resumeChampionship();
    void openrateUs();

private:
    Gamemanager* manager() const;
    SceneObject* shownCharacter() const;
    // Shows the carousel's character and gives it an idle pose.
    void showCharacter(int idle);
    void hideCharacter();
    void showName();
    void resume(bool career, const char* event, const char* param);

    Animator* characterAnimator_ = nullptr;
};

}  // namespace sd
