// The slap clips against the real rig: for every slap, in both directions, the slapping
// hand's volume (switched on 0.25 s in, as the fighters do) must first enter the other
// head's volume between 0.3 s and 0.8 s after the clip starts.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "scenes/FighterClips.h"
#include "scenes/FighterTemplates.h"
#include "support/TestWorld.h"

namespace sd::content {
namespace {

struct ContactProbe : Component {
    std::optional<float> at;  // state time of the slapper's animator at the first contact
    Animator* slapper = nullptr;
    std::string wantedTag;
    void onContact(SceneObject& other) override {
        if (!at && other.tag == wantedTag) at = slapper->stateTime();
    }
};

struct SlapCase {
    int slap;
    bool userSlaps;
};

// Printed by value, not as raw bytes (whose padding is never written).
void PrintTo(const SlapCase& c, std::ostream* os) { *os << (c.userSlaps ? "user" : "opponent") << " slap " << c.slap; }

class SlapClipTest : public ::testing::TestWithParam<SlapCase> {};

TEST_P(SlapClipTest, HandCrossesTheOtherHeadInsideTheWindow) {
    const SlapCase c = GetParam();
    test::TestWorld tw;
    World& w = tw.world;
    FighterBody user = buildFighterBody(w, "user", 0, true);
    FighterBody opponent = buildFighterBody(w, "opponent", 11, false);
    FighterBody& striker = c.userSlaps ? user : opponent;
    FighterBody& struck = c.userSlaps ? opponent : user;

    struck.root->animator()->setInteger("handsontable", 0);
    striker.root->animator()->setInteger("idleforslap", 0);
    tw.frames(90);

    auto& probe = striker.slapHand->add<ContactProbe>();
    probe.slapper = striker.root->animator();
    probe.wantedTag = c.userSlaps ? "enemyhead" : "playerhead";

    striker.root->animator()->setInteger("slap", c.slap);
    struck.head->trigger()->enabled = true;
    for (int frame = 0; frame < 90 && !probe.at; ++frame) {
        tw.frames(1);
        if (probe.slapper->stateTime() >= 0.25f) striker.slapHand->trigger()->enabled = true;
    }
    ASSERT_TRUE(probe.at.has_value()) << "slap " << c.slap << " never reached the head";
    EXPECT_GE(*probe.at, 0.3f) << "slap " << c.slap;
    EXPECT_LE(*probe.at, 0.8f) << "slap " << c.slap;
}

std::vector<SlapCase> allSlaps() {
    std::vector<SlapCase> out;
    for (int i = 0; i < kSlapClips; ++i) {
        out.push_back({i, true});
        out.push_back({i, false});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EverySlap, SlapClipTest, ::testing::ValuesIn(allSlaps()),
                         [](const ::testing::TestParamInfo<SlapCase>& i) {
                             return std::string(i.param.userSlaps ? "user" : "opponent") + "Slap" +
                                    std::to_string(i.param.slap);
                         });

TEST(FighterController, HasAClipForEveryValueTheFightersSet) {
    auto c = fighterController();
    const std::pair<const char*, int> ranges[] = {{"slap", 6},         {"effect", 7},      {"cheers", 5},
                                                  {"death", 3},        {"beforgettingslap", 2},
                                                  {"handsontable", 1}, {"idleforslap", 1}, {"initialidle", 1}};
    for (auto [param, count] : ranges) {
        for (int v = 0; v < count; ++v) EXPECT_TRUE(c->clips.count({param, v})) << param << " " << v;
        EXPECT_EQ(c->defaults.at(param), std::string(param) == "initialidle" ? 0 : kParameterOff) << param;
    }
    auto menu = menuIdleController();
    for (int v = 0; v < kMenuIdles; ++v) EXPECT_TRUE(menu->clips.count({"idle", v})) << v;
}

}  // namespace
}  // namespace sd::content
