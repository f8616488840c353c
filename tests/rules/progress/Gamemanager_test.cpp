// The progress store, the level rules and the coin counts.
#include "rules/progress/Gamemanager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "support/MatchFixture.h"

namespace sd {
namespace {

using test::MatchFixture;

// Every int key with its accessor pair and the default a first run reads.
struct IntKey {
    // The settings key, written out by hand here so that a renamed key in the store fails the
    // table instead of silently orphaning saved progress.
    const char* key;
    // The accessor pair is held as member pointers, so one loop can run the same checks over every
    // key. A pair that crosses two keys shows up as a mismatch under this row's name.
    int (Gamemanager::*get)() const;
    void (Gamemanager::*set)(int);
    // What the getter returns while the key is missing from the store.
    int firstRun;
    int other;  // another value the rules may store
};
// A value in the last column has to come back from its getter unchanged and differ from the
// first-run default, or the read-back check would prove nothing. The hand speed is a float and the
// current player's setter stores something other than its argument, so both are tested apart from
// this table.
const IntKey kIntKeys[] = {
    {"level", &Gamemanager::getlevelNumber, &Gamemanager::setLevelNumber, 1, 7},
    {"levelchampionship", &Gamemanager::getchampionshipLevel, &Gamemanager::setchampionshipLevel, 1, 9},
    {"coins", &Gamemanager::getCoins, &Gamemanager::setCoins, 0, 1234},
    {"playerhealth", &Gamemanager::getplayerHealth, &Gamemanager::setplayerHealth, 100, 140},
    {"playerslapstrength", &Gamemanager::getplayerslapPower, &Gamemanager::setplayerslapPower, 25, 55},
    {"previoushealth", &Gamemanager::getpreviousplayerHealth, &Gamemanager::setpreviousplayerHealth, 100, 120},
    {"previousslappower", &Gamemanager::getpreviousslapPower, &Gamemanager::setpreviousslapPower, 25, 40},
    {"lastenemyhealth", &Gamemanager::getlastenemyhealth, &Gamemanager::setlastenemyhealth, 100, 185},
    {"replay", &Gamemanager::getreplyStatus, &Gamemanager::setreplyStatus, 0, 1},
    {"env", &Gamemanager::getlastenvironmentLoaded, &Gamemanager::setlastenvironmentLoaded, 0, 3},
    {"enemynumber", &Gamemanager::getenemyCharacter, &Gamemanager::setenemyCharacter, 0, 5},
    {"character", &Gamemanager::getcaracterselected, &Gamemanager::setcaracterselected, 0, 1},
    {"career", &Gamemanager::getcareerstatus, &Gamemanager::setcareermood, 0, 1},
    {"failed", &Gamemanager::getlevelfailStatus, &Gamemanager::setlevelfailStatus, 0, 1},
    {"resume", &Gamemanager::getresumeStatus, &Gamemanager::setresumeStatus, 0, 2},
    {"healthcounter", &Gamemanager::gethealthCounter, &Gamemanager::sethealthCounter, 1, 4},
    {"slapcounter", &Gamemanager::getslapCounter, &Gamemanager::setslapCounter, 1, 3},
    {"healthcost", &Gamemanager::gethealthupgradeCost, &Gamemanager::sethealthupgradeCost, 500, 77},
    {"slapcost", &Gamemanager::getslapupgradeCost, &Gamemanager::setslapupgradeCost, 400, 66},
};

TEST(GamemanagerStore, FirstRunReadsTheDefaultsAndWritesNothing) {
    MatchFixture f;
    f.menu();
    Gamemanager& gm = f.gm();
    // The parentheses around gm.*k.get are required: a call binds tighter than .*, so without them
    // the line would not compile.
    for (const IntKey& k : kIntKeys) EXPECT_EQ((gm.*k.get)(), k.firstRun) << k.key;
    EXPECT_EQ(gm.getcurrentPlayer(), 0);
    EXPECT_FLOAT_EQ(gm.gethandSpeed(), 250.0f);
    EXPECT_FLOAT_EQ(gm.handmovementSpeed, 250.0f);
    EXPECT_EQ(gm.initialslapPower, 25);
    EXPECT_TRUE(gm.careerMod);
    // Checked after all the reads above: a getter that stored its default on the way would leave a
    // key behind here.
    EXPECT_TRUE(f.tw.settings.all().empty());
}

// Each setter writes its own key at once, and its getter reads it back with no cache.
TEST(GamemanagerStore, EachSetterWritesItsOwnKeyAtOnce) {
    MatchFixture f;
    f.menu();
    Gamemanager& gm = f.gm();
    // Counting up gives every setter a number of its own, 41 for "level" through 59 for
    // "slapcost", so a value that lands under the wrong key cannot match by chance.
    int value = 40;
    for (const IntKey& k : kIntKeys) {
        (gm.*k.set)(++value);
        EXPECT_EQ(f.get(k.key), value) << k.key;
        // Writes to the store behind the manager's back. A getter that cached the setter's
        // argument would still answer 41 for "level" here instead of 7.
        f.set(k.key, k.other);
        EXPECT_EQ((gm.*k.get)(), k.other) << k.key;
    }
    // Has to stay ahead of sethandSpeed, which stores one more key and would break the count.
    EXPECT_EQ(f.tw.settings.all().size(), std::size(kIntKeys)) << "no setter writes another key";
    gm.sethandSpeed(300.0f);
    EXPECT_FLOAT_EQ(f.tw.settings.getFloat("handspeed", 0.0f), 300.0f);
    // The loop left 1234 under "coins", so reading 0 afterwards shows a real reset and not a
    // missing key's default.
    gm.resetCoins();
    EXPECT_EQ(f.get("coins"), 0);
}

TEST(GamemanagerStore, SetcurrentPlayerStoresTheLiveCarouselEntry) {
    MatchFixture f;
    f.menu();
    // The argument below is 2 and the stored value 7: setcurrentPlayer saves the playerCharacter
    // field, not what it is passed.
    f.gm().playerCharacter = 7;
    f.gm().setcurrentPlayer(2);
    EXPECT_EQ(f.get("player"), 7);
}

TEST(GamemanagerStore, MenuLoadStartsTheInMemoryStateOverAndKeepsTheStore) {
    MatchFixture f;
    f.menu();
    // Kept only for the address comparison below. The second menu load replaces the manager, so
    // nothing may be read through this pointer after it.
    Gamemanager* first = &f.gm();
    first->careerMod = false;
    first->adCounter = 1;
    first->lastenvironmentLoaded = 3;
    first->setCoins(90);
    // These two go straight to the store, so the new manager can have them only by reading the
    // store when it starts. "env" arrives in previousenvironmentLoaded, while
    // lastenvironmentLoaded starts again from 0.
    f.set("enemynumber", 5);
    f.set("env", 2);
    f.menu();
    Gamemanager& gm = f.gm();
    EXPECT_NE(&gm, first);
    EXPECT_TRUE(gm.careerMod);
    EXPECT_EQ(gm.adCounter, 0);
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
    MatchFixture f;
    f.readyForRules();
    // Health and power well above the first-run 100 and 25 show that the first level's opponent
    // ignores them: it stays at 100 where a later level would scale with the user.
    f.set("playerhealth", 300);
    f.set("playerslapstrength", 90);
    f.gm().calculateplayerandenemyHealth();
    EXPECT_EQ(f.gm().enemyHealth, 100);
    EXPECT_EQ(f.gm().playerHealth, 300);
    EXPECT_EQ(f.gm().levelNumber, 1);
    EXPECT_EQ(f.get("replay"), 1);
    EXPECT_TRUE(f.tw.log.lines.empty());
}

TEST(GamemanagerLevel, ChampionshipFirstLevelLeavesTheReplayStatus) {
    MatchFixture f;
    f.readyForRules();
    f.gm().careerMod = false;
    f.gm().checkforcareerandchampionShip();
    EXPECT_EQ(f.gm().enemyHealth, 100);
    // The fixture's get gives -999 for a key that is not in the store, which tells "never written"
    // apart from a stored 0.
    EXPECT_EQ(f.get("replay"), -999);  // never written
}

TEST(GamemanagerLevel, FreshLevelGrowsWithTheUserAndLogsInOrder) {
    struct Case {
        bool career;
        int level, health, power, enemy;
        std::vector<std::string> lines;
    };
    // Each expected health equals the user's health plus the slap power plus 5 per level: 100 + 25
    // + 10 = 135 and 120 + 40 + 25 = 185. The championship row leaves out the replay line in the
    // log but gets the same opponent as its career twin.
    const Case cases[] = {
        {true, 2, 100, 25, 135, {"level status0", "replay status in new health picked:1", "new health picked "}},
        {true, 5, 120, 40, 185, {"level status0", "replay status in new health picked:1", "new health picked "}},
        {false, 2, 100, 25, 135, {"level status0", "new health picked "}},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.readyForRules();
        f.gm().careerMod = c.career;
        // The championship case is driven by "level" as well; "levelchampionship" is not set by
        // this test.
        f.set("level", c.level);
        f.set("playerhealth", c.health);
        f.set("playerslapstrength", c.power);
        f.gm().checkforcareerandchampionShip();
        EXPECT_EQ(f.gm().enemyHealth, c.enemy);
        EXPECT_EQ(f.get("lastenemyhealth"), c.enemy);
        // Unlike on the first level, a fresh championship level marks itself for replay too.
        EXPECT_EQ(f.get("replay"), 1);
        EXPECT_EQ(f.tw.log.lines, c.lines);
    }
}

TEST(GamemanagerLevel, ReplayedLevelKeepsItsOpponentAndDrawsFromThePowerBeforeTheUpgrade) {
    MatchFixture f;
    f.readyForRules();
    f.set("level", 3);
    f.set("replay", 1);
    // With "previousslappower" missing, the strength is drawn from its default of 25, giving 18 to
    // 22 after truncation. Had the bought 400 counted, the draw would start at 300.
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
    for (const Case c : {Case{25, 18, 22}, Case{40, 30, 36}}) {
        MatchFixture f(11);
        f.readyForRules();
        f.set("playerslapstrength", c.power);
        // A sorted set, so its first and last entries are the weakest and strongest opponent seen.
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            f.gm().calculateplayerandenemyHealth();
            seen.insert(f.gm().enemylapStrength);
        }
        EXPECT_EQ(*seen.begin(), c.low) << c.power;
        EXPECT_LE(*seen.rbegin(), c.high) << c.power;
        // The top figure may be missed by one. For a power of 40 the range ends at 36 exactly, so
        // truncation gives 36 only for a draw at the very end, and 400 draws may stop at 35.
        EXPECT_GE(*seen.rbegin(), c.high - 1) << c.power;
    }
}

TEST(GamemanagerLevel, NextLevelAdvancesLevelAndHandSpeed) {
    MatchFixture f;
    f.menu();
    // Any figure but 0 will do; it makes the reset checked below visible.
    f.gm().totlaslaptoknockdownEnemy = 6;
    f.gm().setallprefrencesatlevelComplete();
    EXPECT_EQ(f.get("level"), 2);
    EXPECT_EQ(f.gm().levelNumber, 2);
    // The step from the first-run 250 to 275 has to reach both the store and the live field,
    // because the next match may use the field without a fresh load.
    EXPECT_FLOAT_EQ(f.tw.settings.getFloat("handspeed", 0.0f), 275.0f);
    EXPECT_FLOAT_EQ(f.gm().handmovementSpeed, 275.0f);
    EXPECT_EQ(f.gm().totlaslaptoknockdownEnemy, 0);
    // A key never written would read -999 here, so 0 means the resume status was really stored.
    EXPECT_EQ(f.get("resume"), 0);
}

TEST(GamemanagerLevel, MatchStartLabelsTheHud) {
    for (bool career : {true, false}) {
        MatchFixture f;
        f.menu();
        f.gm().careerMod = career;
        // Set before the match scene loads, since the labels are filled in at match start. "level"
        // stays missing, so the career label shows 1 and cannot be mistaken for the championship's
        // 4.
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
    // The HUD runs the coroutine, so the count lives only as long as the match scene. Wins and
    // losses write to different labels, which is why the same flag picks the text to read below.
    f.hud().start(f.gm().calculateCoins(won));
    std::vector<std::string> figures;
    for (int i = 0; i < frames; ++i) {
        f.frame();
        figures.push_back(f.text(won ? f.hud().cointsText : f.hud().levelfailcointsText));
    }
    return figures;
}

// The figure climbs by 10 a frame to exactly what is paid, and the balance moves only at
// the last step: 100 per level number for a win, 50 for a loss.
TEST(GamemanagerCoins, LevelCountClimbsOneStepPerFrameAndPaysAtTheLast) {
    struct Case {
        bool won;
        int level, coins, paid;
    };
    for (const Case c : {Case{true, 1, 5, 100}, Case{false, 2, 0, 100}, Case{false, 1, 30, 50}}) {
        SCOPED_TRACE((c.won ? "won at level " : "lost at level ") + std::to_string(c.level));
        MatchFixture f;
        f.startMatch({{"level", c.level}});
        f.set("coins", c.coins);
        // Stops one step short of payment: 100 coins take ten frames, so nine are recorded here,
        // "10" to "90", and the tenth is run separately below.
        std::vector<std::string> figures = countFrames(f, c.won, c.paid / 10 - 1);
        for (std::size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(figures[i], std::to_string(10 * (i + 1)));
        EXPECT_EQ(f.get("coins"), c.coins) << "not paid before the last step";
        f.frame();
        EXPECT_EQ(f.text(c.won ? f.hud().cointsText : f.hud().levelfailcointsText), std::to_string(c.paid));
        EXPECT_EQ(f.get("coins"), c.coins + c.paid);
        EXPECT_EQ(f.text(f.hud().totalcoinsText), std::to_string(c.coins + c.paid));
        EXPECT_EQ(f.gm().totalearnedCoins, c.paid);
    }
}

TEST(GamemanagerCoins, SceneLoadCutsTheCountOffAndPaysNothing) {
    MatchFixture f;
    f.startMatch();
    f.set("coins", 30);
    f.hud().start(f.gm().calculateCoins(true));
    // Four of the ten steps that a first-level win needs. The 20 frames after the load would be
    // more than enough to finish and pay if the count survived.
    f.tw.frames(4);
    f.world.loadScene(1);
    f.tw.frames(20);
    EXPECT_EQ(f.get("coins"), 30);
    EXPECT_EQ(f.gm().totalearnedCoins, 0);
}

// The rewarded total is five times what the level paid, counted up in hundreds; the claim
// adds the other four fifths, and the coin total then shows the rewarded total itself.
TEST(GamemanagerCoins, RewardCountsInHundredsAndShowsTheRewardedTotal) {
    struct Case {
        bool won;
        int level, coins, paid;
    };
    for (const Case c : {Case{false, 1, 0, 50}, Case{true, 3, 1000, 300}}) {
        SCOPED_TRACE((c.won ? "won at level " : "lost at level ") + std::to_string(c.level));
        MatchFixture f;
        f.startMatch({{"level", c.level}, {"coins", c.coins}});
        // One frame more than the count needs, 6 for a payment of 50, so the level's coins are in
        // the balance before the claim starts.
        countFrames(f, c.won, c.paid / 10 + 1);
        ASSERT_EQ(f.get("coins"), c.coins + c.paid);
        // A loss at level 1 pays 50 and is rewarded up to 250; a win at level 3 pays 300 and is
        // rewarded up to 1500.
        const int total = 5 * c.paid;
        SceneObject* figure = c.won ? f.hud().cointsText : f.hud().levelfailcointsText;
        // The reward takes the opposite flag to the level count, true for a lost level. It also
        // runs on the gameplay object, not on the HUD.
        f.gp().start(f.gm().calculaterewardedCoins(!c.won));
        // For 250 the division gives 2, so one intermediate step is checked, "100". The next frame
        // shows the remaining 250 and pays. For 1500 there are fourteen such steps.
        for (int step = 1; step < total / 100; ++step) {
            f.frame();
            EXPECT_EQ(f.text(figure), std::to_string(100 * step));
            EXPECT_EQ(f.get("coins"), c.coins + c.paid);
        }
        // The last step shows its hundred and, in the same frame, the total.
        f.frame();
        EXPECT_EQ(f.text(figure), std::to_string(total));
        EXPECT_EQ(f.get("coins"), c.coins + total);
        // The label and the balance part here: after the level 3 win the store holds 1000 + 1500 =
        // 2500 while the text reads "1500".
        EXPECT_EQ(f.text(f.hud().totalcoinsText), std::to_string(total));
    }
}

TEST(GamemanagerCoins, ClaimBeforeTheCountCompletesPaysNothing) {
    MatchFixture f;
    f.startMatch({{"coins", 40}});
    f.hud().start(f.gm().calculateCoins(true));
    // Three steps into a count of ten, so nothing has been earned yet and five times nothing is
    // what the claim shows.
    f.tw.frames(3);
    f.gp().start(f.gm().calculaterewardedCoins(false));
    f.frame();
    EXPECT_EQ(f.text(f.hud().totalcoinsText), "0");
    EXPECT_EQ(f.get("coins"), 40);
    f.tw.frames(10);  // the level count goes on and pays as usual
    // 40 + 100: the early claim neither stops the level count nor makes it pay twice.
    EXPECT_EQ(f.get("coins"), 140);
}

TEST(GamemanagerCoins, PricesFollowTheCounters) {
    MatchFixture f;
    f.startMatch();
    f.gm().calculateupgradeCosts();
    // Both counters are missing and read as 1, so each price is 1 x 50. The "healthcost" and
    // "slapcost" defaults of 500 and 400 are not what the labels show.
    EXPECT_EQ(f.text(f.hud().strengthText), "50");
    EXPECT_EQ(f.text(f.hud().healthText), "50");
    // The counters differ so that swapped labels would be caught: 3 x 50 = 150 for health, 2 x 50
    // = 100 for strength.
    f.set("healthcounter", 3);
    f.set("slapcounter", 2);
    f.gm().calculateupgradeCosts();
    EXPECT_EQ(f.text(f.hud().healthText), "150");
    EXPECT_EQ(f.text(f.hud().strengthText), "100");
}

}  // namespace
}  // namespace sd
