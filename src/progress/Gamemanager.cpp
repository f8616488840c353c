// Gamemanager: creation values, the stored-progress accessors, the level rules, and the
// coin counts and upgrade prices.
//
//   1. lifecycle
//   2. stored progress
//   3. level rules
//   4. coins and prices
#include "progress/Gamemanager.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/UiOps.h"
#include "platform/World.h"
#include "screens/UI.h"

namespace sd {

namespace {

// Stored keys and the defaults a read falls back to on a first run.
constexpr const char* kLevel = "level";
constexpr const char* kChampionship = "levelchampionship";
constexpr const char* kCoins = "coins";
constexpr const char* kPlayerHealth = "playerhealth";
constexpr const char* kSlapStrength = "playerslapstrength";
constexpr const char* kPreviousHealth = "previoushealth";
constexpr const char* kPreviousSlap = "previousslappower";
constexpr const char* kLastEnemyHealth = "lastenemyhealth";
constexpr const char* kReplay = "replay";
constexpr const char* kEnv = "env";
constexpr const char* kEnemyNumber = "enemynumber";
constexpr const char* kPlayer = "player";
constexpr const char* kCharacter = "character";
constexpr const char* kCareer = "career";
constexpr const char* kFailed = "failed";
constexpr const char* kResume = "resume";
constexpr const char* kHandSpeed = "handspeed";
constexpr const char* kHealthCounter = "healthcounter";
constexpr const char* kSlapCounter = "slapcounter";
constexpr const char* kHealthCost = "healthcost";
constexpr const char* kSlapCost = "slapcost";

// What a read gives until the key is first written, so a new player starts at level 1 with 100
// health, a slap power of 25 and no coins.
constexpr int kDefaultLevel = 1;
constexpr int kDefaultHealth = 100;
constexpr int kDefaultSlapPower = 25;
constexpr int kDefaultEnemyHealth = 100;
constexpr float kDefaultHandSpeed = 250.0f;
constexpr int kDefaultCounter = 1;
constexpr int kDefaultHealthCost = 500;
constexpr int kDefaultSlapCost = 400;

constexpr int kFirstLevelEnemyHealth = 100;
constexpr int kEnemyHealthPerLevel = 5;
constexpr float kHandSpeedStep = 25.0f;  // meter units per second, per completed level

constexpr int kWinCoinsPerLevel = 100;
constexpr int kLossCoinsPerLevel = 50;
// Both pay rates are multiples of 10, so the level count lands exactly on the amount paid. The
// rewarded count's step of 100 can stop short of its total, and that routine writes the exact
// total once more after its loop.
constexpr int kCountStep = 10;          // coins per frame of the level count
constexpr int kRewardCountStep = 100;   // coins per frame of the rewarded count
constexpr int kRewardMultiplier = 5;
constexpr float kCountStepDivisor = 110.0f;  // a step waits a fraction of a frame

}  // namespace

// ---- 1. lifecycle -----------------------------------------------------------------------

Gamemanager::Gamemanager() { initialenemyhealth = 100; }

// Lets go of the global pointer only while it still names this object, so destroying an older
// manager after another has begun leaves the live one in place.
Gamemanager::~Gamemanager() {
    if (gameManager == this) gameManager = nullptr;
}

// Sets up the fields of a fresh manager. Most start at fixed values; enemyCharacter,
// previousenvironmentLoaded, initialslapPower and handmovementSpeed come from the stored settings,
// so world() must already work here. playerslapStrength stays 0 until computeLevel reads the
// stored power.
void Gamemanager::onCreate() {
    object().markSurvivesSceneLoads();
    playerCharacter = 0;
    enemyCharacter = getenemyCharacter();
    previousenvironmentLoaded = getlastenvironmentLoaded();
    playerslapStrength = 0;
    levelNumber = 0;
    increaseinslapPower = kSlapPowerStep;
    increaseinHealth = kHealthStep;
    initialslapPower = getplayerslapPower();
    handmovementSpeed = gethandSpeed();
    totlaslaptoknockdownEnemy = 0;
    previousslapIndex = 0;
    totalearnedCoins = 0;
    levelFailed = false;
    isupgradeOpen = false;
    isgamePaused = false;
    ishealthupgraded = false;
    isslappowerupgraded = false;
    adCounter = 0;
    lastenvironmentLoaded = 0;
    rewardEarned = false;
    careerMod = true;
}

// The last manager to begin becomes the one current() returns.
void Gamemanager::onBegin() { gameManager = this; }

// These operations are always asked of the live manager; before the first onBegin the one
// asked is the only one there is, so it stands in without a report.
Gamemanager& Gamemanager::current() { return gameManager ? *gameManager : *this; }

// ---- 2. stored progress -----------------------------------------------------------------

int Gamemanager::getlevelNumber() const { return world().settings().getInt(kLevel, kDefaultLevel); }
// These accessors go straight to the settings and leave the fields alone. After setLevelNumber(4),
// for instance, getlevelNumber() gives 4 at once, but levelNumber keeps its old value until
// computeLevel or setallprefrencesatlevelComplete assigns it.
void Gamemanager::setLevelNumber(int value) { world().settings().setInt(kLevel, value); }
int Gamemanager::getchampionshipLevel() const { return world().settings().getInt(kChampionship, 1); }
void Gamemanager::setchampionshipLevel(int status) { world().settings().setInt(kChampionship, status); }
int Gamemanager::getCoins() const { return world().settings().getInt(kCoins, 0); }
void Gamemanager::setCoins(int coins) { world().settings().setInt(kCoins, coins); }
void Gamemanager::resetCoins() { world().settings().setInt(kCoins, 0); }
int Gamemanager::getplayerHealth() const { return world().settings().getInt(kPlayerHealth, kDefaultHealth); }
void Gamemanager::setplayerHealth(int value) { world().settings().setInt(kPlayerHealth, value); }
int Gamemanager::getplayerslapPower() const {
    return world().settings().getInt(kSlapStrength, kDefaultSlapPower);
}
void Gamemanager::setplayerslapPower(int value) { world().settings().setInt(kSlapStrength, value); }
int Gamemanager::getpreviousplayerHealth() const {
    return world().settings().getInt(kPreviousHealth, kDefaultHealth);
}
void Gamemanager::setpreviousplayerHealth(int value) { world().settings().setInt(kPreviousHealth, value); }
int Gamemanager::getpreviousslapPower() const {
    return world().settings().getInt(kPreviousSlap, kDefaultSlapPower);
}
void Gamemanager::setpreviousslapPower(int value) { world().settings().setInt(kPreviousSlap, value); }
int Gamemanager::getlastenemyhealth() const {
    return world().settings().getInt(kLastEnemyHealth, kDefaultEnemyHealth);
}
void Gamemanager::setlastenemyhealth(int value) { world().settings().setInt(kLastEnemyHealth, value); }
// Past the first level, computeLevel takes 1 to mean that the stored enemy health is used again;
// with any other value it works out a new one.
int Gamemanager::getreplyStatus() const { return world().settings().getInt(kReplay, 0); }
void Gamemanager::setreplyStatus(int value) { world().settings().setInt(kReplay, value); }
int Gamemanager::getlastenvironmentLoaded() const { return world().settings().getInt(kEnv, 0); }
void Gamemanager::setlastenvironmentLoaded(int env) { world().settings().setInt(kEnv, env); }
int Gamemanager::getenemyCharacter() const { return world().settings().getInt(kEnemyNumber, 0); }
void Gamemanager::setenemyCharacter(int number) { world().settings().setInt(kEnemyNumber, number); }
int Gamemanager::getcurrentPlayer() const { return world().settings().getInt(kPlayer, 0); }
void Gamemanager::setcurrentPlayer(int player) {
    // The choice is always the live manager's current carousel entry; the argument only
    // ever repeats it.
    (void)player;
    world().settings().setInt(kPlayer, current().playerCharacter);
}
int Gamemanager::getcaracterselected() const { return world().settings().getInt(kCharacter, 0); }
void Gamemanager::setcaracterselected(int status) { world().settings().setInt(kCharacter, status); }
int Gamemanager::getcareerstatus() const { return world().settings().getInt(kCareer, 0); }
void Gamemanager::setcareermood(int status) { world().settings().setInt(kCareer, status); }
int Gamemanager::getlevelfailStatus() const { return world().settings().getInt(kFailed, 0); }
void Gamemanager::setlevelfailStatus(int status) { world().settings().setInt(kFailed, status); }
int Gamemanager::getresumeStatus() const { return world().settings().getInt(kResume, 0); }
void Gamemanager::setresumeStatus(int status) { world().settings().setInt(kResume, status); }
float Gamemanager::gethandSpeed() const { return world().settings().getFloat(kHandSpeed, kDefaultHandSpeed); }
void Gamemanager::sethandSpeed(float value) { world().settings().setFloat(kHandSpeed, value); }
int Gamemanager::gethealthCounter() const {
    return world().settings().getInt(kHealthCounter, kDefaultCounter);
}
void Gamemanager::sethealthCounter(int number) { world().settings().setInt(kHealthCounter, number); }
int Gamemanager::getslapCounter() const { return world().settings().getInt(kSlapCounter, kDefaultCounter); }
void Gamemanager::setslapCounter(int number) { world().settings().setInt(kSlapCounter, number); }
int Gamemanager::gethealthupgradeCost() const {
    return world().settings().getInt(kHealthCost, kDefaultHealthCost);
}
void Gamemanager::sethealthupgradeCost(int value) { world().settings().setInt(kHealthCost, value); }
int Gamemanager::getslapupgradeCost() const { return world().settings().getInt(kSlapCost, kDefaultSlapCost); }
void Gamemanager::setslapupgradeCost(int value) { world().settings().setInt(kSlapCost, value); }

// ---- 3. level rules ---------------------------------------------------------------------

void Gamemanager::checkforcareerandchampionShip() {
    // Both the mode and the calculation belong to the live manager: called on another instance,
    // this fills the live one's fields and leaves the caller's untouched.
    Gamemanager& gm = current();
    if (gm.careerMod)
        gm.calculateplayerandenemyHealth();
    else
        gm.calculateplayerandenemyhealthforChampionship();
}

void Gamemanager::calculateplayerandenemyHealth() { computeLevel(true); }

void Gamemanager::calculateplayerandenemyhealthforChampionship() { computeLevel(false); }

// The two modes share every step but three: championship leaves "replay" alone on the
// first level, logs less on a fresh one, and labels the HUD with its match number.
void Gamemanager::computeLevel(bool career) {
    auto drawSlap = [this](int power) { return drawOpponentSlap(world().random(), power); };
    Log& log = world().log();

    // The stored progress is copied into the fields first, because the enemy's health and slap
    // below are worked out from them and the HUD labels at the end show them.
    playerHealth = getplayerHealth();
    levelNumber = getlevelNumber();
    playerslapStrength = getplayerslapPower();
    playerCoins = getCoins();
    // The first level has a fixed enemy health and leaves the stored last enemy health as it is.
    // The opponent's slap is still drawn at random from the player's power.
    if (getlevelNumber() == 1) {
        enemyHealth = kFirstLevelEnemyHealth;
        enemylapStrength = drawSlap(playerslapStrength);
        if (career) setreplyStatus(1);
    } else {
        log.write("level status" + std::to_string(getreplyStatus()));
        // A replay keeps the enemy's health but not its slap, which is drawn again. The draw uses
        // the previous slap power, so a change to the current power alone does not affect the
        // opponent here.
        if (getreplyStatus() == 1) {
            enemyHealth = getlastenemyhealth();
            enemylapStrength = drawSlap(getpreviousslapPower());
            setlastenemyhealth(enemyHealth);
            log.write("previous health picked ");
        } else {
            // The enemy grows with the player as well as with the level: 25 slap power and 100
            // health on level 3 give 25 + 100 + 5 * 3 = 140.
            enemyHealth = playerslapStrength + playerHealth + kEnemyHealthPerLevel * levelNumber;
            enemylapStrength = drawSlap(playerslapStrength);
            // Storing the health and setting the status to 1 belong together: the next call past
            // level 1 then takes the replay branch and finds this same health, until the status is
            // set to something else.
            setlastenemyhealth(enemyHealth);
            setreplyStatus(1);
            if (career) log.write("replay status in new health picked:" + std::to_string(getreplyStatus()));
            log.write("new health picked ");
        }
    }

    // With no HUD the level is still fully computed and stored; only the labels are skipped.
    UI* hud = UI::live(world());
    if (!hud) return;
    widgets::setText(hud->levelnumberText, career ? "level " + std::to_string(levelNumber)
                                             : "Match " + std::to_string(getchampionshipLevel()));
    widgets::setText(hud->playerhealthText, std::to_string(playerHealth));
    widgets::setText(hud->enemyhealthText, std::to_string(enemyHealth));
}

// Single-precision products, truncated: 25 gives [18.75, 22.5], so 18 to 22.
int Gamemanager::drawOpponentSlap(Random& random, int power) {
    const float p = static_cast<float>(power);
    return static_cast<int>(random.range(kOpponentSlapLow * p, kOpponentSlapHigh * p));
}

void Gamemanager::setallprefrencesatlevelComplete() {
    // Counts on from the stored level, so a stale levelNumber has no effect. Each call advances
    // the progress: a second call for the same win would skip a level and add another speed step.
    int n = getlevelNumber() + 1;
    levelNumber = n;
    setLevelNumber(n);
    // The speed is stored and then read back, so the field and the setting agree. After the first
    // completed level the default 250 becomes 275; nothing here caps it.
    sethandSpeed(gethandSpeed() + kHandSpeedStep);
    handmovementSpeed = gethandSpeed();
    // This counter is cleared on the live manager, while the other fields set here belong to the
    // instance that was called.
    current().totlaslaptoknockdownEnemy = 0;
    setresumeStatus(0);
}

// ---- 4. coins and prices ----------------------------------------------------------------

// Both counts run on a component of the match scene, so a scene load cuts them off before
// they pay; each step waits a fraction of the frame, which means one step per frame.
Routine Gamemanager::calculateCoins(bool levelstatus) {
    // Shows the level's pay counting up, then adds it to the balance. A win on level 3 counts to
    // 300 in 30 steps of 10, a loss there to 150 in 15 steps.
    const int rate = levelstatus ? kWinCoinsPerLevel : kLossCoinsPerLevel;
    const int coinscounterLength = rate * getlevelNumber();
    int coins = 0;
    for (int i = 0; i < coinscounterLength / kCountStep; ++i) {
        co_await wait(world().deltaTime() / kCountStepDivisor);
        coins += kCountStep;
        // The HUD is looked up again after each wait rather than held across it, since the scene
        // can change in between.
        if (UI* hud = UI::live(world()))
            widgets::setText(levelstatus ? hud->cointsText : hud->levelfailcointsText, std::to_string(coins));
    }
    // The level is read again here and for totalearnedCoins below, after the waits. The stored
    // level number has to stay the same while the count runs for the pay to match the amount
    // shown.
    setCoins(getCoins() + rate * getlevelNumber());
    if (UI* hud = UI::live(world())) widgets::setText(hud->totalcoinsText, std::to_string(getCoins()));
    // calculaterewardedCoins multiplies this value, so that routine has to start after this line
    // has run.
    totalearnedCoins = rate * getlevelNumber();
}

Routine Gamemanager::calculaterewardedCoins(bool levelstatus) {
    // Copied before the waits, so the count, the label and the payment all use one figure even if
    // the field changes meanwhile.
    const int earned = totalearnedCoins;
    const int total = kRewardMultiplier * earned;
    auto counted = [this, levelstatus]() -> SceneObject* {
        UI* hud = UI::live(world());
        if (!hud) return nullptr;
        return levelstatus ? hud->levelfailcointsText : hud->cointsText;
    };
    int coins = 0;
    // A loss on level 1 earned 50, so the total is 250: two steps reach 200, and the text set
    // after the loop shows 250.
    for (int i = 0; i < total / kRewardCountStep; ++i) {
        co_await wait(world().deltaTime() / kCountStepDivisor);
        coins += kRewardCountStep;
        widgets::setText(counted(), std::to_string(coins));
    }
    widgets::setText(counted(), std::to_string(total));
    // The earned part was already paid by calculateCoins, so only the difference is added: with
    // 300 earned the total is 1500 and the balance grows by 1200.
    setCoins(getCoins() + total - earned);
    // The coin total shows the level's rewarded total here, not the balance.
    if (UI* hud = UI::live(world())) widgets::setText(hud->totalcoinsText, std::to_string(total));
}

void Gamemanager::calculateupgradeCosts() {
    UI* hud = UI::live(world());
    if (!hud) return;
    // The prices are worked out from the stored upgrade counters; the healthcost and slapcost
    // settings are neither read nor written here.
    widgets::setText(hud->strengthText, std::to_string(upgradePrice(getslapCounter())));
    widgets::setText(hud->healthText, std::to_string(upgradePrice(gethealthCounter())));
}

}  // namespace sd
