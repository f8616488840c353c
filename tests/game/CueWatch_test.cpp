// The presentation's cues from a real match: the toss's coin and result, each press of a
// button, a landed slap with the parts it met, and the coins counting on the result card.
#include <gtest/gtest.h>

#include <cmath>

#include "hosts/headless/Driver.h"

namespace sd {
namespace {

TEST(CueWatch, AMatchGivesTheTossTheSlapsThePressesAndTheCount) {
    headless::DriverOptions o;
    o.seed = 3;
    o.initialSettings["playerslapstrength"] = 1000;  // one slap of 5 knocks the opponent out
    headless::Driver d(o);
    d.start("cues");
    const Cues& cues = d.world()->presentation().cues;
    for (const char* line : {"until shown mainPanel 10", "press openCareer", "press resumeCareer",
                             "until shown characterselectionPanel 5", "press chooseCharacters", "until scene 1 10"})
        ASSERT_TRUE(d.perform(line)) << line;
    EXPECT_EQ(cues.presses, 3u);
    EXPECT_TRUE(cues.inMatch);
    EXPECT_TRUE(cues.soundOn);

    bool coinFlew = false;
    while (!d.shown("tossPanel") && d.perform("frames 1")) coinFlew = coinFlew || cues.toss.coin != 0;
    EXPECT_TRUE(coinFlew);
    d.perform("frames 1");
    EXPECT_EQ(cues.toss.results, 1u);
    EXPECT_EQ(cues.toss.coin, 0u) << "no coin in play once the result shows";
    EXPECT_NE(cues.toss.face, 0u);

    ASSERT_TRUE(d.perform("press clickonplayMatch"));
    ASSERT_TRUE(d.perform("autoplay 1.0"));
    const SlapCue& s = cues.slap;
    ASSERT_GE(s.count, 1u);
    EXPECT_TRUE(s.knockout);
    EXPECT_FALSE(s.onUser);
    const SceneObject* head = d.world()->find(s.head);
    const SceneObject* arm = d.world()->find(s.arm);
    ASSERT_TRUE(head && arm && d.world()->find(s.hand) && d.world()->find(s.striker) && d.world()->find(s.burst));
    EXPECT_EQ(head->tag, "enemyhead");
    EXPECT_EQ(arm->name, "upperArmR");
    EXPECT_LT(distance(s.contact, head->position()), 0.15f) << "the hand was at the head as it landed";

    const std::uint32_t counted = cues.coins.count;
    ASSERT_TRUE(d.perform("until shown levelcompletePanel 8"));
    ASSERT_TRUE(d.perform("wait 1"));
    EXPECT_GT(cues.coins.count, counted);
    EXPECT_GT(cues.coins.to, cues.coins.from);
}

}  // namespace
}  // namespace sd
