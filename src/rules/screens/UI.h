// The match HUD: every on-screen element of a match and the canvas they lie on.
//
// The health bars ease toward a target share each frame (scaled time, so they freeze with
// the game); portraits and names come from lists indexed by character number; championship
// matches open with a versus panel. The result panels (level complete, level failed,
// championship won) and the upgrade panel are operations of this class too.
//
// Elements are scene objects carrying a widget, wired by the scene data.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/Routine.h"
#include "engine/Widget.h"
#include "engine/Wiring.h"

namespace sd {

class SceneObject;

// The match's HUD and panels only; the menu is Main's.
class UI : public Component {
public:
    static UI*& ui(World& world) { return world.slot<ClassPointer<UI>>().pointer; }
    // The live HUD; none is a wiring mistake, reported once (engine/Wiring.h).
    static UI* live(World& world) { return sd::live(world, ui(world), "UI.ui"); }

    UI() = default;
    ~UI() override;

    void onCreate() override;  // becomes the live HUD
    void onBegin() override;   // flags cleared, bar rate 4
    void onTick() override;    // the bar approach

    // ---- fields, in declaration order
    SceneObject* stamnabarPnael = nullptr;
    std::vector<Sprite> avatars;
    SceneObject* playerHealth = nullptr;
    SceneObject* opponentHealth = nullptr;
    float lerphealthSpeed = 0.0f;
    bool setplayerHealth = false;
    bool setenemyHealth = false;
    // The share of its bar each fighter's health bar eases toward, not a damage: the
    // opponent's bar follows playerdamageStrength (what the user's slaps left of it), the
    // user's follows enemydamageStrength.
    float playerdamageStrength = 0.0f;
    float enemydamageStrength = 0.0f;
    SceneObject* playerimage = nullptr;
    SceneObject* enemyImage = nullptr;
    SceneObject* gameUi = nullptr;
    SceneObject* levelcompletePanel = nullptr;
    SceneObject* levelfailPanel = nullptr;
    SceneObject* cointsText = nullptr;
    SceneObject* levelfailcointsText = nullptr;
    SceneObject* pausePanel = nullptr;
    SceneObject* upgradePanel = nullptr;
    SceneObject* strengthText = nullptr;
    SceneObject* healthText = nullptr;
    SceneObject* totalCoins = nullptr;
    SceneObject* upgradeButton = nullptr;
    SceneObject* upgradehealthButton = nullptr;
    SceneObject* upgradeslappowerButton = nullptr;
    SceneObject* tossPanel = nullptr;
    SceneObject* coinSide = nullptr;
    SceneObject* tosstextImage = nullptr;
    Sprite youwintoss;
    Sprite youlosetoss;
    Sprite headside;
    Sprite taleside;
    SceneObject* tossText = nullptr;
    SceneObject* playertotalhealthText = nullptr;
    SceneObject* playertotalslapText = nullptr;
    SceneObject* playerhealthText = nullptr;
    SceneObject* enemyhealthText = nullptr;
    SceneObject* levelnumberText = nullptr;
    SceneObject* vsPanel = nullptr;
    SceneObject* vsplayerimage = nullptr;
    SceneObject* vsenemyImage = nullptr;
    SceneObject* taptoSlap = nullptr;
    SceneObject* quatorfinal = nullptr;
    SceneObject* semifinal = nullptr;
    SceneObject* final = nullptr;
    SceneObject* youwinchampionshipPanel = nullptr;
    std::vector<Sprite> avatarsforchamionShip;
    SceneObject* playerName = nullptr;
    SceneObject* enemyName = nullptr;
    std::vector<std::string> namesArray;
    SceneObject* totalcoinsText = nullptr;
    bool upgradeopend = false;
    SceneObject* coinsMeter = nullptr;
    SceneObject* rewardonlevelComplete = nullptr;
    SceneObject* rewardonlevelFaild = nullptr;
    SceneObject* claimrewardLevelcomplete = nullptr;
    SceneObject* claimrewardlevelFailed = nullptr;
    SceneObject* maincanvas = nullptr;

    // ---- health
    void damageEnemy();
    void damagePlayer();
    void updateplayerHealth();
    void updateenemyHealth();
    void resetplayerHealth();
    void resetenemyHealth();

    // ---- portraits, names, versus panel
    void loadcharacterandenemyImages();
    void loadcharacterandenemyimagesonvsPanel();
    Routine hidevspanel(float time);  // hides the versus panel, then starts the toss

    // ---- meter bar
    void showstamnaBar();
    void hidestamnaBar();

    // ---- result and upgrade panels
    Routine showlevelComplete(float time);
    Routine showlevelFail(float time);
    void onupgradebuttonClick();
    void oncloseupgradebuttonClick();
    Routine setvariablesafterupdateClosed(float time);

private:
    // Shows the watch-ad button only with internet and a loaded rewarded ad.
    void offerReward(SceneObject* button);
};

}  // namespace sd
