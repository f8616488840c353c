// The game manager: the one component that lives for the whole run.
//
// Placed in the main menu scene and marked to survive scene loads. It holds the in-memory
// state both scenes share (mode, the fighters' strength for the current match, flags that
// block taps, the counters of retries and arenas) and the typed accessors of the stored
// progress. Accessors hold no cache: every call reads or writes the stored setting itself.
//
// Every load of the main menu scene creates a new manager; it becomes the live one
// (`gameManager`) at its onBegin, which must run before the menu controller's onBegin.
//
// The level rules (opponent health and strength, next level) and the coin counts and
// upgrade prices are operations of this class too.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"

namespace sd {

class Random;
struct RuleTable;
struct StoredInt;

class Gamemanager : public Component {
public:
    static Gamemanager*& gameManager(World& world) { return world.slot<ClassPointer<Gamemanager>>().pointer; }
    // The live game manager; none is a wiring mistake, reported once (engine/Wiring.h).
    static Gamemanager* live(World& world) { return sd::live(world, gameManager(world), "Gamemanager.gameManager"); }

    Gamemanager();
    ~Gamemanager() override;

    // Marks the object to survive scene loads and sets the creation values.
    void onCreate() override;
    // Becomes the live manager.
    void onBegin() override;

    // ---- fields, in declared order
    int levelLoaded = 0;
    float handmovementSpeed = 0.0f;
    int playerCharacter = 0;
    int enemyCharacter = 0;
    int playerslapStrength = 0;
    int playerHealth = 0;
    int enemyHealth = 0;
    int enemylapStrength = 0;
    bool matchEnd = false;
    int previousenvironmentLoaded = 0;
    bool levelFailed = false;
    int levelNumber = 0;
    int initialenemyhealth = 0;
    int initialslapPower = 0;
    int increaseinslapPower = 0;
    int increaseinHealth = 0;
    int playerCoins = 0;
    bool isupgradeOpen = false;
    int totlaslaptoknockdownEnemy = 0;
    bool isgamePaused = false;
    bool careerMod = false;
    int previousslapIndex = 0;
    int previousenvironmentIndex = 0;
    int adCounter = 0;
    int lastenvironmentLoaded = 0;
    bool rewardEarned = false;
    int totalearnedCoins = 0;
    bool ishealthupgraded = false;
    bool isslappowerupgraded = false;

    // ---- stored progress ("level", "coins", ...; defaults in the .cpp)
    int getlevelNumber() const;
    void setLevelNumber(int levelNumber);
    int getchampionshipLevel() const;
    void setchampionshipLevel(int status);
    int getCoins() const;
    void setCoins(int coins);
    void resetCoins();
    int getplayerHealth() const;
    void setplayerHealth(int value);
    int getplayerslapPower() const;
    void setplayerslapPower(int value);
    int getpreviousplayerHealth() const;
    void setpreviousplayerHealth(int value);
    int getpreviousslapPower() const;
    void setpreviousslapPower(int value);
    int getlastenemyhealth() const;
    void setlastenemyhealth(int value);
    int getreplyStatus() const;
    void setreplyStatus(int value);
    int getlastenvironmentLoaded() const;
    void setlastenvironmentLoaded(int env);
    int getenemyCharacter() const;
    void setenemyCharacter(int levelNumber);  // the argument is the opponent number
    int getcurrentPlayer() const;
    void setcurrentPlayer(int player);  // stores the live manager's playerCharacter
    int getcaracterselected() const;
    void setcaracterselected(int status);
    int getcareerstatus() const;
    void setcareermood(int status);
    int getlevelfailStatus() const;
    void setlevelfailStatus(int status);
    int getresumeStatus() const;
    void setresumeStatus(int status);
    float gethandSpeed() const;
    void sethandSpeed(float value);
    int gethealthCounter() const;
    void sethealthCounter(int number);
    int getslapCounter() const;
    void setslapCounter(int number);
    int gethealthupgradeCost() const;
    void sethealthupgradeCost(int value);
    int getslapupgradeCost() const;
    void setslapupgradeCost(int value);

    // The rule numbers this world plays with (prices, steps, the opponent's shares...).
    const RuleTable& rules() const;

    // ---- level rules
    // Once per match, after the arena is loaded: both fighters' health and strength.
    void checkforcareerandchampionShip();
    void calculateplayerandenemyHealth();
    void calculateplayerandenemyhealthforChampionship();
    // Next level, in both modes: the stored level and the hand speed advance.
    void setallprefrencesatlevelComplete();

    // ---- coins and prices
    // Counts the level's coins up one step per frame, then pays them. true: a won level.
    Routine calculateCoins(bool levelstatus);
    // Counts the rewarded bonus up; true: the level was lost.
    Routine calculaterewardedCoins(bool levelstatus);
    // A count is still to pay (one of the two routines above has started and not ended).
    bool countingCoins() const { return *coinCounts_ > 0; }
    // Writes both upgrade prices into the upgrade panel.
    void calculateupgradeCosts();

private:
    // Counts running, each held by a CoinCount in its routine, which may outlive the manager.
    std::shared_ptr<int> coinCounts_ = std::make_shared<int>(0);
    // Through the key's range (progress/StoredValues.h).
    int checked(const StoredInt& rule) const;
    void store(const StoredInt& rule, int value);
    Gamemanager& current();
    void computeLevel(bool career);
};

}  // namespace sd
