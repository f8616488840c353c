// The power meter: the strength index, the tap's 0.2 s wait and the guards that drop a tap.
#include "rules/fighters/Hand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/MatchFixture.h"

namespace sd::test {
namespace {

// Slaps the user's fighter has started (one log line each, 0.25 s after the start).
int slapsStarted(const MatchFixture& f) { return f.tw.log.count("collider enabled in courtine player"); }

TEST(Hand, StrengthIndexAtTheBandLimitsInSinglePrecision) {
    // At a limit the single-precision result decides; in double 63.2 would give 3, 126.4 2.
    struct Case {
        float x;
        int index;
        float power;
    } cases[] = {
        {0.0f, 5, 1.0f},         {63.2f, 4, 0.8f},        {-63.2f, 4, 0.8f},
        {std::nextafter(63.2f, 100.0f), 3, 0.79999995f},  {126.4f, 3, 0.6f},
        {189.6f, 1, 0.39999998f}, {252.8f, 0, 0.19999999f}, {316.0f, 0, 0.0f},
        {-316.0f, 0, 0.0f},      {std::nextafter(0.0f, 1.0f), 5, 1.0f},
    };
    MatchFixture f(Fighters::Rigged);
    f.play();
    for (const Case& c : cases) {
        f.meter().hand->localPosition.x = c.x;
        f.gp().isplayerTurn = true;
        f.meter().makeHit();
        EXPECT_EQ(f.meter().slapIndex, c.index) << "x = " << c.x;
        EXPECT_FLOAT_EQ(f.meter().power, c.power) << "x = " << c.x;
        EXPECT_FALSE(f.gp().isplayerTurn);
    }
}

TEST(Hand, IndexIsReadFromTheMarkerTwoTenthsAfterTheTap) {
    MatchFixture f(Fighters::Rigged);
    f.ready();
    ASSERT_TRUE(widgets::isShown(f.hud().stamnabarPnael));
    // Marker in the middle, heading right at 250 units/s: at the tap it would give 5.
    f.meter().hand->localPosition.x = 0.0f;
    f.meter().ismoveRight = true;
    f.meter().ismoveLeft = false;
    const double t = f.now() + MatchFixture::kDt;  // the press frame
    f.tw.world.input().press({540.0f, 1800.0f});
    f.tw.frames(1);
    f.tw.world.input().release({540.0f, 1800.0f});
    f.runTo(t + 0.18);
    EXPECT_TRUE(f.gp().isplayerTurn) << "launched before the wait ended";
    EXPECT_TRUE(widgets::isShown(f.hud().stamnabarPnael));
    f.runTo(t + 0.22);
    EXPECT_FALSE(f.gp().isplayerTurn);
    EXPECT_EQ(f.meter().slapIndex, 4);  // about 50 units out by then
    EXPECT_NEAR(f.meter().power, 1.0f - 50.0f / 316.0f, 0.015f);
    EXPECT_EQ(f.p("slap"), f.player().playerlastslapindex);
    EXPECT_FALSE(widgets::isShown(f.hud().stamnabarPnael));
    EXPECT_FALSE(widgets::isShown(f.hud().taptoSlap));
    EXPECT_FALSE(widgets::isShown(f.hud().upgradeButton));
    EXPECT_TRUE(MatchFixture::on(f.enemy().enemyheadCollider));
}

TEST(Hand, TwoQuickTapsLaunchOneSlap) {
    MatchFixture f(Fighters::Rigged);
    f.ready();
    f.tap();
    f.tap();  // 2 frames later, while the first still waits
    f.tw.advance(0.6f);
    EXPECT_EQ(slapsStarted(f), 1);
    EXPECT_EQ(f.player().slapindexlist.size(), 5u);
}

TEST(Hand, TapsBeforeTheCameraArrivesDoNothing) {
    MatchFixture f(Fighters::Rigged);
    f.play();  // camera still swinging: not ready
    ASSERT_FALSE(f.gp().playerReady);
    f.tap();
    f.tw.advance(0.5f);
    EXPECT_TRUE(f.gp().isplayerTurn);
    EXPECT_EQ(slapsStarted(f), 0);
    EXPECT_TRUE(widgets::isShown(f.hud().taptoSlap));
}

TEST(Hand, PanelFlagSetDuringTheWaitDropsTheTap) {
    for (bool pause : {false, true}) {
        MatchFixture f(Fighters::Rigged);
        f.ready();
        f.tap();  // e.g. the press on the pause or upgrade button itself
        if (pause)
            f.gm().isgamePaused = true;
        else
            f.gm().isupgradeOpen = true;
        f.tw.advance(0.4f);
        EXPECT_TRUE(f.gp().isplayerTurn) << "pause " << pause;
        EXPECT_TRUE(widgets::isShown(f.hud().taptoSlap)) << "a dropped tap hides nothing";
    }
}

TEST(Hand, TapsStayDroppedForTwoSecondsAfterResume) {
    MatchFixture f(Fighters::Rigged);
    f.ready();
    f.gp().ongamePaused();
    f.tw.frames(3);
    f.gp().ongameResume();
    const double resumed = f.now();
    f.runTo(resumed + 1.7);  // its wait ends at 1.9 s: still guarded
    f.tap();
    f.runTo(resumed + 1.98);
    EXPECT_TRUE(f.gp().isplayerTurn);
    EXPECT_EQ(slapsStarted(f), 0);
    f.tap();  // its wait ends after 2 s
    f.tw.advance(0.5f);
    EXPECT_FALSE(f.gp().isplayerTurn);
    EXPECT_EQ(slapsStarted(f), 1);
}

TEST(Hand, MarkerSweepsTurnsAtTheEndsAndFreezesWhenSwitchedOff) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    Hand& m = f.meter();
    ASSERT_TRUE(m.ismoveRight);
    EXPECT_EQ(m.moveRight, (Vec3{316.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m.moveLeft, (Vec3{-316.0f, 0.0f, 0.0f}));
    // From the middle: 1.2624 s to within 0.4 of the right end, then back toward the left.
    f.tw.advance(1.2f);
    EXPECT_TRUE(m.ismoveRight);
    f.tw.advance(0.1f);
    EXPECT_TRUE(m.ismoveLeft);
    EXPECT_FALSE(m.ismoveRight);
    EXPECT_LE(m.hand->localPosition.x, 316.0f);
    m.setEnabled(false);  // the upgrade panel switches the meter off
    const float x = m.hand->localPosition.x;
    f.tw.advance(0.5f);
    EXPECT_EQ(m.hand->localPosition.x, x);
    m.setEnabled(true);
    f.tw.frames(1);
    EXPECT_LT(m.hand->localPosition.x, x);
}

}  // namespace
}  // namespace sd::test
