// The user's fighter, and where the twins differ: poses, bags, damage, knockout, cheers.
#include "rules/fighters/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "support/MatchFixture.h"

namespace sd::test {
namespace {

constexpr int kUntouched = 7;  // preset before a pose; still 7 means the pose left it alone
constexpr int kEither = -1;    // a random pose value: 0 or 1
const char* const kParams[] = {"slap", "effect", "cheers", "handsontable", "idleforslap", "beforgettingslap"};

TEST(Fighters, PoseTablesOfBothTwins) {
    // One row per pose call. The twins differ in two places: the opponent's handsonTable also
    // writes beforgettingslap, and its idleforSlapping leaves slap and cheers as they were.
    struct Case {
        const char* name;
        bool user;
        std::function<void(MatchFixture&)> pose;
        int expected[6];  // in kParams order
    } cases[] = {
        {"Player::handsonTable", true, [](MatchFixture& f) { f.player().handsonTable(); }, {10, 10, 10, 0, 10, kUntouched}},
        {"Enemy::handsonTable", false, [](MatchFixture& f) { f.enemy().handsonTable(); }, {10, 10, 10, 0, 10, 10}},
        {"Player::idleforSlapping", true, [](MatchFixture& f) { f.player().idleforSlapping(); }, {10, 10, 10, 10, 0, kUntouched}},
        {"Enemy::idleforSlapping", false, [](MatchFixture& f) { f.enemy().idleforSlapping(); }, {kUntouched, 10, kUntouched, 10, 0, kUntouched}},
        {"Player::teaseOpponent", true, [](MatchFixture& f) { f.player().teaseOpponent(); }, {10, 10, 10, 10, 10, kEither}},
        {"Enemy::teaseOpponent", false, [](MatchFixture& f) { f.enemy().teaseOpponent(); }, {10, 10, 10, 10, 10, kEither}},
    };
    for (const Case& c : cases) {
        MatchFixture f(Fighters::Rigged);
        f.match();
        Animator* a = c.user ? f.player().playerAnimator : f.enemy().enemyAnimator;
        // Presetting 7 everywhere separates "written as 10" from "already 10"; without it a
        // parameter the pose skips could pass as one it resets.
        for (const char* p : kParams) a->setInteger(p, kUntouched);
        c.pose(f);
        for (int i = 0; i < 6; ++i) {
            const int got = a->getInteger(kParams[i]);
            if (c.expected[i] == kEither)
                EXPECT_TRUE(got == 0 || got == 1) << c.name << " " << kParams[i] << " = " << got;
            else
                EXPECT_EQ(got, c.expected[i]) << c.name << " " << kParams[i];
        }
    }
}

TEST(Fighters, TeaseRestsTheHandsOnTheTableOneSecondLater) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    f.player().teaseOpponent();
    f.enemy().teaseOpponent();
    // 0.97 s and then 1.03 s bracket the one second delay, so a rest that comes early fails as
    // surely as one that comes late.
    f.tw.advance(0.97f);
    EXPECT_EQ(f.p("handsontable"), 10);
    EXPECT_EQ(f.e("handsontable"), 10);
    f.tw.advance(0.06f);
    EXPECT_EQ(f.p("handsontable"), 0);
    EXPECT_EQ(f.e("handsontable"), 0);
    EXPECT_EQ(f.e("beforgettingslap"), 10);  // the opponent's rest also ends the pose
}

TEST(Fighters, BagsOfSixInTheirOwnOrders) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    // Six draws of each cycle use every animation once.
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A set drops repeats, so a size of 6 after six draws means no slap index came twice
        // within the cycle.
        std::set<int> drawn;
        for (int i = 0; i < 6; ++i) {
            f.player().generaterandomnumberforSlap();
            drawn.insert(f.player().playerlastslapindex);
        }
        EXPECT_EQ(drawn.size(), 6u) << "cycle " << cycle;
        // The sixth draw empties the bag and refills it at once, so the full list is back in its
        // starting order before the next cycle begins.
        EXPECT_EQ(f.player().slapindexlist, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(f.enemy().slapindexlist, (std::vector<int>{5, 2, 3, 1, 4, 0}));
    // The same drawn positions give the twins different slaps: their bags are filled apart.
    std::vector<int> user, opponent;
    // Reseeding with the same number before each run repeats the same positions. Position 0 of a
    // full bag, for instance, holds 0 for the user and 5 for the opponent.
    f.world.random().reseed(99);
    for (int i = 0; i < 6; ++i) {
        f.player().generaterandomnumberforSlap();
        user.push_back(f.player().playerlastslapindex);
    }
    f.world.random().reseed(99);
    for (int i = 0; i < 6; ++i) {
        f.enemy().generaterandomnumberforSlap();
        opponent.push_back(f.enemy().enemylastslapindex);
    }
    EXPECT_NE(user, opponent);
    // Sorting removes the order of drawing and leaves only the question whether each of the six
    // slaps came once.
    std::sort(opponent.begin(), opponent.end());
    EXPECT_EQ(opponent, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(f.enemy().slapindexlist, (std::vector<int>{5, 2, 3, 1, 4, 0}));
}

// The fifth is a whole-number division done before the multiplication: strength 24 gives 24 / 5 =
// 4, and index 4 makes that 5 * 4 = 20, not 24. Strength 4 gives a fifth of 0, so even index 5
// does no damage.
TEST(Player, DamageIsIndexPlusOneTimesAFifthOfTheSlapStrength) {
    struct Case {
        int strength;
        int index;
        int damage;
    } cases[] = {{25, 4, 25}, {25, 0, 5}, {25, 5, 30}, {24, 4, 20}, {24, 0, 4}, {4, 5, 0}};
    for (const Case& c : cases) {
        MatchFixture f(Fighters::Rigged);
        f.match();
        f.gm().playerslapStrength = c.strength;
        // This is the full health the share is divided by, kept apart from the current health
        // below. With 25 and index 4, 150 drops to 125 and the share is 125 / 200 = 0.625.
        f.gm().enemyHealth = 200;
        f.gp().enemycurrentHealth = 150;
        f.meter().slapIndex = c.index;
        const float share = f.player().calculateenemyDamage();
        EXPECT_EQ(f.gp().currentplayerSlap, c.damage) << c.strength << "/" << c.index;
        EXPECT_EQ(f.gp().enemycurrentHealth, 150 - c.damage);
        EXPECT_FLOAT_EQ(share, (150.0f - c.damage) / 200.0f);
        EXPECT_EQ(widgets::text(f.hud().enemyhealthText), std::to_string(150 - c.damage));
    }
}

TEST(Player, HealthBelowZeroShowsZeroAndKeepsTheDifference) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    f.gm().playerslapStrength = 25;
    f.gm().enemyHealth = 100;
    // Strength 25 with index 5 does 6 * 5 = 30 damage, so the shares are 0 / 100 = 0 and -18 / 100
    // = -0.18; only the text is held at 0.
    for (int health : {30, 12}) {  // exactly 0, then 18 below
        f.gp().enemycurrentHealth = health;
        f.meter().slapIndex = 5;
        const float share = f.player().calculateenemyDamage();
        EXPECT_EQ(f.gp().enemycurrentHealth, health - 30);
        EXPECT_EQ(widgets::text(f.hud().enemyhealthText), "0");
        EXPECT_FLOAT_EQ(share, (health - 30) / 100.0f);
    }
}

TEST(Fighters, KnockoutDrawOfZeroThrowsTheFighterWithTwoPushes) {
    for (bool user : {true, false}) {
        for (int d = 0; d < 3; ++d) {
            MatchFixture f(Fighters::Rigged);
            f.match();
            Component& fighter = user ? static_cast<Component&>(f.player()) : f.enemy();
            Animator* a = user ? f.player().playerAnimator : f.enemy().enemyAnimator;
            // The seed has to be set right before the knockout, because it fixes just the first
            // integer draw in [0, 3); another draw in between would use it up.
            f.world.random().reseed(seedDrawing(d, 3));
            if (user)
                f.player().knockoutPlayer();
            else
                f.enemy().knockoutEnemy();
            EXPECT_EQ(a->getInteger("death"), d);
            for (const char* p : {"slap", "effect", "cheers", "handsontable", "idleforslap"}) EXPECT_EQ(a->getInteger(p), 10);
            EXPECT_EQ(f.world.findByName("crowd")->animator()->getInteger("victory"), 0) << "crowd cheers in every case";
            // The body doubles as the sign of a throw: after draws 1 and 2 the fighter has none,
            // and only draw 0 leaves one to push.
            Body* body = fighter.object().body();
            if (d != 0) {
                EXPECT_EQ(body, nullptr);
                continue;
            }
            ASSERT_NE(body, nullptr);
            // 60 along forward (user) or backward (opponent), once: 1.2 units/s after 0.02 s.
            EXPECT_NEAR(body->velocity.z, user ? 1.2f : -1.2f, 1e-4f);
            // 0.08 s and then 0.13 s bracket the second push. By the same arithmetic as the first,
            // 120 * 0.02 adds 2.4 units/s upward, so the bound of 1.5 leaves some room.
            f.tw.advance(0.08f);
            EXPECT_LT(body->velocity.y, 0.5f);
            f.tw.advance(0.05f);
            EXPECT_GT(body->velocity.y, 1.5f) << "the second push, 120 up, 0.1 s later";
        }
    }
}

TEST(Fighters, CheerThreeReturnsToTheFirstIdleOnlyAfterTheMatchEnded) {
    for (bool ended : {false, true}) {
        for (bool user : {true, false}) {
            MatchFixture f(Fighters::Rigged);
            f.match();
            Animator* a = user ? f.player().playerAnimator : f.enemy().enemyAnimator;
            // Set before the cheer starts, so the flag holds the same value whether the fighter
            // reads it at the start or after the delay.
            f.gm().matchEnd = ended;
            f.world.random().reseed(seedDrawing(3, 5));
            if (user)
                f.player().playercheers();
            else
                f.enemy().enemycheers();
            EXPECT_EQ(a->getInteger("cheers"), 3);
            // 0.57 s and then 0.63 s bracket a delay of 0.6 s. After it, an ended match swaps the
            // cheer (back to 10) for the first idle (0); a running match leaves cheer 3 in place.
            f.tw.advance(0.57f);
            EXPECT_EQ(a->getInteger("initialidle"), 10);
            f.tw.advance(0.06f);
            EXPECT_EQ(a->getInteger("initialidle"), ended ? 0 : 10) << "ended " << ended << " user " << user;
            EXPECT_EQ(a->getInteger("cheers"), ended ? 10 : 3);
        }
    }
}

TEST(Fighters, FirstPosesAtPlay) {
    for (bool userFirst : {true, false}) {
        MatchFixture f(Fighters::Rigged);
        f.play(userFirst);
        // 0 selects a pose and 10 clears it, so the two fighters mirror each other: whoever slaps
        // first idles for the slap while the other rests the hands on the table.
        EXPECT_EQ(f.p("idleforslap"), userFirst ? 0 : 10);
        EXPECT_EQ(f.p("handsontable"), userFirst ? 10 : 0);
        EXPECT_EQ(f.e("idleforslap"), userFirst ? 10 : 0);
        EXPECT_EQ(f.e("handsontable"), userFirst ? 0 : 10);
        // The camera swings left for the user's turn and right for the opponent's. The meter stays
        // hidden in both cases, since the swing has only begun.
        EXPECT_EQ(f.camera().ismoveLeft, userFirst);
        EXPECT_EQ(f.camera().ismoveRight, !userFirst);
        EXPECT_FALSE(widgets::isShown(f.hud().stamnabarPnael));
    }
}

}  // namespace
}  // namespace sd::test
