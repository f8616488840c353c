/*
 * Runs the main menu: its panels, the character carousel and the two ways into the match scene.
 * Stepping the carousel moves characterIndex and copies it to the game manager's playerCharacter,
 * which choosing a character then stores. The first choice loads the match at once; later ones
 * only return to the main panel, and the match is entered by resuming. The manager's careerMod
 * carries the chosen mode across the scene load, so it has to be set before loadScene.
 */
#include "rules/screens/Main.h"

#include <string>

#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/progress/SceneIndex.h"
#include "rules/screens/RateLink.h"
#include "rules/ads/Analyticscall.h"

namespace sd {

namespace {
// Idle poses drawn: 8 when stepping forward, 5 when stepping back or opening.
constexpr int kForwardIdlePoses = 8;
constexpr int kOtherIdlePoses = 5;

}  // namespace

// The menu scene places the game manager ahead of this controller, whose operations all
// read or store progress through it.
Gamemanager* Main::manager() const { return Gamemanager::live(world()); }

void Main::onBegin() {
    characterIndex = 0;
    Gamemanager* g = manager();
    // The stored status decides, so the button stays hidden until a first character has been
    // chosen, and also when no manager is live.
    widgets::setShown(characterselectionButton, g && g->getcaracterselected() == 1);
}

SceneObject* Main::shownCharacter() const {
    // An empty roster ends here too: index 0 is not below size 0, so callers get null.
    if (characterIndex < 0 || characterIndex >= static_cast<int>(characters.size())) return nullptr;
    return characters[characterIndex];
}

void Main::showCharacter(int idle) {
    SceneObject* c = shownCharacter();
    widgets::show(c);
    // Reset even when there is no figure, so the pointer never keeps the animator of the one shown
    // before.
    characterAnimator_ = c ? c->animator() : nullptr;
    if (characterAnimator_) characterAnimator_->setInteger("idle", idle);
}

void Main::hideCharacter() { widgets::hide(shownCharacter()); }

void Main::showName() {
    // Checked against the names, not the figures: an index beyond a shorter name list leaves the
    // label's text as it was.
    if (characterIndex >= 0 && characterIndex < static_cast<int>(nameArray.size()))
        widgets::setText(playername, nameArray[characterIndex]);
}

// ---- panels -----------------------------------------------------------------------------

void Main::openCareer() {
    widgets::show(carrerPanel);
    widgets::hide(mainPanel);
}

void Main::openchampionshipPanel() {
    if (Gamemanager* g = manager()) g->careerMod = false;
    widgets::hide(carrerPanel);
    widgets::hide(mainPanel);
    widgets::show(championshipPanel);
}

void Main::newchampionship() {
    widgets::hide(carrerPanel);
    widgets::hide(championshipPanel);
    widgets::show(characterselectionPanel);
    showCharacter(world().random().range(0, kOtherIdlePoses));
    if (Gamemanager* g = manager()) g->careerMod = false;
}

void Main::opencharacterSelection() {
    widgets::show(mainPanel);
    widgets::show(characterselectionPanel);
    // The mode flag is left alone here, because resume sets it just before opening the carousel.
    showCharacter(world().random().range(0, kOtherIdlePoses));
    showName();
}

void Main::backtomainPanel() {
    if (Gamemanager* g = manager()) g->careerMod = false;
    widgets::show(mainPanel);
    widgets::hide(characterselectionPanel);
    hideCharacter();
}

void Main::closemodePanel() {
    widgets::hide(carrerPanel);
    widgets::hide(championshipPanel);
    widgets::show(mainPanel);
}

// ---- carousel ---------------------------------------------------------------------------

void Main::nextCharacter() {
    // Must come before the index moves, since hiding works on the figure at the current index.
    hideCharacter();
    int r = world().random().range(0, kForwardIdlePoses);
    world().log().write("range" + std::to_string(r));
    ++characterIndex;
    // Wraps to the first: with three characters, 2 steps to 3 and becomes 0.
    if (characterIndex >= static_cast<int>(characters.size())) characterIndex = 0;
    world().log().write(std::to_string(characterIndex));
    if (Gamemanager* g = manager()) g->playerCharacter = characterIndex;
    showCharacter(r);
    showName();
}

void Main::previousCharacter() {
    hideCharacter();
    int r = world().random().range(0, kOtherIdlePoses);
    world().log().write("range" + std::to_string(r));
    --characterIndex;
    // Wraps to the last: with three characters, 0 steps to -1 and becomes 2. An empty roster stays
    // at 0 instead of -1.
    if (characterIndex < 0) characterIndex = characters.empty() ? 0 : static_cast<int>(characters.size()) - 1;
    if (Gamemanager* g = manager()) g->playerCharacter = characterIndex;
    showCharacter(r);
    showName();
    world().log().write(std::to_string(characterIndex));
}

// ---- choosing and resuming --------------------------------------------------------------

void Main::chooseCharacters(int) {
    Gamemanager* g = manager();
    if (!g) return;
    Gamemanager& gm = *g;
    // Stored ahead of the status check, so a later change of character is kept although no match
    // starts.
    gm.setcurrentPlayer(gm.playerCharacter);
    if (gm.getcaracterselected() != 0) {
        widgets::hide(characterselectionPanel);
        hideCharacter();
        widgets::show(mainPanel);
        return;
    }
    const std::string event = "character_" + std::to_string(gm.playerCharacter);
    if (gm.careerMod) {
        gm.setcareermood(1);
        gm.setenemyCharacter(0);
        gm.setcaracterselected(1);
        Analyticscall::CallAnalytics(world(), event, "selectedcharacter", 0);
    } else {
        Analyticscall::CallAnalytics(world(), event, "selectedcharacter", 0);
        gm.setenemyCharacter(0);
        gm.setcaracterselected(1);
    }
    // Reached on a first choice only, with the opponent number back at 0.
    world().loadScene(kMatchScene);
}

void Main::resume(bool career, const char* event, const char* param) {
    Analyticscall::CallAnalytics(world(), event, param, 0);
    Gamemanager* g = manager();
    if (!g) return;
    Gamemanager& gm = *g;
    // The mode is the one pressed also on a first run, when the carousel opens first: the
    // flag may still hold the championship of a panel visited before.
    gm.careerMod = career;
    if (gm.getcaracterselected() == 0) {
        opencharacterSelection();
        return;
    }
    // Takes the stored character, because playerCharacter is back at 0 in each new manager until
    // the carousel moves.
    Analyticscall::CallAnalytics(world(), "resumed_character_" + std::to_string(gm.getcurrentPlayer()), "resumed", 0);
    world().loadScene(kMatchScene);
}

void Main::resumeCareer() { resume(true, "career_clicked", "career"); }
void Main::resumeChampionship() { resume(false, "championship_clicked", "championship"); }

void Main::openrateUs() {
    if (!isHttpsLink(kRateUrl)) {
        world().log().write("rate link refused: not an https link");
        return;
    }
    world().device().openUrl(std::string(kRateUrl));
}

}  // namespace sd
