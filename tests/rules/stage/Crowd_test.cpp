// The crowd's start animation (one of five, drawn anew each match) and its cheer.
#include "rules/stage/Crowd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "support/TestWorld.h"

namespace sd {
namespace {

// Each test reads the crowd's state from these five animator integers, where 0 marks the animation
// that is on and 10 one that is off. The fixture seeds a world, adds the crowd and runs one frame;
// the tests then look at which integer has dropped to 0, at the start and after a cheer.
const char* const kParams[] = {"clap", "waving", "victory", "cheering", "idle"};

struct CrowdScene {
    explicit CrowdScene(std::uint64_t seed) : tw(seed) {
        auto controller = std::make_shared<AnimatorController>();
        for (const char* p : kParams) controller->defaults[p] = 10;
        SceneObject& o = tw.world.create("crowd");
        o.addAnimator(controller);
        crowd = &o.add<Crowd>();
        tw.frames(1);
    }
    std::map<std::string, int> values() const {
        std::map<std::string, int> v;
        for (const char* p : kParams) v[p] = crowd->object().animator()->getInteger(p);
        return v;
    }
    test::TestWorld tw;
    Crowd* crowd = nullptr;
};

TEST(Crowd, StartsInOneOfFiveAnimationsEachEquallyLikely) {
    std::map<std::string, int> starts;
    constexpr int kMatches = 1000;
    for (int seed = 1; seed <= kMatches; ++seed) {
        CrowdScene s(seed);
        EXPECT_EQ(Crowd::crowd(s.tw.world), s.crowd);
        int set = 0;
        for (auto& [p, v] : s.values())
            if (v == 0) {
                ++set;
                ++starts[p];
            }
        EXPECT_EQ(set, 1);
    }
    ASSERT_EQ(starts.size(), 5u);
    // An even draw gives 1000 / 5 = 200 starts each, so 140 to 260 passes. The standard deviation
    // is about 12.6, so a fair draw stays well inside that range.
    for (auto& [p, n] : starts) EXPECT_NEAR(n, kMatches / 5, 60) << p;
}

TEST(Crowd, CheerSetsVictoryAndTurnsTheOthersOff) {
    CrowdScene s(3);
    s.crowd->makecrowdCheers();
    std::map<std::string, int> cheer{{"clap", 10}, {"waving", 10}, {"victory", 0}, {"cheering", 10}, {"idle", 10}};
    EXPECT_EQ(s.values(), cheer);
    s.crowd->makecrowdCheers();  // a double knockout sets the same values
    EXPECT_EQ(s.values(), cheer);
}

}  // namespace
}  // namespace sd
