#include "rules/ads/Analyticscall.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace sd {
namespace {

TEST(Analyticscall, PassesEventsOnUnchangedAndDropsThemWhenUnbound) {
    test::RecordingAnalytics analytics;
    Analyticscall::bind(nullptr);
    Analyticscall::CallAnalytics("lost", "nowhere", 0);
    Analyticscall::bind(&analytics);
    Analyticscall::CallAnalytics("career_level_12_reached", "levelnumber", -7);
    Analyticscall::bind(nullptr);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].event, "career_level_12_reached");
    EXPECT_EQ(analytics.events[0].param, "levelnumber");
    EXPECT_EQ(analytics.events[0].value, -7);
}

TEST(Analyticscall, UnbindClearsOnlyItsOwnClient) {
    test::RecordingAnalytics first, second;
    Analyticscall::bind(&second);
    Analyticscall::unbind(&first);
    EXPECT_EQ(Analyticscall::client, &second);
    Analyticscall::unbind(&second);
    EXPECT_EQ(Analyticscall::client, nullptr);
}

}  // namespace
}  // namespace sd
