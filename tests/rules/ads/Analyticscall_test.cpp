#include "rules/ads/Analyticscall.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace sd {
namespace {

// Each world's events go to its own analytics service: two worlds side by side never
// mix them, and a world without one drops them quietly into its stand-in.
TEST(Analyticscall, PassesEventsOnUnchangedToTheWorldsOwnClient) {
    test::TestWorld first, second;
    Analyticscall::CallAnalytics(first.world, "career_level_12_reached", "levelnumber", -7);
    Analyticscall::CallAnalytics(second.world, "retry_button_pressed", "retry", 0);
    ASSERT_EQ(first.analytics.events.size(), 1u);
    EXPECT_EQ(first.analytics.events[0].event, "career_level_12_reached");
    EXPECT_EQ(first.analytics.events[0].param, "levelnumber");
    EXPECT_EQ(first.analytics.events[0].value, -7);
    ASSERT_EQ(second.analytics.names(), std::vector<std::string>{"retry_button_pressed"});

    MemorySettings settings;
    World bare({}, settings);
    Analyticscall::CallAnalytics(bare, "lost", "nowhere", 0);
    EXPECT_NE(Analyticscall::client(bare), nullptr);
}

}  // namespace
}  // namespace sd
