// The match driver: setup, toss, outcome, transitions, pause, upgrades and the reward.
#include "rules/match/Gameplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>
#include <set>

#include "rules/progress/StoredValues.h"
#include "support/MatchFixture.h"
#include "support/Timeline.h"

namespace sd {
namespace {

using test::Journal;
using test::MatchFixture;

// One simulation step. The timed tests stop two steps short of a deadline, check that nothing has
// happened, then advance three steps, which ends one step past it. That pins the delay to within a
// few steps without relying on exact float sums.
constexpr float kDt = test::TestWorld::kDt;
using Lines = std::vector<std::string>;

// Searching backwards from position 0 can match only at index 0, so this is a starts-with test.
// Callers can name the beginning of a message and leave its tail free. It counts over the whole
// log, menu included.
int loggedCount(const MatchFixture& f, const std::string& prefix) {
    return static_cast<int>(std::count_if(f.tw.log.lines.begin(), f.tw.log.lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}
int events(const MatchFixture& f, const std::string& name) {
    // The names are held in a local so that both iterators passed to the count come from one
    // container. Unlike the log helper, this compares whole event names.
    auto n = f.tw.analytics.names();
    return static_cast<int>(std::count(n.begin(), n.end(), name));
}

// ---- setup

TEST(GameplaySetup, ReplayReusesTheStoredArenaWithoutADraw) {
    MatchFixture f;
    f.startMatch({{"replay", 1}, {"env", 3}});
    EXPECT_EQ(f.arenaShown(), 3);
    // The manager's draw record still at 0, together with the log line below, separates this
    // branch from a fresh start, which logs "inside int-------->" instead.
    EXPECT_EQ(f.gm().lastenvironmentLoaded, 0);
    EXPECT_TRUE(f.tw.log.has("inside out-------->"));
    EXPECT_EQ(f.gp().environmentClone->parent(), &f.gp().object());
}

TEST(GameplaySetup, FreshArenaAvoidsTheLastDrawnSinceTheMenuAndNeverZeroAfterIt) {
    // Each seed yields five arenas: the first after the menu, then four more levels. Each must
    // differ from the one shown just before it. Only the first is checked against 0, so a later 0
    // does not fail the test.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        MatchFixture f(seed);
        f.menu();
        f.set("env", 2);  // the stored arena does not count
        f.match();
        int previous = f.arenaShown();
        EXPECT_NE(previous, 0) << seed;
        EXPECT_EQ(f.get("env"), previous);
        EXPECT_EQ(f.gm().previousenvironmentLoaded, previous);
        for (int level = 0; level < 4; ++level) {
            // Starting a fresh level stores replay 1. Without this reset the next match would
            // reuse the stored arena, and the inequality below would fail.
            f.set("replay", 0);
            f.match();
            EXPECT_NE(f.arenaShown(), previous) << seed;
            previous = f.arenaShown();
        }
    }
}

TEST(GameplaySetup, EveryMatchStartClearsTheFailedStatus) {
    MatchFixture f;
    f.menu();
    f.set("failed", 1);
    f.gm().levelFailed = true;
    // The number of lines so far is also the index of the next one, so this marks where the
    // match's own output begins. The checked access below throws if the match logs nothing.
    const std::size_t menuLines = f.tw.log.lines.size();
    f.match();
    EXPECT_EQ(f.get("failed"), 0);
    EXPECT_FALSE(f.gm().levelFailed);
    EXPECT_EQ(f.tw.log.lines.at(menuLines), "replay status:0") << "the match's first line";
}

TEST(GameplaySetup, OpponentStepsPastTheUsersCharacterAndWraps) {
    struct Case {
        int player, enemy, expected;
    };
    // Character numbers run from 0 to 11. A clash moves the opponent up by one, so 4 against 4
    // gives 5, and 11 against 11 wraps to 0. With 3 against 7 there is no clash and 7 stays.
    for (const Case c : {Case{4, 4, 5}, Case{11, 11, 0}, Case{3, 7, 7}, Case{0, 0, 1}}) {
        MatchFixture f;
        f.set("player", c.player);
        f.set("enemynumber", c.enemy);
        f.menu();
        f.match();
        EXPECT_EQ(f.opponentShown(), c.expected) << c.player << " vs " << c.enemy;
        // The stepped number is stored back, not just used for the model, so a later read of the
        // setting agrees with the opponent on screen and with the name on the HUD.
        EXPECT_EQ(f.get("enemynumber"), c.expected);
        EXPECT_EQ(f.gp().playercharacterClone, f.gp().playercharacters[c.player]);
        EXPECT_TRUE(f.gp().playercharacterClone->activeSelf());
        EXPECT_EQ(f.gp().enemyAnimator, f.gp().opponentcharacterClone->animator());
        EXPECT_EQ(f.gp().playerAnimator, f.gp().playercharacterClone->animator());
        EXPECT_EQ(f.text(f.hud().enemyName), "name" + std::to_string(c.expected));
    }
}

TEST(GameplaySetup, StoredNumbersOutsideTheRostersFallBackToZeroWithOneLine) {
    MatchFixture f;
    f.set("player", 40);
    f.set("enemynumber", -3);
    f.set("replay", 1);
    f.set("env", 17);
    f.menu();
    {
        // The journal lives in its own block so that it covers the match start alone. The settings
        // written by hand above stay out of the count of writes.
        Journal j(f.tw);
        f.match();
        // The fallback itself stores nothing: "enemynumber" is written once, as always.
        const Lines writes = j.entries({"set"});
        EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                                [](const std::string& w) { return w.rfind("set enemynumber", 0) == 0; }),
                  1);
    }
    EXPECT_EQ(f.gp().playercharacterClone, f.gp().playercharacters[0]);
    EXPECT_EQ(f.opponentShown(), 1);  // 0, stepped past the user's character 0
    EXPECT_EQ(f.get("enemynumber"), 1);
    EXPECT_EQ(f.arenaShown(), 0);
    // These counts span the menu and the match together, so a bad number has to be reported once
    // in total, not once per reader.
    EXPECT_EQ(loggedCount(f, "stored player 40"), 1);
    EXPECT_EQ(loggedCount(f, "stored enemynumber -3"), 1);
    EXPECT_EQ(loggedCount(f, "stored env 17"), 1);
    EXPECT_EQ(f.text(f.hud().playerName), "name0");
    // The championship versus panel reads the same numbers before the opponent exists.
    f.gm().careerMod = false;
    // 99 falls back to 0, and the user's stored 40 still reads as 0, so the opponent steps to 1.
    // The panel picture must already show the stepped number, the same one the opponent gets
    // later.
    f.set("enemynumber", 99);
    f.match();
    EXPECT_EQ(widgets::sprite(f.hud().vsenemyImage).id, "vs/1");
    EXPECT_EQ(f.opponentShown(), 1);
}

TEST(GameplaySetup, BothLevelEventsAtEveryStartInEitherMode) {
    for (bool career : {true, false}) {
        MatchFixture f;
        f.menu();
        f.gm().careerMod = career;
        f.set("level", 3);
        f.set("levelchampionship", 7);
        f.match();
        // The size is asserted before indexing, so a missing event stops the test instead of
        // reading past the end. It also shows that the menu sends no events of its own.
        ASSERT_EQ(f.tw.analytics.events.size(), 2u);
        EXPECT_EQ(f.tw.analytics.events[0].event, "career_level_3_reached");
        EXPECT_EQ(f.tw.analytics.events[1].event, "championship_level_7_reached");
        for (auto& e : f.tw.analytics.events) {
            EXPECT_EQ(e.param, "levelnumber");
            // The level number travels in the event name, which is why the value stays 0 for level
            // 3 and level 7 alike.
            EXPECT_EQ(e.value, 0);
        }
    }
}

TEST(GameplaySetup, StartingHealthComesFromTheManager) {
    MatchFixture f;
    f.startMatch({{"level", 2}, {"playerhealth", 140}});
    EXPECT_EQ(f.gp().playercurrentHealth, 140);
    // The opponent's health follows the user's stored health, so raising that to 140 raises both.
    // For level 2 the last term is 10, and the level 4 case further down uses 20, which fits 5 per
    // level.
    EXPECT_EQ(f.gp().enemycurrentHealth, 25 + 140 + 10);
    EXPECT_EQ(f.gm().totalearnedCoins, 0);
}

// What the outside sees of a fresh level's start, in order: the driver's creation, the
// opponent, the arena, the level rules, then the two level events.
TEST(GameplaySetup, FreshLevelStartInOrder) {
    MatchFixture f;
    f.menu();
    f.set("level", 2);
    // Created after the menu and the level write, so the list starts with the match's own first
    // entry. Only logs, writes and events are compared; sounds and time scale changes are filtered
    // out.
    Journal j(f.tw);
    f.match();
    // The arena is drawn at random, so its number is read back to build the expected line. The 135
    // in the list is 25 + 100 + 10 for level 2 with the starting health of 100.
    const std::string env = std::to_string(f.get("env"));
    EXPECT_EQ(j.entries({"log", "set", "event"}),
              (Lines{"log replay status:0", "set enemynumber 1", "log replay status:0", "log inside int-------->",
                     "set env " + env, "set failed 0", "log level status0", "set lastenemyhealth 135",
                     "set replay 1", "log replay status in new health picked:1", "log new health picked ",
                     "event career_level_2_reached", "event championship_level_1_reached"}));
}

// ---- toss and first turn

TEST(GameplayToss, TimelineInCareerStartsAtOnce) {
    MatchFixture f;
    f.startMatch();
    test::Timeline tl(f.tw);  // t = 0: the toss started in the match's first frame
    Animator* referee = f.gp().refreeAnimator;
    ASSERT_NE(referee, nullptr);
    EXPECT_EQ(referee->getInteger("toss"), 1);
    SceneObject* coin = Refree::refree(f.world)->coin;
    // Taken before the flip, as the reference height. Once the coin has lost its parent it must be
    // above this value, which shows that it was pushed and not merely released.
    const float thumb = coin->position().y;
    tl.expectAt(1.5, [&] { return coin->activeSelf(); }, "coin on the referee's thumb");
    tl.expectAt(2.5, [&] { return coin->parent() == nullptr; }, "the flip");
    EXPECT_FALSE(widgets::isShown(f.hud().tossText));
    EXPECT_GT(coin->position().y, thumb) << "pushed up";
    tl.expectAt(3.7, [&] { return f.gp().hiddenCoin->activeSelf(); }, "the hidden coin");
    EXPECT_FALSE(widgets::isShown(f.hud().tossPanel));
    tl.expectAt(4.0, [&] { return widgets::isShown(f.hud().tossPanel); }, "the toss result");
    EXPECT_FALSE(f.gp().hiddenCoin->activeSelf());
    EXPECT_EQ(referee->getInteger("toss"), 10);
    EXPECT_EQ(referee->getInteger("idle"), 1);
    // Level 1: the user always wins.
    EXPECT_TRUE(f.gp().isplayerTurn);
    EXPECT_FALSE(f.gp().isenemyTurn);
    EXPECT_EQ(widgets::sprite(f.hud().tosstextImage).id, "youwintoss");
    EXPECT_EQ(widgets::sprite(f.hud().coinSide).id, "headside");
}

TEST(GameplayToss, ChampionshipShowsTheVersusPanelAndTossesThreeSecondsLater) {
    MatchFixture f;
    f.menu();
    f.gm().careerMod = false;
    f.match();
    EXPECT_TRUE(widgets::isShown(f.hud().vsPanel));
    // In career mode the toss value is already 1 at this point. Here it must not be, because the
    // versus panel delays the toss.
    EXPECT_NE(f.gp().refreeAnimator->getInteger("toss"), 1);
    f.tw.advance(3.0f - 2 * kDt);
    EXPECT_TRUE(widgets::isShown(f.hud().vsPanel));
    f.tw.advance(3 * kDt);
    EXPECT_FALSE(widgets::isShown(f.hud().vsPanel));
    EXPECT_EQ(f.gp().refreeAnimator->getInteger("toss"), 1);
    // The result panel comes 4.0 s after the toss starts, so 4.1 s counted from here clears that
    // with a small margin.
    f.tw.advance(4.1f);
    EXPECT_TRUE(widgets::isShown(f.hud().tossPanel));
}

TEST(GameplayToss, FromLevelTwoEitherSideWinsAndPlayFollowsTheResult) {
    std::set<bool> outcomes;
    // Tries up to 16 seeds and stops once both winners have turned up. If one side won with all of
    // them, the set would hold a single value and the final check would fail.
    for (std::uint64_t seed = 1; seed <= 16 && outcomes.size() < 2; ++seed) {
        MatchFixture f(seed);
        f.startMatch({{"level", 2}});
        f.tw.advance(4.1f);
        const bool user = f.gp().isplayerTurn;
        outcomes.insert(user);
        EXPECT_EQ(f.gp().isenemyTurn, !user);
        EXPECT_EQ(widgets::sprite(f.hud().tosstextImage).id, user ? "youwintoss" : "youlosetoss");
        EXPECT_EQ(widgets::sprite(f.hud().coinSide).id, user ? "headside" : "taleside");
        f.gp().clickonplayMatch();
        EXPECT_TRUE(f.gp().mainCamera->activeSelf());
        EXPECT_FALSE(f.gp().tossCamera->activeSelf());
        EXPECT_TRUE(widgets::isShown(f.hud().gameUi));
        EXPECT_FALSE(widgets::isShown(f.hud().tossPanel));
        // The tap prompt depends on who won the toss, while the upgrade button below appears for
        // either winner from level 2 on.
        EXPECT_EQ(widgets::isShown(f.hud().taptoSlap), user);
        EXPECT_TRUE(widgets::isShown(f.hud().upgradeButton));
        EXPECT_TRUE(Refree::refree(f.world)->playAnimations);
    }
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST(GameplayToss, PlayOnLevelOneLeavesTheUpgradeButtonHidden) {
    MatchFixture f;
    f.startMatch();
    f.tw.advance(4.1f);
    f.gp().clickonplayMatch();
    EXPECT_FALSE(widgets::isShown(f.hud().upgradeButton));
    EXPECT_TRUE(widgets::isShown(f.hud().taptoSlap));
}

// ---- outcome

TEST(GameplayOutcome, UserKnockedOutAtExactlyZero) {
    MatchFixture f;
    f.startMatch();
    // 0 is the edge of the knockout rule: 0 loses here, and 1 still stands in the test with both
    // sides at 1.
    f.gp().playercurrentHealth = 0;
    f.gp().checkforWinner();
    EXPECT_TRUE(f.gm().matchEnd);
    // A loss keeps replay at 1 so that a retry meets the same opponent and arena. Both keys are
    // stored at once, five seconds before the panel opens, so they do not depend on the player
    // waiting for it.
    EXPECT_EQ(f.get("replay"), 1);
    EXPECT_EQ(f.get("failed"), 1);
    f.tw.advance(5.0f - 2 * kDt);
    EXPECT_FALSE(widgets::isShown(f.hud().levelfailPanel));
    f.tw.advance(3 * kDt);
    EXPECT_TRUE(widgets::isShown(f.hud().levelfailPanel));
    EXPECT_FALSE(widgets::isShown(f.hud().gameUi));
    EXPECT_TRUE(f.gm().levelFailed);
    EXPECT_EQ(events(f, "level_failed"), 1);
}

TEST(GameplayOutcome, OpponentKnockedOutCelebratesAfterOneSecond) {
    MatchFixture f;
    f.startMatch();
    // A slap can take health below 0, so the check has to accept negative values as well as
    // exactly 0.
    f.gp().enemycurrentHealth = -4;
    f.gp().checkforWinner();
    EXPECT_TRUE(f.gm().matchEnd);
    EXPECT_EQ(f.get("replay"), 0);
    EXPECT_EQ(f.get("failed"), 0);
    f.tw.advance(1.0f - 2 * kDt);
    EXPECT_FALSE(f.gp().levelcompleteVfx->activeSelf());
    f.tw.advance(3 * kDt);
    EXPECT_TRUE(f.gp().levelcompleteVfx->activeSelf());
    // Together with the steps above this ends just past 5 s, when the win panel is up and the
    // celebration effect has been switched off again.
    f.tw.advance(4.0f);
    EXPECT_TRUE(widgets::isShown(f.hud().levelcompletePanel));
    EXPECT_FALSE(f.gp().levelcompleteVfx->activeSelf());
}

TEST(GameplayOutcome, DoubleKnockoutRunsBothBranchesUserFirst) {
    MatchFixture f;
    f.startMatch();
    f.gp().playercurrentHealth = -1;
    f.gp().enemycurrentHealth = 0;
    f.gp().checkforWinner();
    // The win branch runs second and overwrites what the loss branch stored: replay goes 1 then 0,
    // and failed goes 1 then 0. The delayed panels are separate, so both still open.
    EXPECT_EQ(f.get("replay"), 0);
    EXPECT_EQ(f.get("failed"), 0);
    f.tw.advance(5.1f);
    EXPECT_TRUE(widgets::isShown(f.hud().levelfailPanel));
    EXPECT_TRUE(widgets::isShown(f.hud().levelcompletePanel));
}

TEST(GameplayOutcome, NoKnockoutWhileBothStandAboveZero) {
    MatchFixture f;
    f.startMatch();
    f.gp().playercurrentHealth = 1;
    f.gp().enemycurrentHealth = 1;
    f.gp().checkforWinner();
    EXPECT_FALSE(f.gm().matchEnd);
    EXPECT_EQ(f.get("failed"), 0);
}

// ---- transitions

// The replay status across a level's life: loss, purchase, retry, win, home, next level.
TEST(GameplayTransitions, ReplayStatusAcrossALevel) {
    MatchFixture f;
    f.startMatch({{"level", 4}, {"coins", 500}});
    EXPECT_EQ(f.get("replay"), 1);  // a fresh opponent was computed
    // Computed from the health before the purchase: 25 + 100 + 20 = 145. A recomputation after
    // buying health would give 165, so finding the old number after the retry proves that the
    // opponent was kept.
    const int opponent = f.gm().enemyHealth;
    const int arena = f.arenaShown();

    f.gp().playercurrentHealth = 0;
    f.gp().checkforWinner();
    EXPECT_EQ(f.get("replay"), 1);  // loss
    f.gp().upgradeplayerHealth();
    EXPECT_EQ(f.get("replay"), 1);  // purchase
    f.gp().reloadLevel();
    EXPECT_FALSE(f.gm().matchEnd);
    EXPECT_EQ(f.get("replay"), 1);  // retry
    // The retry's flags can be read at once, but the reloaded match has to be in place before its
    // opponent and arena are compared.
    f.settle();
    EXPECT_EQ(f.gm().enemyHealth, opponent);  // same opponent after the purchase
    EXPECT_EQ(f.arenaShown(), arena);

    f.gp().enemycurrentHealth = 0;
    f.gp().checkforWinner();
    EXPECT_EQ(f.get("replay"), 0);  // win
    f.gp().goHome();
    f.settle();
    EXPECT_EQ(f.get("replay"), 0);  // home leaves it
    EXPECT_EQ(f.get("level"), 4);
    f.match();  // resume: same level number, fresh opponent from the upgraded health
    // The win left replay at 0, so this start recomputes the opponent. It now uses the upgraded
    // health of 120 and comes to 165, though the level number is still 4.
    EXPECT_EQ(f.gm().enemyHealth, 25 + 120 + 20);
    f.gp().nextLevel();
    EXPECT_EQ(f.get("replay"), 0);  // next level
    EXPECT_EQ(f.get("level"), 5);
}

TEST(GameplayTransitions, InterstitialOnEverySecondRetryAndEveryNextLevel) {
    MatchFixture f;
    f.startMatch();
    // Settling inside the helper matters: each retry must finish loading before the next button
    // press, which goes to the driver of the new match.
    auto retry = [&] {
        f.gp().reloadLevel();
        f.settle();
    };
    retry();
    EXPECT_EQ(f.ads->interstitials(), 0);
    retry();
    EXPECT_EQ(f.ads->interstitials(), 1);
    retry();
    f.gp().nextLevel();  // its own, and the retry count survives it
    f.settle();
    EXPECT_EQ(f.ads->interstitials(), 2);
    // This is the fourth retry. The third left a count of one, and the next level in between did
    // not clear it, so this one completes the pair and shows an ad.
    retry();
    EXPECT_EQ(f.ads->interstitials(), 3);
    retry();
    f.gp().goHome();  // none, and a new manager counts from 0
    f.settle();
    EXPECT_EQ(f.ads->interstitials(), 3);
    f.match();
    // The fifth retry, before going home, had left a count of one. If that had survived the trip
    // to the menu, an ad would show here; the unchanged total proves the restart from 0.
    retry();
    EXPECT_EQ(f.ads->interstitials(), 3);
    retry();
    EXPECT_EQ(f.ads->interstitials(), 4);
    EXPECT_EQ(events(f, "retry_button_pressed"), 7);
}

TEST(GameplayTransitions, ChampionshipNumberingAndOpponentWrap) {
    MatchFixture f;
    f.menu();
    f.gm().careerMod = false;
    f.set("levelchampionship", 10);
    f.set("enemynumber", 11);
    // The manager already exists once the menu has run, so its own copy of the opponent is set
    // along with the stored number. User character 3 is out of the way of both 11 and 0, so no
    // clash step disturbs the wrap.
    f.gm().enemyCharacter = 11;
    f.set("player", 3);
    f.match();
    f.gp().nextLevel();
    EXPECT_EQ(f.get("levelchampionship"), 11);
    EXPECT_EQ(f.get("enemynumber"), 0);
    EXPECT_EQ(f.get("level"), 2);
    f.settle();
    f.gp().nextLevel();
    // Championship levels run from 1 to 11: 10 goes to 11, and 11 goes back to 1. The career level
    // has no such wrap here and goes up in both modes, from 1 to 4 over the three calls.
    EXPECT_EQ(f.get("levelchampionship"), 1);
    f.settle();
    f.gm().careerMod = true;
    f.gp().nextLevel();
    EXPECT_EQ(f.get("levelchampionship"), 1);  // career leaves it alone
    EXPECT_EQ(f.get("level"), 4);
    // Logged after the interstitial decision, before the load.
    EXPECT_EQ(events(f, "next_level_button_pressed"), 3);
}

TEST(GameplayTransitions, NextLevelAndHomeClearTheMatchFlags) {
    MatchFixture f;
    f.startMatch();
    // The flags are raised by hand so that the checks below see them being cleared, not merely
    // never set.
    f.gm().rewardEarned = true;
    f.gm().ishealthupgraded = true;
    f.gm().matchEnd = true;
    f.gp().nextLevel();
    EXPECT_FALSE(f.gm().rewardEarned);
    EXPECT_FALSE(f.gm().ishealthupgraded);
    EXPECT_FALSE(f.gm().matchEnd);
    EXPECT_EQ(f.world.sceneIndex(), 1);
    f.settle();
    // Pausing first puts the time scale at 0. Going home must restore it to 1, or the menu would
    // load into frozen time.
    f.gp().ongamePaused();
    f.gp().goHome();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 1.0f);
    EXPECT_EQ(f.tw.analytics.events.back().event, "home_button_pressed");
    f.settle();
    EXPECT_EQ(f.world.sceneIndex(), 0);
}

// Each branch of the winner check writes its two keys in its own order; a double knockout
// runs both, the user's first.
TEST(GameplayOutcome, KnockoutWritesInOrder) {
    struct Case {
        int player, enemy;
        Lines writes;
    };
    const Case cases[] = {
        {0, 50, {"set replay 1", "set failed 1"}},
        {50, 0, {"set failed 0", "set replay 0"}},
        {-5, -5, {"set replay 1", "set failed 1", "set failed 0", "set replay 0"}},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.startMatch();
        // Starting the match writes both of these keys itself, so the journal is opened
        // afterwards. Otherwise those writes would precede the expected ones.
        Journal j(f.tw);
        f.gp().playercurrentHealth = c.player;
        f.gp().enemycurrentHealth = c.enemy;
        f.gp().checkforWinner();
        EXPECT_EQ(j.entries({"set"}), c.writes) << c.player << " " << c.enemy;
    }
}

// Leaving the match: the writes, the event and the time scale of each button, in order.
TEST(GameplayTransitions, LeavingWritesInOrder) {
    MatchFixture f;
    f.menu();
    f.gm().careerMod = false;
    // 11 is the last championship level, so the first expected write is the wrap to 1. The
    // opponent goes from 1 to 2 in the same step.
    f.set("levelchampionship", 11);
    f.match();  // opponent 1, past the user's character 0
    {
        Journal j(f.tw);
        f.gp().nextLevel();
        EXPECT_EQ(j.entries(), (Lines{"set levelchampionship 1", "set level 2", "set handspeed 275", "set resume 0",
                                      "set enemynumber 2", "event next_level_button_pressed", "set replay 0"}));
    }
    // Settling happens outside the journal blocks on purpose: the new match writes settings as it
    // starts, and those would mix with the button's own entries.
    f.settle();
    {
        Journal j(f.tw);
        f.gp().reloadLevel();
        EXPECT_EQ(j.entries(), (Lines{"event retry_button_pressed", "set replay 1"}));
    }
    f.settle();
    f.gp().ongamePaused();
    {
        Journal j(f.tw);
        f.gp().goHome();
        // Going home writes no setting at all, so the stored replay status carries over to the
        // next match start.
        EXPECT_EQ(j.entries(), (Lines{"event home_button_pressed", "timescale 1"}));
    }
}

// ---- pause and resume

TEST(GameplayPause, PauseFreezesAndResumeGuardsTapsForTwoSeconds) {
    MatchFixture f;
    f.startMatch();
    f.tw.advance(4.1f);
    f.gp().clickonplayMatch();
    // Shown by hand so that pausing has a visible meter to hide and resuming has one to bring
    // back.
    widgets::show(f.hud().stamnabarPnael);
    f.gp().ongamePaused();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 0.0f);
    for (SceneObject* o : {f.hud().taptoSlap, f.hud().upgradeButton, f.hud().gameUi, f.hud().stamnabarPnael})
        EXPECT_FALSE(widgets::isShown(o)) << o->name;
    EXPECT_TRUE(widgets::isShown(f.hud().pausePanel));
    EXPECT_TRUE(f.gm().isupgradeOpen);
    EXPECT_TRUE(f.gm().isgamePaused);
    f.tw.advance(10.0f);  // frozen: the guard does not run out while paused
    // Time runs again at once, but the paused flag stays up for another two seconds, so the tap on
    // the resume button cannot count as a slap.
    f.gp().ongameResume();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 1.0f);
    EXPECT_TRUE(widgets::isShown(f.hud().upgradeButton));  // on level 1 too
    EXPECT_TRUE(widgets::isShown(f.hud().gameUi));
    EXPECT_TRUE(widgets::isShown(f.hud().stamnabarPnael));
    EXPECT_FALSE(widgets::isShown(f.hud().taptoSlap));
    EXPECT_FALSE(widgets::isShown(f.hud().pausePanel));
    f.tw.advance(2.0f - 2 * kDt);
    EXPECT_TRUE(f.gm().isgamePaused);
    f.tw.advance(3 * kDt);
    EXPECT_FALSE(f.gm().isgamePaused);
    EXPECT_FALSE(f.gm().isupgradeOpen);
}

TEST(GameplayPause, ResumeDuringTheOpponentsTurnLeavesTheMeterHidden) {
    MatchFixture f;
    f.startMatch();
    // On level 1 the user wins the toss, so the turn is taken away by hand. The previous test
    // covers the opposite case, where the meter returns.
    f.gp().isplayerTurn = false;
    f.gp().ongamePaused();
    f.gp().ongameResume();
    EXPECT_FALSE(widgets::isShown(f.hud().stamnabarPnael));
}

// ---- upgrades

TEST(GameplayUpgrades, PricesChargedAndButtonsMadeNonInteractable) {
    struct Case {
        bool health;
        int coins, counter;
        int left;            // coins after
        bool interactable;   // the button afterwards
    };
    // A price is 50 times the counter, and afterwards the button is judged against the price of
    // the next purchase. With 400 coins at counter 2, 100 is paid, 300 remain and the next price
    // is 150, so the button stays usable.
    const Case cases[] = {
        {true, 50, 1, 0, false},     // exactly the price
        {true, 120, 1, 70, false},   // next price 100 > 70
        {true, 400, 2, 300, true},   // next price 150 <= 300
        {false, 150, 3, 0, false},
        {false, 40, 1, 40, false},   // short: refused
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.menu();
        f.set("coins", c.coins);
        f.set(c.health ? "healthcounter" : "slapcounter", c.counter);
        f.match();
        if (c.health)
            f.gp().upgradeplayerHealth();
        else
            f.gp().upgradeplayerslapPower();
        SceneObject* button = c.health ? f.hud().upgradehealthButton : f.hud().upgradeslappowerButton;
        EXPECT_EQ(f.get("coins"), c.left) << c.coins;
        EXPECT_EQ(widgets::interactable(button), c.interactable) << c.coins;
        EXPECT_EQ(f.text(f.hud().totalcoinsText), std::to_string(c.left));
        // No row has a free purchase, so a changed coin total is enough to tell that one went
        // through. The label shows the price of the next purchase: a refused row at counter 1
        // keeps 50, a successful one moves to 100.
        const bool bought = c.left != c.coins;
        const int nextCounter = bought ? c.counter + 1 : c.counter;
        EXPECT_EQ(f.text(c.health ? f.hud().healthText : f.hud().strengthText), std::to_string(50 * nextCounter));
    }
}

// The two purchases differ in order: health plays its sound before the time scale drops
// and logs before its counter advances; slap power the other way round in both.
TEST(GameplayUpgrades, PurchaseStepsInOrder) {
    struct Case {
        bool health;
        Lines expected;
    };
    // From the starting values health goes up by 20, 100 to 120, and slap power by 15, 25 to 40.
    // Either costs 50 of the 100 coins. The old value is stored before the new one.
    const Case cases[] = {
        {true,
         {"sound upgradeSound", "timescale 0.01", "set previoushealth 100", "set playerhealth 120", "set coins 50",
          "event health_upgraded", "set healthcounter 2", "set replay 1"}},
        {false,
         {"timescale 0.01", "sound upgradeSound", "set previousslappower 25", "set playerslapstrength 40",
          "set coins 50", "set slapcounter 2", "event slappower_upgraded", "set replay 1"}},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.startMatch({{"level", 2}, {"coins", 100}});
        // Opening the panel freezes time, and the journal starts after it, so the first time scale
        // entry belongs to the purchase.
        f.hud().onupgradebuttonClick();
        Journal j(f.tw);
        if (c.health)
            f.gp().upgradeplayerHealth();
        else
            f.gp().upgradeplayerslapPower();
        EXPECT_EQ(j.entries(), c.expected) << c.health;
        // 0.3 s of game time at 0.01 later the open panel freezes the game again.
        f.tw.advance(30.5f);
        EXPECT_EQ(j.entries({"timescale"}), (Lines{"timescale 0.01", "timescale 0"})) << c.health;
    }
}

TEST(GameplayUpgrades, HealthPurchaseRaisesStoredAndCurrentHealth) {
    MatchFixture f;
    f.startMatch({{"coins", 60}});
    f.gp().playercurrentHealth = 37;
    f.gp().upgradeplayerHealth();
    EXPECT_EQ(f.get("playerhealth"), 120);
    EXPECT_EQ(f.get("previoushealth"), 100);
    // The purchase adds its 20 to the health of the moment, 37 to 57. It does not refill to the
    // new total of 120.
    EXPECT_EQ(f.gp().playercurrentHealth, 57);
    EXPECT_EQ(f.text(f.hud().playerhealthText), "57");
    EXPECT_EQ(f.text(f.hud().playertotalhealthText), "120");
    EXPECT_EQ(f.text(f.hud().totalCoins), "10");
    EXPECT_EQ(f.get("healthcounter"), 2);
    EXPECT_EQ(f.get("replay"), 1);
    EXPECT_TRUE(f.gp().upgradehealthEffect->activeSelf());
    EXPECT_FALSE(f.gp().upgradeSlapEffect->activeSelf());
    EXPECT_EQ(events(f, "health_upgraded"), 1);
}

TEST(GameplayUpgrades, SlapPurchaseChangesTheMatchPowerButNoHudNumber) {
    MatchFixture f;
    f.startMatch({{"coins", 50}});
    // The other effect is switched on beforehand so that the check below shows the slap purchase
    // hiding it, not just leaving it off.
    widgets::show(f.gp().upgradehealthEffect);
    const std::string health = f.text(f.hud().playerhealthText);
    f.gp().upgradeplayerslapPower();
    EXPECT_EQ(f.get("playerslapstrength"), 40);
    EXPECT_EQ(f.get("previousslappower"), 25);
    EXPECT_EQ(f.gm().playerslapStrength, 40);
    EXPECT_EQ(f.text(f.hud().playerhealthText), health);
    EXPECT_EQ(f.text(f.hud().playertotalslapText), "40");
    EXPECT_TRUE(f.gp().upgradeSlapEffect->activeSelf());
    EXPECT_FALSE(f.gp().upgradehealthEffect->activeSelf());
    EXPECT_EQ(f.tw.analytics.events.back().event, "slappower_upgraded");
    EXPECT_EQ(f.tw.analytics.events.back().param, "upgraded");
}

// Short of coins, or at the top of what a counter or a stat can hold (a purchase there
// would take the coins and give nothing the next read keeps): refused, nothing moves.
TEST(GameplayUpgrades, RefusedPurchaseMovesNothing) {
    // Both purchases are tried on each row, so the limit rows set both counters or both stats. In
    // the last row adding 20 or 15 would land exactly one above the maximum, the smallest
    // overshoot that has to be refused.
    const std::vector<std::pair<const char*, int>> cases[] = {
        {{"coins", 49}},
        {{"coins", 2'000'000'000}, {"healthcounter", stored::kMaxCounter}, {"slapcounter", stored::kMaxCounter}},
        {{"coins", 2'000'000'000}, {"playerhealth", stored::kMaxStat - 19}, {"playerslapstrength", stored::kMaxStat - 14}},
    };
    for (const auto& start : cases) {
        MatchFixture f;
        f.menu();
        for (const auto& [key, value] : start) f.set(key, value);
        f.match();
        // Taken after the match start, which writes settings of its own. Comparing the whole store
        // catches a change to any key, not only to the coins and counters.
        const auto before = f.tw.settings.all();
        const std::size_t eventsBefore = f.tw.analytics.events.size();
        f.gp().upgradeplayerHealth();
        f.gp().upgradeplayerslapPower();
        EXPECT_EQ(f.tw.settings.all(), before);
        EXPECT_EQ(f.tw.analytics.events.size(), eventsBefore);
        EXPECT_FALSE(f.gp().upgradehealthEffect->activeSelf());
        EXPECT_FLOAT_EQ(f.world.timeScale(), 1.0f);
        EXPECT_FALSE(f.gp().upgradehealthEffect->activeSelf());
    }
}

// The panel holds time at 0; a purchase lets its effect run at 0.01 for 0.3 s of game time.
TEST(GameplayUpgrades, PurchaseTimeScaleThenFrozenAgainWhileThePanelIsOpen) {
    MatchFixture f;
    f.startMatch({{"level", 2}, {"coins", 500}});
    f.hud().onupgradebuttonClick();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 0.0f);
    f.gp().upgradeplayerHealth();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 0.01f);
    f.tw.advance(29.5f);  // 0.295 s of game time
    EXPECT_FLOAT_EQ(f.world.timeScale(), 0.01f);
    // Brings the total to 30.5 s, or 0.305 s of game time, just past the 0.3 s limit. The panel is
    // still open, so time returns to 0 and not to 1.
    f.tw.advance(1.0f);
    EXPECT_FLOAT_EQ(f.world.timeScale(), 0.0f);
}

TEST(GameplayUpgrades, ClosingBeforeTheEffectEndsKeepsTimeRunning) {
    MatchFixture f;
    f.startMatch({{"coins", 500}});
    f.hud().onupgradebuttonClick();
    f.gp().upgradeplayerslapPower();
    // At 0.01 this is only 0.05 s of game time, so the effect still has 0.25 s to go when the
    // panel closes. The second that follows runs at full speed and passes its end, which must not
    // freeze the game again.
    f.tw.advance(5.0f);
    f.hud().oncloseupgradebuttonClick();
    f.tw.advance(1.0f);
    EXPECT_FLOAT_EQ(f.world.timeScale(), 1.0f);
}

// ---- the rewarded bonus

TEST(GameplayReward, ClaimAfterALossCountsOnTheFailedPanelOnce) {
    MatchFixture f;
    f.startMatch();
    f.gp().playercurrentHealth = 0;
    f.gp().checkforWinner();
    f.tw.advance(5.2f);  // panel open, level count (5 frames) done
    // The coins for the level must already be counted, since the bonus is added on top: 50 + 200 =
    // 250. Asserting here keeps a wrong base from looking like a wrong bonus.
    ASSERT_EQ(f.get("coins"), 50);
    // Both claim buttons are shown by hand, because a claim has to hide the pair whichever panel
    // it came from.
    widgets::show(f.hud().claimrewardLevelcomplete);
    widgets::show(f.hud().claimrewardlevelFailed);
    f.gp().claimrReward();
    EXPECT_FALSE(f.hud().claimrewardLevelcomplete->activeSelf());
    EXPECT_FALSE(f.hud().claimrewardlevelFailed->activeSelf());
    EXPECT_TRUE(f.gp().coinspuff->activeSelf());
    EXPECT_EQ(f.tw.analytics.events.back().event, "rewardclaimed_clicked");
    EXPECT_EQ(f.tw.analytics.events.back().param, "reward");
    // The bonus is counted up over a few frames, so the text and the stored coins are read only
    // after that has finished.
    f.tw.frames(3);
    EXPECT_EQ(f.text(f.hud().levelfailcointsText), "250");
    EXPECT_EQ(f.get("coins"), 250);
}

TEST(GameplayReward, WatchButtonLogsThenShowsTheRewardedAd) {
    MatchFixture f;
    f.startMatch();
    f.gp().callrewardedAds();
    EXPECT_EQ(f.tw.analytics.events.back().event, "rewardclicked");
    EXPECT_EQ(f.tw.analytics.events.back().param, "rewardclicked");
    // The count is asserted first, since reading the first entry of an empty list would be
    // undefined. It also shows that a single press requests a single ad.
    ASSERT_EQ(f.ads->shown.size(), 1u);
    EXPECT_EQ(f.ads->shown[0], AdFormat::Rewarded);
}

}  // namespace
}  // namespace sd
