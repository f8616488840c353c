// The progress store, the level rules and the coin counts.
#include "progress/Gamemanager.h"

#include <gtest/gtest.h>

#include <set>

#include "support/MatchFixture.h"

namespace sd {
namespace {

using test::MatchFixture;

// The getters supply these defaults themselves: the store is still empty after they have all run,
// so a default must not be saved as a side effect of reading it.
TEST(GamemanagerStore, FirstRunReadsTheDefaults) {
    MatchFixture f;
    f.menu();
    Gamemanager& gm = f.gm();
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    const Case cases[] = {
        {"level", gm.getlevelNumber(), 1},          {"levelchampionship", gm.getchampionshipLevel(), 1},
        {"coins", gm.getCoins(), 0},                {"playerhealth", gm.getplayerHealth(), 100},
        {"playerslapstrength", gm.getplayerslapPower(), 25}, {"previoushealth", gm.getpreviousplayerHealth(), 100},
        {"previousslappower", gm.getpreviousslapPower(), 25}, {"lastenemyhealth", gm.getlastenemyhealth(), 100},
        {"replay", gm.getreplyStatus(), 0},         {"env", gm.getlastenvironmentLoaded(), 0},
        {"enemynumber", gm.getenemyCharacter(), 0}, {"player", gm.getcurrentPlayer(), 0},
        {"character", gm.getcaracterselected(), 0}, {"career", gm.getcareerstatus(), 0},
        {"failed", gm.getlevelfailStatus(), 0},     {"resume", gm.getresumeStatus(), 0},
        {"healthcounter", gm.gethealthCounter(), 1}, {"slapcounter", gm.getslapCounter(), 1},
        {"healthcost", gm.gethealthupgradeCost(), 500}, {"slapcost", gm.getslapupgradeCost(), 400},
    };
    // The first column is the key in the store, printed on failure to tell which getter is off.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_FLOAT_EQ(gm.gethandSpeed(), 250.0f);
    EXPECT_FLOAT_EQ(gm.handmovementSpeed, 250.0f);
    EXPECT_EQ(gm.initialslapPower, 25);
    EXPECT_TRUE(gm.careerMod);
    // Reading writes nothing.
    EXPECT_TRUE(f.tw.settings.all().empty());
}

// f.get gives -999 for a key that was not written, so a setter that skips its write cannot pass
// here by matching a default.
TEST(GamemanagerStore, EachSetterWritesItsOwnKeyAtOnce) {
    MatchFixture f;
    f.menu();
    Gamemanager& gm = f.gm();
    gm.setLevelNumber(4);
    gm.setchampionshipLevel(9);
    gm.setCoins(70);
    gm.setplayerHealth(140);
    gm.setplayerslapPower(55);
    gm.setpreviousplayerHealth(120);
    gm.setpreviousslapPower(40);
    gm.setlastenemyhealth(230);
    gm.setreplyStatus(1);
    gm.setlastenvironmentLoaded(3);
    gm.setenemyCharacter(6);
    gm.setcaracterselected(1);
    gm.setcareermood(1);
    gm.setlevelfailStatus(1);
    gm.setresumeStatus(2);
    gm.sethandSpeed(300.0f);
    gm.sethealthCounter(3);
    gm.setslapCounter(5);
    gm.sethealthupgradeCost(1);
    gm.setslapupgradeCost(2);
    const std::map<std::string, int> expected = {
        {"level", 4},          {"levelchampionship", 9}, {"coins", 70},      {"playerhealth", 140},
        {"playerslapstrength", 55}, {"previoushealth", 120}, {"previousslappower", 40}, {"lastenemyhealth", 230},
        {"replay", 1},         {"env", 3},               {"enemynumber", 6}, {"character", 1},
        {"career", 1},         {"failed", 1},            {"resume", 2},      {"healthcounter", 3},
        {"slapcounter", 5},    {"healthcost", 1},        {"slapcost", 2},
    };
    // The "player" key is left out because its setter does not store its argument; the next test
    // covers it.
    for (auto& [key, value] : expected) EXPECT_EQ(f.get(key), value) << key;
    EXPECT_FLOAT_EQ(f.tw.settings.getFloat("handspeed", 0.0f), 300.0f);
    gm.resetCoins();
    EXPECT_EQ(f.get("coins"), 0);
}

// The argument 2 is ignored: what reaches the store is the playerCharacter field, 7, so callers
// must set that field first.
TEST(GamemanagerStore, SetcurrentPlayerStoresTheLiveCarouselEntry) {
    MatchFixture f;
    f.menu();
    f.gm().playerCharacter = 7;
    f.gm().setcurrentPlayer(2);
    EXPECT_EQ(f.get("player"), 7);
}

// The second menu load builds a new Gamemanager. Plain fields go back to their starting values,
// while enemyCharacter and previousenvironmentLoaded are filled from the stored "enemynumber" and
// "env". After that load the old pointer serves for its address alone.
TEST(GamemanagerStore, MenuLoadStartsTheInMemoryStateOverAndKeepsTheStore) {
    MatchFixture f;
    f.menu();
    Gamemanager* first = &f.gm();
    first->careerMod = false;
    first->adCounter = 1;
    first->lastenvironmentLoaded = 3;
    first->setCoins(90);
    f.set("enemynumber", 5);
    f.set("env", 2);
    f.menu();
    Gamemanager& gm = f.gm();
    EXPECT_NE(&gm, first);
    EXPECT_TRUE(gm.careerMod);
    EXPECT_EQ(gm.adCounter, 0);
    // The 3 put in this field was not saved, and the stored "env" of 2 goes to
    // previousenvironmentLoaded instead, so the two must not be mixed up.
    EXPECT_EQ(gm.lastenvironmentLoaded, 0);
    EXPECT_EQ(gm.enemyCharacter, 5);
    EXPECT_EQ(gm.previousenvironmentLoaded, 2);
    EXPECT_EQ(gm.getCoins(), 90);
    EXPECT_EQ(gm.increaseinHealth, 20);
    EXPECT_EQ(gm.increaseinslapPower, 15);
    EXPECT_EQ(gm.initialenemyhealth, 100);
}

// ---- level rules

TEST(GamemanagerLevel, CareerFirstLevelIsAHundredAndMarksTheLevelForReplay) {
    // Upgrades do not raise the first opponent: a user with 300 health still meets one with 100.
    // The empty log shows that level 1 takes neither the fresh-level nor the replay path, both of
    // which log.
    MatchFixture f;
    f.readyForRules();
    f.set("playerhealth", 300);
    f.set("playerslapstrength", 90);
    f.gm().calculateplayerandenemyHealth();
    EXPECT_EQ(f.gm().enemyHealth, 100);
    EXPECT_EQ(f.gm().playerHealth, 300);
    EXPECT_EQ(f.gm().levelNumber, 1);
    EXPECT_EQ(f.get("replay"), 1);
    EXPECT_TRUE(f.tw.log.lines.empty());
}

// Unlike career mode, championship leaves "replay" untouched on its first level, so the key still
// reads as missing.
TEST(GamemanagerLevel, ChampionshipFirstLevelLeavesTheReplayStatus) {
    MatchFixture f;
    f.readyForRules();
    f.gm().careerMod = false;
    f.gm().checkforcareerandchampionShip();
    EXPECT_EQ(f.gm().enemyHealth, 100);
    EXPECT_EQ(f.get("replay"), -999);  // never written
}

// The first line logs the replay status as found, 0, and the career-mode second line logs it again
// as 1, so the status must be written between the two. The championship row goes through the same
// "level" key and ends with replay at 1 too, but without the second line.
TEST(GamemanagerLevel, FreshLevelGrowsWithTheUserAndLogsInOrder) {
    struct Case {
        bool career;
        int level, health, power, enemy;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {true, 2, 100, 25, 135, {"level status0", "replay status in new health picked:1", "new health picked "}},
        {true, 5, 120, 40, 185, {"level status0", "replay status in new health picked:1", "new health picked "}},
        {false, 2, 100, 25, 135, {"level status0", "new health picked "}},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.readyForRules();
        f.gm().careerMod = c.career;
        f.set("level", c.level);
        f.set("playerhealth", c.health);
        f.set("playerslapstrength", c.power);
        f.gm().checkforcareerandchampionShip();
        EXPECT_EQ(f.gm().enemyHealth, c.enemy);
        EXPECT_EQ(f.get("lastenemyhealth"), c.enemy);
        EXPECT_EQ(f.get("replay"), 1);
        EXPECT_EQ(f.tw.log.lines, c.lines);
    }
}

// With replay at 1 the opponent keeps "lastenemyhealth", here its default of 100. Strength comes
// from "previousslappower", default 25, which gives 18 to 22; drawing from the new 400 would give
// 300 or more.
TEST(GamemanagerLevel, ReplayedLevelKeepsItsOpponentAndDrawsFromThePowerBeforeTheUpgrade) {
    MatchFixture f;
    f.readyForRules();
    f.set("level", 3);
    f.set("replay", 1);
    f.set("playerslapstrength", 400);  // bought since: must not count
    f.gm().calculateplayerandenemyHealth();
    EXPECT_EQ(f.gm().enemyHealth, 100);
    EXPECT_GE(f.gm().enemylapStrength, 18);
    EXPECT_LE(f.gm().enemylapStrength, 22);
    EXPECT_EQ(f.get("lastenemyhealth"), 100);
    EXPECT_EQ(f.tw.log.lines, (std::vector<std::string>{"level status1", "previous health picked "}));
}

// 0.75 and 0.9 in single precision: 25 gives [18.75, 22.5], 40 gives [30, 36].
TEST(GamemanagerLevel, OpponentStrengthStaysInsideItsTruncatedRange) {
    struct Case {
        int power, low, high;
    };
    // The level stays at 1, where the draw follows "playerslapstrength". The first call sets
    // replay to 1, yet later calls keep to the same range, so repeating the call is a fair way to
    // sample it.
    for (const Case c : {Case{25, 18, 22}, Case{40, 30, 36}}) {
        MatchFixture f(11);
        f.readyForRules();
        f.set("playerslapstrength", c.power);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            f.gm().calculateplayerandenemyHealth();
            seen.insert(f.gm().enemylapStrength);
        }
        // The set is sorted, so its ends are the smallest and largest draws. The low end must be
        // hit exactly. The high end may be one short, because for power 40 a 36 needs a draw at
        // the very top of the range, while anything just below it truncates to 35.
        EXPECT_EQ(*seen.begin(), c.low) << c.power;
        EXPECT_LE(*seen.rbegin(), c.high) << c.power;
        EXPECT_GE(*seen.rbegin(), c.high - 1) << c.power;
    }
}

// Hand speed goes from 250 to 275, and both level and speed must change in the store and in memory
// alike, or the running game and the next start would disagree.
TEST(GamemanagerLevel, NextLevelAdvancesLevelAndHandSpeed) {
    MatchFixture f;
    f.menu();
    f.gm().totlaslaptoknockdownEnemy = 6;
    f.gm().setallprefrencesatlevelComplete();
    EXPECT_EQ(f.get("level"), 2);
    EXPECT_EQ(f.gm().levelNumber, 2);
    EXPECT_FLOAT_EQ(f.tw.settings.getFloat("handspeed", 0.0f), 275.0f);
    EXPECT_FLOAT_EQ(f.gm().handmovementSpeed, 275.0f);
    EXPECT_EQ(f.gm().totlaslaptoknockdownEnemy, 0);
    EXPECT_EQ(f.get("resume"), 0);
}

TEST(GamemanagerLevel, MatchStartLabelsTheHud) {
    for (bool career : {true, false}) {
        MatchFixture f;
        f.menu();
        // The flag is set between the menu and the match because the label is chosen as the match
        // starts. It survives that load, whereas another menu load would reset it. Career reads
        // "level", here the default 1, and championship reads "levelchampionship".
        f.gm().careerMod = career;
        f.set("levelchampionship", 4);
        f.set("playerhealth", 120);
        f.match();
        EXPECT_EQ(f.text(f.hud().levelnumberText), career ? "level 1" : "Match 4");
        EXPECT_EQ(f.text(f.hud().playerhealthText), "120");
        EXPECT_EQ(f.text(f.hud().enemyhealthText), "100");
    }
}

// ---- coins and prices

// Runs the level count on the HUD and records the counted figure after every frame.
std::vector<std::string> countFrames(MatchFixture& f, bool won, int frames) {
    // The count runs as a routine on the HUD, one step per frame, and writes to a different label
    // for a win than for a loss.
    f.hud().start(f.gm().calculateCoins(won));
    std::vector<std::string> figures;
    for (int i = 0; i < frames; ++i) {
        f.frame();
        figures.push_back(f.text(won ? f.hud().cointsText : f.hud().levelfailcointsText));
    }
    return figures;
}

TEST(GamemanagerCoins, WonLevelCountsOneStepPerFrameThenPays) {
    MatchFixture f;
    f.startMatch({{"coins", 5}});
    // Level 1 pays 100 in steps of 10, so ten frames finish it; the eleventh shows that the figure
    // then stays put. The balance goes from 5 to 105.
    auto figures = countFrames(f, true, 11);
    EXPECT_EQ(figures, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "100"}));
    EXPECT_EQ(f.get("coins"), 105);
    EXPECT_EQ(f.text(f.hud().totalcoinsText), "105");
    EXPECT_EQ(f.gm().totalearnedCoins, 100);
}

TEST(GamemanagerCoins, BalanceMovesOnlyAtTheLastStep) {
    MatchFixture f;
    f.startMatch({{"level", 2}});
    // Written explicitly so that the check before the payout reads 0 rather than the -999 of a
    // missing key.
    f.set("coins", 0);
    f.hud().start(f.gm().calculateCoins(false));
    // A loss at level 2 is worth 100, so nine steps show 90 with nothing paid, and the tenth pays
    // the whole sum at once.
    f.tw.frames(9);
    EXPECT_EQ(f.text(f.hud().levelfailcointsText), "90");
    EXPECT_EQ(f.get("coins"), 0);
    f.frame();
    EXPECT_EQ(f.get("coins"), 100);
    EXPECT_EQ(f.gm().totalearnedCoins, 100);
}

TEST(GamemanagerCoins, SceneLoadCutsTheCountOffAndPaysNothing) {
    MatchFixture f;
    f.startMatch();
    f.set("coins", 30);
    f.hud().start(f.gm().calculateCoins(true));
    f.tw.frames(4);
    f.world.loadScene(1);
    // Four of the ten steps are done here. The twenty frames that follow would be more than enough
    // for the other six, so an unchanged balance means the count was dropped, not delayed.
    f.tw.frames(20);
    EXPECT_EQ(f.get("coins"), 30);
    EXPECT_EQ(f.gm().totalearnedCoins, 0);
}

TEST(GamemanagerCoins, RewardAfterALossCountsInHundredsAndShowsTheRewardedTotal) {
    MatchFixture f;
    f.startMatch();
    countFrames(f, false, 6);  // pays 50
    ASSERT_EQ(f.get("coins"), 50);
    // The flag is the reverse of calculateCoins: true here means the level was lost. The rewarded
    // total is five times the 50 earned, 250, and since 50 is already paid the balance gains 200.
    f.gp().start(f.gm().calculaterewardedCoins(true));
    f.frame();
    EXPECT_EQ(f.text(f.hud().levelfailcointsText), "100");
    EXPECT_EQ(f.get("coins"), 50);
    // The second step shows 200 and, in the same frame, the total 250.
    f.frame();
    EXPECT_EQ(f.text(f.hud().levelfailcointsText), "250");
    EXPECT_EQ(f.get("coins"), 250);
    EXPECT_EQ(f.text(f.hud().totalcoinsText), "250");
}

TEST(GamemanagerCoins, RewardAfterAWinAtLevelThree) {
    MatchFixture f;
    f.startMatch({{"level", 3}, {"coins", 1000}});
    // A win at level 3 is worth 300, which takes thirty steps of 10; the last frame is spare.
    countFrames(f, true, 31);
    ASSERT_EQ(f.get("coins"), 1300);
    f.gp().start(f.gm().calculaterewardedCoins(false));
    // The count climbs in hundreds to five times 300, so it needs fifteen frames and pays nothing
    // at the fourteenth. The payout is 1500 less the 300 already paid, taking the balance from
    // 1300 to 2500.
    f.tw.frames(14);
    EXPECT_EQ(f.text(f.hud().cointsText), "1400");
    EXPECT_EQ(f.get("coins"), 1300);
    f.frame();
    EXPECT_EQ(f.text(f.hud().cointsText), "1500");
    EXPECT_EQ(f.get("coins"), 2500);
    // The quirk: the total shows the rewarded total, not the balance.
    EXPECT_EQ(f.text(f.hud().totalcoinsText), "1500");
}

// The reward multiplies totalearnedCoins, which stays 0 until the level count takes its last step.
// A claim three frames in therefore works out to 0, and it neither stops the level count nor
// changes what that pays: 40 becomes 140.
TEST(GamemanagerCoins, ClaimBeforeTheCountCompletesPaysNothing) {
    MatchFixture f;
    f.startMatch({{"coins", 40}});
    f.hud().start(f.gm().calculateCoins(true));
    f.tw.frames(3);
    f.gp().start(f.gm().calculaterewardedCoins(false));
    f.frame();
    EXPECT_EQ(f.text(f.hud().totalcoinsText), "0");
    EXPECT_EQ(f.get("coins"), 40);
    f.tw.frames(10);  // the level count goes on and pays as usual
    EXPECT_EQ(f.get("coins"), 140);
}

// A price is 50 times its counter, and an unset counter counts as 1. The strength label follows
// "slapcounter" (2 gives 100) and the health label "healthcounter" (3 gives 150). Labels change
// when the costs are calculated again, so a purchase that moves a counter needs that call.
TEST(GamemanagerCoins, PricesFollowTheCounters) {
    MatchFixture f;
    f.startMatch();
    f.gm().calculateupgradeCosts();
    EXPECT_EQ(f.text(f.hud().strengthText), "50");
    EXPECT_EQ(f.text(f.hud().healthText), "50");
    f.set("healthcounter", 3);
    f.set("slapcounter", 2);
    f.gm().calculateupgradeCosts();
    EXPECT_EQ(f.text(f.hud().healthText), "150");
    EXPECT_EQ(f.text(f.hud().strengthText), "100");
}

}  // namespace
}  // namespace sd
