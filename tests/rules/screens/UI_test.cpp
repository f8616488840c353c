// The match HUD: health bars, portraits, the versus panel, result and upgrade panels.
#include "rules/screens/UI.h"

#include <gtest/gtest.h>

#include "support/MatchFixture.h"

namespace sd {
namespace {

using test::Journal;
using test::MatchFixture;

// Puts the HUD in a running match, sets its fields or calls its operations, steps frames and reads
// back fills, sprites, texts and panel visibility. A bar is armed by a target share and a flag,
// then moves a little each frame; the result panels are routines that have to be started and given
// time. Stored values and the game mode are set before match() where the HUD has to begin with
// them. Table tests build a fresh MatchFixture for each row, so no state leaks from one row into
// the next.
constexpr float kDt = test::TestWorld::kDt;
using Lines = std::vector<std::string>;

// ---- health bars

TEST(UIBars, BarEasesTowardItsTargetAndStops) {
    MatchFixture f;
    f.startMatch();
    UI& u = f.hud();
    EXPECT_FLOAT_EQ(u.lerphealthSpeed, 4.0f);
    // Despite its name this is the share the opponent's bar should end at, not an amount to take
    // off. The flag on the next line starts the movement.
    u.playerdamageStrength = 0.5f;
    u.setenemyHealth = true;
    f.frame();
    // Each frame covers speed times frame time of the remaining way: at 1/60 s that is 4/60, so
    // the bar goes from 1 to about 0.967.
    EXPECT_NEAR(widgets::fill(u.opponentHealth), 1.0f - 0.5f * 4.0f * kDt, 1e-5f);
    EXPECT_FLOAT_EQ(widgets::fill(u.playerHealth), 1.0f);  // the other bar stays
    // A new target mid-way: the approach continues from where the bar is.
    const float t = 4.0f * kDt;
    // The bar is read back because the next step starts from it: from about 0.967 toward 0.2 it
    // drops by 0.767 * 4/60, to about 0.916.
    float reached = widgets::fill(u.opponentHealth);
    u.playerdamageStrength = 0.2f;
    f.frame();
    EXPECT_NEAR(widgets::fill(u.opponentHealth), reached + (0.2f - reached) * t, 1e-5f);
    EXPECT_TRUE(u.setenemyHealth);
    // A target above the bar (after a health purchase): one step up, then it stops.
    reached = widgets::fill(u.opponentHealth);
    u.playerdamageStrength = 0.99f;
    // Five frames are run although one step is expected. The bar rises from about 0.916 to 0.921
    // and the flag drops, far short of 0.99.
    f.tw.frames(5);
    EXPECT_FALSE(u.setenemyHealth);
    EXPECT_NEAR(widgets::fill(u.opponentHealth), reached + (0.99f - reached) * t, 1e-5f);
}

// A frame of 0.25 s at speed 4 gives a fraction of 1, the whole remaining way, so the bar lands
// exactly and its flag clears.
TEST(UIBars, LongFrameLandsOnTheTargetAndTimeScaleZeroFreezes) {
    MatchFixture f;
    f.startMatch();
    UI& u = f.hud();
    u.enemydamageStrength = 0.25f;
    u.setplayerHealth = true;
    f.world.setTimeScale(0.0f);
    // With time scale 0 the bar covers no distance, but the request stays pending and is carried
    // out once time runs again.
    f.tw.frames(30);
    EXPECT_FLOAT_EQ(widgets::fill(u.playerHealth), 1.0f);
    f.world.setTimeScale(1.0f);
    f.tw.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(widgets::fill(u.playerHealth), 0.25f);
    EXPECT_FALSE(u.setplayerHealth);
}

TEST(UIBars, NegativeShareEmptiesTheBarAndKeepsItsFlag) {
    MatchFixture f;
    f.startMatch();
    UI& u = f.hud();
    u.enemydamageStrength = -0.3f;
    u.setplayerHealth = true;
    f.tw.advance(2.0f);
    // The fill stops at 0 while the target is -0.3, so the target is never reached and the flag
    // stays up.
    EXPECT_FLOAT_EQ(widgets::fill(u.playerHealth), 0.0f);
    EXPECT_TRUE(u.setplayerHealth);
    u.resetplayerHealth();
    EXPECT_FLOAT_EQ(widgets::fill(u.playerHealth), 1.0f);
}

TEST(UIBars, LandedSlapsLowerHealthThroughTheFighters) {
    MatchFixture f;
    f.startMatch();
    UI& u = f.hud();
    f.gp().enemycurrentHealth = 5;  // the weakest slap at power 25 does 5
    // Health starts at 5 and the weakest slap takes 5, so any slap has to leave exactly 0 in the
    // number, the text and the share.
    u.damageEnemy();
    EXPECT_TRUE(u.setenemyHealth);
    EXPECT_EQ(f.gp().enemycurrentHealth, 0);
    EXPECT_EQ(f.text(u.enemyhealthText), "0");
    EXPECT_FLOAT_EQ(u.playerdamageStrength, 0.0f);
    f.tw.advance(3.0f);
    // Easing takes a fraction of what is left, so the bar only nears 0. After 3 s about (1 -
    // 4/60)^180 remains, far below 0.01.
    EXPECT_LT(widgets::fill(u.opponentHealth), 0.01f);
    u.damagePlayer();
    // One opponent slap takes 18 to 22 of the 100 points. The bar's share follows from what is
    // left, for example 80 points give 0.8.
    EXPECT_GE(f.gp().playercurrentHealth, 100 - 22);
    EXPECT_LE(f.gp().playercurrentHealth, 100 - 18);
    EXPECT_FLOAT_EQ(u.enemydamageStrength, f.gp().playercurrentHealth / 100.0f);
}

// ---- portraits, names, versus panel

TEST(UIPortraits, PortraitsNamesAndCoinsByCharacterNumber) {
    MatchFixture f;
    // The two sides get different numbers, so a portrait or name taken from the wrong side would
    // fail.
    f.set("player", 2);
    f.set("enemynumber", 5);
    f.set("coins", 310);
    f.menu();
    f.match();
    UI& u = f.hud();
    EXPECT_EQ(widgets::sprite(u.playerimage).id, "portrait/2");
    EXPECT_EQ(f.text(u.playerName), "name2");
    EXPECT_EQ(widgets::sprite(u.enemyImage).id, "portrait/5");
    EXPECT_EQ(f.text(u.enemyName), "name5");
    EXPECT_EQ(f.text(u.totalcoinsText), "310");
    EXPECT_FALSE(widgets::isShown(u.vsPanel));  // career
}

TEST(UIVersus, StageLabelsByChampionshipMatch) {
    // The range runs one past the final: match 11 still shows the versus panel but none of the
    // three labels.
    for (int match = 1; match <= 11; ++match) {
        MatchFixture f;
        f.menu();
        // The manager is there after menu(), and the mode must be set before match(), because the
        // versus panel is decided as the match begins.
        f.gm().careerMod = false;
        f.set("levelchampionship", match);
        f.match();
        UI& u = f.hud();
        EXPECT_TRUE(widgets::isShown(u.vsPanel));
        EXPECT_EQ(u.quatorfinal->activeSelf(), match == 8) << match;
        EXPECT_EQ(u.semifinal->activeSelf(), match == 9) << match;
        EXPECT_EQ(u.final->activeSelf(), match == 10) << match;
        f.tw.advance(3.1f);
        EXPECT_FALSE(widgets::isShown(u.vsPanel));
        EXPECT_EQ(u.final->activeSelf(), match == 10);  // labels are not hidden
    }
}

TEST(UIVersus, VersusOpponentFollowsTheOpponentRule) {
    struct Case {
        int player, enemy, shown;
    };
    // Different numbers keep the stored opponent. Equal numbers move the opponent on by one, 4 to
    // 5, and 11 wraps round to 0.
    for (const Case c : {Case{3, 6, 6}, Case{4, 4, 5}, Case{11, 11, 0}}) {
        MatchFixture f;
        f.set("player", c.player);
        f.set("enemynumber", c.enemy);
        f.menu();
        f.gm().careerMod = false;
        f.match();
        UI& u = f.hud();
        EXPECT_EQ(widgets::sprite(u.vsplayerimage).id, "vs/" + std::to_string(c.player));
        EXPECT_EQ(widgets::sprite(u.vsenemyImage).id, "vs/" + std::to_string(c.shown));
        EXPECT_EQ(widgets::sprite(u.enemyImage).id, "portrait/" + std::to_string(c.shown));
    }
}

// ---- result panels

TEST(UIResults, WinOpensLevelCompleteOrChampionshipWon) {
    struct Case {
        bool career;
        int match;
        bool championshipPanel;
    };
    // The championship panel needs both championship mode and match 10 or later. Match 10 in
    // career and match 9 in a championship open the ordinary panel.
    for (const Case c : {Case{true, 10, false}, Case{false, 9, false}, Case{false, 10, true}, Case{false, 11, true}}) {
        MatchFixture f;
        f.menu();
        f.gm().careerMod = c.career;
        f.set("levelchampionship", c.match);
        f.match();
        // A value other than 0, so that the reset checked below is visible.
        f.gm().previousenvironmentLoaded = 3;
        UI& u = f.hud();
        u.start(u.showlevelComplete(0.5f));
        // The extra frame carries the routine past its 0.5 s delay.
        f.tw.advance(0.5f + kDt);
        EXPECT_EQ(widgets::isShown(u.youwinchampionshipPanel), c.championshipPanel) << c.match;
        EXPECT_EQ(widgets::isShown(u.levelcompletePanel), !c.championshipPanel) << c.match;
        EXPECT_EQ(u.maincanvas->widget()->canvas.mode, CanvasMode::Camera);
        EXPECT_FALSE(widgets::isShown(u.gameUi));
        EXPECT_EQ(f.gm().previousenvironmentLoaded, 0);
        EXPECT_TRUE(widgets::isShown(u.rewardonlevelComplete));
        // The reward text counts up over several frames, so it is read only after ten of them.
        f.tw.frames(10);
        EXPECT_EQ(f.text(u.cointsText), "100");
        EXPECT_EQ(f.tw.analytics.events.back().event, "level_complete");
    }
}

// The knockout starts the result routine on the match driver; the panel opens 5 s later,
// hides the celebration shown at 1 s, logs its event once the count (run by the HUD) has
// started and before it pays, and leaves the time scale, the meter bar and the tap hint alone.
TEST(UIResults, KnockoutOpensTheResultFiveSecondsLaterAndCountsAfterTheEvent) {
    for (bool won : {true, false}) {
        MatchFixture f;
        f.startMatch();
        UI& u = f.hud();
        Gameplay& g = f.gp();
        // Shown by hand, so that the later checks mean something: this panel must still be shown
        // at the end and gameUi must be hidden.
        widgets::show(u.stamnabarPnael);
        widgets::show(u.gameUi);
        // Starts with the opposite of the expected result, so the routine must really write it.
        f.gm().levelFailed = won;
        // Recording starts here, which keeps the setup's own writes out of the compared list.
        Journal j(f.tw);
        (won ? g.enemycurrentHealth : g.playercurrentHealth) = 0;
        g.checkforWinner();
        f.tw.advance(1.0f + kDt);
        EXPECT_EQ(widgets::isShown(g.levelcompleteVfx), won);
        // The clock now stands at 1 s + kDt + 4 s - 2 kDt, one frame short of 5 s. The next two
        // frames cross it.
        f.tw.advance(4.0f - 2 * kDt);
        EXPECT_FALSE(widgets::isShown(won ? u.levelcompletePanel : u.levelfailPanel));
        f.tw.advance(2 * kDt);
        EXPECT_TRUE(widgets::isShown(won ? u.levelcompletePanel : u.levelfailPanel));
        EXPECT_FALSE(widgets::isShown(won ? u.levelfailPanel : u.levelcompletePanel));
        EXPECT_FALSE(widgets::isShown(u.youwinchampionshipPanel));
        EXPECT_FALSE(widgets::isShown(g.levelcompleteVfx));
        EXPECT_FALSE(widgets::isShown(u.gameUi));
        EXPECT_TRUE(widgets::isShown(u.stamnabarPnael));
        EXPECT_TRUE(widgets::isShown(u.taptoSlap));
        EXPECT_EQ(f.gm().levelFailed, !won);
        f.tw.frames(12);
        // The knockout's own sound comes first: the crowd cheers a win, the losing sound a loss.
        const Lines expected =
            won ? Lines{"sound croudcheersSound", "set failed 0", "set replay 0", "event level_complete",
                        "set coins 100"}
                : Lines{"sound onloseSound", "set replay 1", "set failed 1", "event level_failed", "set coins 50"};
        // Comparing the whole list fixes the order as well: a win writes failed before replay, a
        // loss the other way round, and the payment comes last.
        EXPECT_EQ(j.entries(), expected) << won;
    }
}

TEST(UIResults, RewardOfferedOnlyOnlineWithALoadedAd) {
    struct Case {
        bool online, loaded, offered;
    };
    // The offer needs both a connection and a loaded ad; each of the last two rows takes one of
    // them away.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        MatchFixture f;
        f.tw.device.reachable = c.online;
        f.ads->rewardedLoaded = c.loaded;
        f.menu();
        f.match();
        UI& u = f.hud();
        // With a delay of 0 a single frame is enough to open the panel.
        u.start(u.showlevelFail(0.0f));
        f.frame();
        EXPECT_TRUE(widgets::isShown(u.levelfailPanel));
        EXPECT_TRUE(f.gm().levelFailed);
        EXPECT_EQ(widgets::isShown(u.rewardonlevelFaild), c.offered);
        f.ads->rewardedLoaded = true;  // decided once, when the panel opens
        f.tw.frames(10);
        EXPECT_EQ(widgets::isShown(u.rewardonlevelFaild), c.offered);
    }
}

// ---- upgrade panel

TEST(UIUpgrade, OpeningFreezesAndDisablesUnaffordablePurchases) {
    struct Case {
        int coins, healthCounter, slapCounter;
        bool health, slap;  // interactable afterwards
    };
    // A price is 50 times its counter. 40 coins buy neither at 50; 60 coins cover the slap at 50
    // but not health at 100; 500 coins cover both 150 and 200.
    for (const Case c : {Case{40, 1, 1, false, false}, Case{60, 2, 1, false, true}, Case{500, 3, 4, true, true}}) {
        MatchFixture f;
        f.set("coins", c.coins);
        f.set("healthcounter", c.healthCounter);
        f.set("slapcounter", c.slapCounter);
        f.set("playerhealth", 140);
        f.menu();
        f.match();
        UI& u = f.hud();
        widgets::show(u.stamnabarPnael);
        f.frame();  // the meter begins
        u.onupgradebuttonClick();
        EXPECT_FLOAT_EQ(f.world.timeScale(), 0.0f);
        EXPECT_TRUE(u.upgradeopend);
        EXPECT_TRUE(f.gm().isupgradeOpen);
        // The meter's hand is switched off too, not just its panel hidden, so both have to come
        // back on closing.
        EXPECT_FALSE(Hand::stamnabarHand(f.world)->enabled());
        EXPECT_TRUE(widgets::isShown(u.upgradePanel));
        EXPECT_FALSE(widgets::isShown(u.stamnabarPnael));
        EXPECT_FALSE(widgets::isShown(u.taptoSlap));
        EXPECT_EQ(u.maincanvas->widget()->canvas.mode, CanvasMode::Camera);
        EXPECT_EQ(widgets::interactable(u.upgradehealthButton), c.health) << c.coins;
        EXPECT_EQ(widgets::interactable(u.upgradeslappowerButton), c.slap) << c.coins;
        EXPECT_EQ(f.text(u.healthText), std::to_string(50 * c.healthCounter));
        EXPECT_EQ(f.text(u.strengthText), std::to_string(50 * c.slapCounter));
        EXPECT_EQ(f.text(u.totalCoins), std::to_string(c.coins));
        EXPECT_EQ(f.text(u.playertotalhealthText), "140");
        EXPECT_EQ(f.text(u.playertotalslapText), "25");
        EXPECT_TRUE(f.tw.log.has("total coins" + std::to_string(c.coins)));
        EXPECT_EQ(f.tw.analytics.events.back().event, "upgrade_button_clicked");
    }
}

// Opening the panel only ever switches a button off. The first opening with 10 coins disables it,
// and 1000 coins at the second opening do not bring it back.
TEST(UIUpgrade, ReopeningNeverMakesAButtonInteractiveAgain) {
    MatchFixture f;
    f.set("coins", 10);
    f.menu();
    f.match();
    f.hud().onupgradebuttonClick();
    f.hud().oncloseupgradebuttonClick();
    f.set("coins", 1000);
    f.hud().onupgradebuttonClick();
    EXPECT_FALSE(widgets::interactable(f.hud().upgradehealthButton));
}

TEST(UIUpgrade, ClosingResumesAndGuardsTapsForTwoSeconds) {
    MatchFixture f;
    f.startMatch();
    UI& u = f.hud();
    Gameplay& g = f.gp();
    widgets::show(u.stamnabarPnael);
    f.frame();
    // Sets up a turn in which a tap would launch a slap, so that a tap without effect can only be
    // due to the guard.
    g.isplayerTurn = true;
    g.playerReady = true;
    u.onupgradebuttonClick();
    f.tw.advance(1.0f);
    u.oncloseupgradebuttonClick();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 1.0f);
    // This flag clears at once, while the manager's isupgradeOpen stays set until the guard runs
    // out.
    EXPECT_FALSE(u.upgradeopend);
    EXPECT_EQ(u.maincanvas->widget()->canvas.mode, CanvasMode::Overlay);
    EXPECT_TRUE(Hand::stamnabarHand(f.world)->enabled());
    EXPECT_TRUE(widgets::isShown(u.upgradeButton));
    EXPECT_TRUE(widgets::isShown(u.stamnabarPnael));
    EXPECT_TRUE(widgets::isShown(u.gameUi));
    EXPECT_FALSE(widgets::isShown(u.taptoSlap));
    EXPECT_FALSE(widgets::isShown(u.upgradePanel));
    // A tap inside the guard launches nothing.
    f.tw.advance(1.0f);
    f.tw.tap();
    f.tw.advance(0.3f);
    // About 1.3 s have passed since closing, still inside the guard, so the turn has not been used
    // up.
    EXPECT_TRUE(g.isplayerTurn);
    EXPECT_TRUE(f.gm().isupgradeOpen);
    // Brings the time since closing to about 2.1 s, just past the guard, so the next tap counts.
    f.tw.advance(0.8f);
    EXPECT_FALSE(f.gm().isupgradeOpen);
    f.tw.tap();
    f.tw.advance(0.3f);
    EXPECT_FALSE(g.isplayerTurn);  // launched
}

TEST(UIUpgrade, ClosingDuringTheOpponentsTurnKeepsTheMeterHidden) {
    MatchFixture f;
    f.startMatch();
    // The meter belongs to the player's turn, so closing the panel must not show it now, unlike in
    // the test above.
    f.gp().isplayerTurn = false;
    f.hud().onupgradebuttonClick();
    f.hud().oncloseupgradebuttonClick();
    EXPECT_FALSE(widgets::isShown(f.hud().stamnabarPnael));
}

}  // namespace
}  // namespace sd
