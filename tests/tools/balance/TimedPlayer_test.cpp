// The player in time: the marker's path the player foresees is the one the game moves it
// along (the slap reads where the plan said), and the misses do not depend on the step.
#include "tools/balance/TimedPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "hosts/headless/Driver.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/MeterScale.h"
#include "rules/match/MatchQuery.h"
#include "tools/balance/Career.h"

namespace sd::balance {
namespace {

// Wilson 95 % interval of k in n.
std::pair<double, double> wilson(double k, double n) {
    const double z = 1.96, p = k / n, d = 1 + z * z / n;
    const double c = (p + z * z / (2 * n)) / d, h = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d;
    return {c - h, c + h};
}

TEST(TimedPlayerTest, TheSpreadNarrowsWithSkill) {
    EXPECT_DOUBLE_EQ(timingSpreadMs(0.0), kWidestSpreadMs);
    EXPECT_DOUBLE_EQ(timingSpreadMs(1.0), kNarrowestSpreadMs);
    EXPECT_DOUBLE_EQ(timingSpreadMs(2.0), kNarrowestSpreadMs);
    EXPECT_GT(timingSpreadMs(0.4), timingSpreadMs(0.6));
}

TEST(TimedPlayerTest, TheMarkerTurnsAtTheEndsAsTheMeterMovesIt) {
    // 300 units a second at 1/10 s: 30 a frame, stopping on the end and turning there.
    const std::vector<float> path = markerPath({.x = 250.0f, .velocity = 300.0f}, 0.1f, 4);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_FLOAT_EQ(path[0], 280.0f);
    EXPECT_FLOAT_EQ(path[1], 310.0f);
    EXPECT_FLOAT_EQ(path[2], 316.0f);
    EXPECT_FLOAT_EQ(path[3], 286.0f);
    // 0.2 s at 1/30 s is six frames after the tap's, at 1/120 s twenty-four.
    EXPECT_EQ(framesToRead(1.0f / 30.0f, 0.2f), 6);
    EXPECT_EQ(framesToRead(1.0f / 120.0f, 0.2f), 24);
}

TEST(TimedPlayerTest, MissesAreTheSameAtACoarseAndAFineStep) {
    // The same player on the same meters at 1/30 s and 1/120 s: the share of slaps in each
    // strength band agrees within the noise of the draws.
    for (double skill : {0.3, 0.9}) {
        std::array<std::array<int, 6>, 2> bands{};
        for (int s = 0; s < 2; ++s) {
            const float step = s == 0 ? 1.0f / 30.0f : 1.0f / 120.0f;
            Random meters(7), draws(11);
            for (int i = 0; i < 4000; ++i) {
                const float speed = meters.range(250.0f, 900.0f);
                const MeterView m{.x = meters.range(-316.0f, 316.0f), .velocity = i % 2 ? speed : -speed};
                const TapPlan plan = planTap(m, step, 0.2f, skill, draws);
                ++bands[static_cast<std::size_t>(s)][static_cast<std::size_t>(Hand::indexFor(Hand::powerAt(plan.readAt)))];
            }
        }
        for (int b = 0; b < 5; ++b) {
            const auto coarse = wilson(bands[0][static_cast<std::size_t>(b)], 4000);
            const auto fine = wilson(bands[1][static_cast<std::size_t>(b)], 4000);
            EXPECT_TRUE(coarse.second >= fine.first && fine.second >= coarse.first)
                << "skill " << skill << ", band " << b << ": " << bands[0][static_cast<std::size_t>(b)] << " against "
                << bands[1][static_cast<std::size_t>(b)];
        }
        if (skill > 0.5) {
            EXPECT_GT(bands[0][4], 3000) << "a good player lands most slaps in the second-best band";
        }
    }
}

TEST(TimedPlayerTest, TheGameReadsTheMarkerWhereThePlanSaid) {
    for (float step : {1.0f / 30.0f, 1.0f / 120.0f}) {
        SCOPED_TRACE(step);
        headless::DriverOptions o;
        o.stepSeconds = step;
        o.longestPartSeconds = kCareerLongestFrameSeconds;  // as a career plays
        o.keepTrace = false;
        headless::Driver d(o);
        ASSERT_TRUE(d.start());
        for (const char* line : {"until shown mainPanel 10", "press openCareer", "press resumeCareer",
                                 "until shown characterselectionPanel 5", "press chooseCharacters", "until scene 1 5",
                                 "until shown clickonplayMatch 10", "press clickonplayMatch"})
            ASSERT_TRUE(d.perform(line)) << line;
        Random draws(3);
        for (int slap = 0; slap < 3; ++slap) {
            ASSERT_TRUE(d.perform("until ready 20"));
            const MatchQuery& q = *MatchQuery::of(*d.world());
            const TapPlan plan = planTap({.x = q.markerX(), .velocity = q.markerVelocity()}, step,
                                         q.tapDelaySeconds(), 0.2, draws);
            if (plan.waitFrames > 0) {
                ASSERT_TRUE(d.perform("frames " + std::to_string(plan.waitFrames)));
            }
            ASSERT_TRUE(d.perform("tap"));
            ASSERT_TRUE(d.advanceUntil([&] { return !MatchQuery::of(*d.world())->userMayTap(); }, 1.0, "the slap"));
            EXPECT_EQ(Hand::stamnabarHand(*d.world())->power, Hand::powerAt(plan.readAt)) << "slap " << slap;
        }
    }
}

}  // namespace
}  // namespace sd::balance
