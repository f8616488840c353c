// Gamemanager: creation values, the stored-progress accessors, the level rules, and the
// coin counts and upgrade prices.
//
//   1. lifecycle
//   2. stored progress
//   3. level rules
//   4. coins and prices
#include "rules/progress/Gamemanager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/RuleTable.h"
#include "rules/progress/StoredValues.h"
#include "rules/screens/UI.h"

namespace sd {

namespace {

using stored::kCareer;
using stored::kCharacter;
using stored::kEnemyNumber;
using stored::kEnv;
using stored::kFailed;
using stored::kHealthCost;
using stored::kPlayer;
using stored::kResume;
using stored::kSlapCost;

constexpr int kDefaultHealthCost = 500;
constexpr int kDefaultSlapCost = 400;

constexpr int kCountStep = 10;          // coins per frame of the level count
constexpr int kRewardCountStep = 100;   // coins per frame of the rewarded count
constexpr float kCountStepDivisor = 110.0f;  // a step waits a fraction of a frame

// A stored starting value whose first value is the rule table's: read as the table says
// when nothing is stored, and never below it (nor below the shipped floor).
StoredInt startingAt(StoredInt rule, int first) {
    rule.defaultValue = first;
    rule.lowest = std::min(rule.lowest, first);
    return rule;
}

}  // namespace

// ---- 1. lifecycle -----------------------------------------------------------------------

Gamemanager::Gamemanager() { initialenemyhealth = 100; }

Gamemanager::~Gamemanager() {
    if (attached() && gameManager(world()) == this) gameManager(world()) = nullptr;
}

void Gamemanager::onCreate() {
    object().markSurvivesSceneLoads();
    playerCharacter = 0;
    enemyCharacter = getenemyCharacter();
    previousenvironmentLoaded = getlastenvironmentLoaded();
    playerslapStrength = 0;
    levelNumber = 0;
    const RuleTable& rules = RuleTable::of(world());
    increaseinslapPower = rules.slapPowerStep;
    increaseinHealth = rules.healthStep;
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

void Gamemanager::onBegin() { gameManager(world()) = this; }

// These operations are always asked of the live manager; before the first onBegin the one
// asked is the only one there is, so it stands in without a report.
Gamemanager& Gamemanager::current() {
    if (!attached()) return *this;
    Gamemanager* live = gameManager(world());
    return live ? *live : *this;
}

// ---- 2. stored progress -----------------------------------------------------------------

int Gamemanager::checked(const StoredInt& rule) const { return readStored(world().settings(), world().log(), rule); }
void Gamemanager::store(const StoredInt& rule, int value) { world().settings().setInt(rule.key, value); }

int Gamemanager::getlevelNumber() const { return checked(stored::kLevel); }
void Gamemanager::setLevelNumber(int value) { store(stored::kLevel, value); }
int Gamemanager::getchampionshipLevel() const { return checked(stored::kChampionship); }
void Gamemanager::setchampionshipLevel(int status) { store(stored::kChampionship, status); }
int Gamemanager::getCoins() const { return checked(stored::kCoins); }
void Gamemanager::setCoins(int coins) { store(stored::kCoins, coins); }
void Gamemanager::resetCoins() { store(stored::kCoins, 0); }
const RuleTable& Gamemanager::rules() const { return RuleTable::of(world()); }

int Gamemanager::getplayerHealth() const { return checked(startingAt(stored::kPlayerHealth, rules().firstHealth)); }
void Gamemanager::setplayerHealth(int value) { store(stored::kPlayerHealth, value); }
int Gamemanager::getplayerslapPower() const {
    return checked(startingAt(stored::kSlapStrength, rules().firstSlapPower));
}
void Gamemanager::setplayerslapPower(int value) { store(stored::kSlapStrength, value); }
int Gamemanager::getpreviousplayerHealth() const {
    return checked(startingAt(stored::kPreviousHealth, rules().firstHealth));
}
void Gamemanager::setpreviousplayerHealth(int value) { store(stored::kPreviousHealth, value); }
int Gamemanager::getpreviousslapPower() const {
    return checked(startingAt(stored::kPreviousSlap, rules().firstSlapPower));
}
void Gamemanager::setpreviousslapPower(int value) { store(stored::kPreviousSlap, value); }
int Gamemanager::getlastenemyhealth() const {
    return checked(startingAt(stored::kLastEnemyHealth, rules().firstLevelOpponentHealth));
}
void Gamemanager::setlastenemyhealth(int value) { store(stored::kLastEnemyHealth, value); }
int Gamemanager::getreplyStatus() const { return checked(stored::kReplay); }
void Gamemanager::setreplyStatus(int value) { store(stored::kReplay, value); }
// The arena and character numbers are checked against their rosters where they are used.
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
float Gamemanager::gethandSpeed() const {
    StoredReal rule = stored::kHandSpeed;
    rule.defaultValue = rules().firstMeterSpeed;
    rule.lowest = std::min(rule.lowest, rules().firstMeterSpeed);
    rule.highest = std::max(rule.highest, rules().firstMeterSpeed + rules().meterSpeedPerLevel * (stored::kMaxLevel - 1));
    return readStored(world().settings(), world().log(), rule);
}
void Gamemanager::sethandSpeed(float value) { world().settings().setFloat(stored::kHandSpeed.key, value); }
int Gamemanager::gethealthCounter() const { return checked(stored::kHealthCounter); }
void Gamemanager::sethealthCounter(int number) { store(stored::kHealthCounter, number); }
int Gamemanager::getslapCounter() const { return checked(stored::kSlapCounter); }
void Gamemanager::setslapCounter(int number) { store(stored::kSlapCounter, number); }
// Nothing computes with these two.
int Gamemanager::gethealthupgradeCost() const {
    return world().settings().getInt(kHealthCost, kDefaultHealthCost);
}
void Gamemanager::sethealthupgradeCost(int value) { world().settings().setInt(kHealthCost, value); }
int Gamemanager::getslapupgradeCost() const { return world().settings().getInt(kSlapCost, kDefaultSlapCost); }
void Gamemanager::setslapupgradeCost(int value) { world().settings().setInt(kSlapCost, value); }

// ---- 3. level rules ---------------------------------------------------------------------

void Gamemanager::checkforcareerandchampionShip() {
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
    const RuleTable& table = rules();
    auto drawSlap = [this, &table](int power) { return table.drawOpponentSlap(world().random(), power); };
    Log& log = world().log();

    playerHealth = getplayerHealth();
    levelNumber = getlevelNumber();
    playerslapStrength = getplayerslapPower();
    playerCoins = getCoins();
    if (getlevelNumber() == 1) {
        enemyHealth = table.firstLevelOpponentHealth;
        enemylapStrength = drawSlap(playerslapStrength);
        if (career) setreplyStatus(1);
    } else {
        log.write("level status" + std::to_string(getreplyStatus()));
        if (getreplyStatus() == 1) {
            enemyHealth = getlastenemyhealth();
            enemylapStrength = drawSlap(getpreviousslapPower());
            setlastenemyhealth(enemyHealth);
            log.write("previous health picked ");
        } else {
            enemyHealth = playerslapStrength + playerHealth + table.opponentHealthPerLevel * levelNumber;
            enemylapStrength = drawSlap(playerslapStrength);
            setlastenemyhealth(enemyHealth);
            setreplyStatus(1);
            if (career) log.write("replay status in new health picked:" + std::to_string(getreplyStatus()));
            log.write("new health picked ");
        }
    }

    UI* hud = UI::live(world());
    if (!hud) return;
    widgets::setText(hud->levelnumberText, career ? "level " + std::to_string(levelNumber)
                                             : "Match " + std::to_string(getchampionshipLevel()));
    widgets::setText(hud->playerhealthText, std::to_string(playerHealth));
    widgets::setText(hud->enemyhealthText, std::to_string(enemyHealth));
}

void Gamemanager::setallprefrencesatlevelComplete() {
    int n = getlevelNumber() + 1;
    levelNumber = n;
    setLevelNumber(n);
    sethandSpeed(gethandSpeed() + rules().meterSpeedPerLevel);
    handmovementSpeed = gethandSpeed();
    current().totlaslaptoknockdownEnemy = 0;
    setresumeStatus(0);
}

// ---- 4. coins and prices ----------------------------------------------------------------

// Both counts run on a component of the match scene, so a scene load cuts them off before
// they pay; each step waits a fraction of the frame, which means one step per frame. Each
// holds a CoinCount for as long as it runs, cut off or not, so that a host knows when
// leaving the scene would cost the player coins.
namespace {
struct CoinCount {
    explicit CoinCount(std::shared_ptr<int> running) : running_(std::move(running)) { ++*running_; }
    ~CoinCount() { --*running_; }
    CoinCount(const CoinCount&) = delete;
    CoinCount& operator=(const CoinCount&) = delete;
    std::shared_ptr<int> running_;
};
}  // namespace

Routine Gamemanager::calculateCoins(bool levelstatus) {
    const CoinCount counting(coinCounts_);
    const int rate = levelstatus ? rules().winCoinsPerLevel : rules().lossCoinsPerLevel;
    const int coinscounterLength = rate * getlevelNumber();
    int coins = 0;
    for (int i = 0; i < coinscounterLength / kCountStep; ++i) {
        co_await wait(world().deltaTime() / kCountStepDivisor);
        coins += kCountStep;
        if (UI* hud = UI::live(world()))
            widgets::setText(levelstatus ? hud->cointsText : hud->levelfailcointsText, std::to_string(coins));
    }
    setCoins(addCoins(getCoins(), static_cast<std::int64_t>(rate) * getlevelNumber()));
    if (UI* hud = UI::live(world())) widgets::setText(hud->totalcoinsText, std::to_string(getCoins()));
    totalearnedCoins = rate * getlevelNumber();
}

Routine Gamemanager::calculaterewardedCoins(bool levelstatus) {
    const CoinCount counting(coinCounts_);
    const int earned = totalearnedCoins;
    const int total = addCoins(0, std::int64_t{rules().rewardMultiplier} * earned);
    auto counted = [this, levelstatus]() -> SceneObject* {
        UI* hud = UI::live(world());
        if (!hud) return nullptr;
        return levelstatus ? hud->levelfailcointsText : hud->cointsText;
    };
    int coins = 0;
    for (int i = 0; i < total / kRewardCountStep; ++i) {
        co_await wait(world().deltaTime() / kCountStepDivisor);
        coins += kRewardCountStep;
        widgets::setText(counted(), std::to_string(coins));
    }
    widgets::setText(counted(), std::to_string(total));
    setCoins(addCoins(getCoins(), std::int64_t{total} - earned));
    // The coin total shows the level's rewarded total here, not the balance.
    if (UI* hud = UI::live(world())) widgets::setText(hud->totalcoinsText, std::to_string(total));
}

void Gamemanager::calculateupgradeCosts() {
    UI* hud = UI::live(world());
    if (!hud) return;
    widgets::setText(hud->strengthText, std::to_string(rules().upgradePrice(getslapCounter())));
    widgets::setText(hud->healthText, std::to_string(rules().upgradePrice(gethealthCounter())));
}

}  // namespace sd
