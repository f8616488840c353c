// The opponent: its drawn damage, its two volume paths and its first slap.
#include "rules/fighters/Enemy.h"

#include <gtest/gtest.h>

#include "support/MatchFixture.h"

namespace sd::test {
namespace {

TEST(Enemy, DamageIsDrawnFromThreeQuartersToNineTenthsOfTheRightSlapPower) {
    // "replay" 1 takes the power before the latest purchase; 0 the current one.
    struct Case {
        int replay;
        int low;
        int high;
    } cases[] = {{0, 18, 22}, {1, 30, 36}};  // 25: 18.75..22.5; 41: 30.75..36.9
    for (const Case& c : cases) {
        MatchFixture f(Fighters::Rigged);
        f.match();
        // Both powers are stored in each run, so the drawn range shows which one was used: 25
        // gives 18 to 22, 41 gives 30 to 36, and the two do not overlap.
        f.tw.settings.setInt("replay", c.replay);
        f.tw.settings.setInt("previousslappower", 41);
        f.tw.settings.setInt("playerhealth", 120);
        f.gm().playerslapStrength = 25;
        int seenLow = 1000, seenHigh = -1;
        // There are just 5 or 7 whole values to hit, so 3000 draws should reach both ends, which
        // the equality checks after the loop demand.
        for (int i = 0; i < 3000; ++i) {
            // Each call subtracts from the current health, so it is refilled before every draw to
            // keep 100 - d exact.
            f.gp().playercurrentHealth = 100;
            const float share = f.enemy().calculateplayerDamage();
            const int d = f.gp().currentenemySlap;
            ASSERT_GE(d, c.low) << "replay " << c.replay;
            ASSERT_LE(d, c.high) << "replay " << c.replay;
            ASSERT_EQ(f.gp().playercurrentHealth, 100 - d);
            ASSERT_FLOAT_EQ(share, (100.0f - d) / 120.0f) << "share of the stored full health";
            seenLow = std::min(seenLow, d);
            seenHigh = std::max(seenHigh, d);
        }
        EXPECT_EQ(seenLow, c.low);
        EXPECT_EQ(seenHigh, c.high);
    }
}

TEST(Enemy, KnockedOutUserShowsZeroAndANonPositiveShare) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    f.gm().playerslapStrength = 25;
    // Strength 25 draws 18 or more in the test above, so 5 falls well below zero. The text stops
    // at 0 while the field keeps the negative rest.
    f.gp().playercurrentHealth = 5;
    EXPECT_LT(f.enemy().calculateplayerDamage(), 0.0f);
    EXPECT_EQ(widgets::text(f.hud().playerhealthText), "0");
    EXPECT_LT(f.gp().playercurrentHealth, 0);
}

TEST(Enemy, BothPathsSwitchTheVolumesOnAQuarterSecondAfterTheSlapStarts) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    f.enemy().makeenemyHit(3);
    EXPECT_EQ(f.e("slap"), 3);
    // 0.23 s and then 0.27 s bracket the quarter second.
    f.tw.advance(0.23f);
    EXPECT_EQ(f.volumesOn(), 0);
    EXPECT_EQ(f.tw.log.count("collider enabled in invoke"), 0);
    f.tw.advance(0.04f);
    EXPECT_EQ(f.tw.log.count("collider enabled in invoke"), 1);
    EXPECT_EQ(f.tw.log.count("collider enabled in courtine"), 1);
    EXPECT_TRUE(MatchFixture::on(f.player().playerheadCollider));
    EXPECT_TRUE(MatchFixture::on(f.enemy().enemyslapcollider));
    // Both paths switch on the same two volumes, so the total is 2 although two log lines appear.
    EXPECT_EQ(f.volumesOn(), 2);
}

TEST(Enemy, FirstSlapComesTwoSecondsAfterPlayWhenTheOpponentWonTheToss) {
    MatchFixture f(Fighters::Rigged);
    f.play(false);
    EXPECT_FALSE(widgets::isShown(f.hud().taptoSlap));
    const double played = f.now();
    f.runTo(played + 1.97);
    // 10 is the animator's resting value; a started slap replaces it with the drawn index.
    EXPECT_EQ(f.e("slap"), 10);
    f.runTo(played + 2.03);
    EXPECT_EQ(f.e("slap"), f.enemy().enemylastslapindex);
    EXPECT_NE(f.e("slap"), 10);
    EXPECT_EQ(f.enemy().slapindexlist.size(), 5u);
}

}  // namespace
}  // namespace sd::test
