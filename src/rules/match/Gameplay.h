// The match driver: one per load of the match scene.
//
// Its hooks set one match up (opponent, the user's fighter, referee, arena, both fighters'
// starting health) and start the coin toss; it then holds the live state of the match that
// the meter, the fighters, the slap triggers, the HUD and the camera share through
// `gameplay`. It also checks for a winner after each landed slap, leaves the match (retry,
// next level, home), pauses and resumes, and sells the in-match upgrades and the reward.
//
// Every wait counts scaled game time, so pause and the upgrade panel freeze the sequences.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/Wiring.h"

namespace sd {

class Animator;
class SceneObject;

class Gameplay : public Component {
public:
    static Gameplay*& gameplay(World& world) { return world.slot<ClassPointer<Gameplay>>().pointer; }
    // The live match driver; none is a wiring mistake, reported once (engine/Wiring.h).
    static Gameplay* live(World& world) { return sd::live(world, gameplay(world), "Gameplay.gameplay"); }

    Gameplay();
    ~Gameplay() override;

    // Logs the replay status, becomes the live driver, asks for a rewarded ad if none is
    // loaded and clears the coins the last level paid.
    void onCreate() override;
    // The start of a match.
    void onBegin() override;
    void onTick() override {}

    // ---- fields, in declaration order
    std::vector<Template> environments;
    std::vector<SceneObject*> playercharacters;
    std::vector<Template> enemycharacter;
    SceneObject* playerposition = nullptr;
    SceneObject* opponentPosition = nullptr;
    SceneObject* environmentClone = nullptr;
    SceneObject* playercharacterClone = nullptr;
    SceneObject* opponentcharacterClone = nullptr;
    SceneObject* refreeClone = nullptr;
    SceneObject* levelcompleteVfx = nullptr;
    int turn = 0;
    Animator* playerAnimator = nullptr;
    Animator* enemyAnimator = nullptr;
    Animator* refreeAnimator = nullptr;
    int animationIndex = 0;
    bool isplayerTurn = false;
    bool isenemyTurn = false;  // written by the toss, read by nothing
    bool iscolliderenabled = false;
    bool playerReady = false;
    int enemycurrentHealth = 0;
    int playercurrentHealth = 0;
    int currentplayerSlap = 0;
    int currentenemySlap = 0;
    Template refree;
    SceneObject* tossCamera = nullptr;
    SceneObject* mainCamera = nullptr;
    SceneObject* toss = nullptr;
    SceneObject* hiddenCoin = nullptr;
    Template coinsonHead;
    SceneObject* upgradehealthEffect = nullptr;
    SceneObject* upgradeSlapEffect = nullptr;
    SceneObject* coinspuff = nullptr;

    // ---- setup
    void loadEnemy();
    void loadPlayer();
    void loadRefree();
    void loadEnvironment();
    void generaterandomenvironmentnumberforEnvironment();

    // ---- toss and first turn
    void makeToss();
    Routine showcoinonrefreeThumb(float time);
    Routine flipcoin(float time);
    Routine showhiddenCoin(float time);
    Routine decideTurn(float time);
    void clickonplayMatch();
    // Sways the camera to the side of the fighter whose turn it is.
    void rotateCamera();

    // ---- outcome and transitions
    void checkforWinner();
    Routine showvfxlevelCompleteEffects(float time);
    void reloadLevel();
    void nextLevel();
    void goHome();
    void ongamePaused();
    void ongameResume();
    Routine setvariables();

    // ---- upgrades and reward
    void upgradeplayerHealth();
    void upgradeplayerslapPower();
    Routine resetTime(float time);
    void callrewardedAds();
    void claimrReward();

private:
    void logLine(const std::string& line);
    // The stored "player", or 0 when it lies outside the roster (reported once).
    int userCharacter();
    bool userCharacterReported_ = false;
    struct UpgradeRule;
    void buyUpgrade(const UpgradeRule& rule);
};

}  // namespace sd
