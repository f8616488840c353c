// The referee's clap ticks: 2 s after its onBegin, then every 10 s of game time, showing a
// clap only once play has begun, each clap undone 3 s later.
#include "rules/stage/Refree.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/TestWorld.h"

namespace sd {
namespace {

class RefreeTest : public ::testing::Test {
protected:
    RefreeTest() {
        auto controller = std::make_shared<AnimatorController>();
        controller->defaults = {{"toss", 10}, {"clap", 10}, {"idle", 1}};
        World& w = tw.world;
        w.openBuildScope();
        SceneObject& o = w.create("refree");
        o.addAnimator(controller);
        r = &o.add<Refree>();
        w.closeBuildScope();
        tw.frames(1);  // onBegin: the ticks start counting here
    }
    int clap() const { return r->object().animator()->getInteger("clap"); }
    int idle() const { return r->object().animator()->getInteger("idle"); }
    // Advances to `seconds` of game time after the referee's onBegin.
    void at(double seconds) {
        while (tw.world.time().time - begun < seconds) tw.frames(1);
    }

    test::TestWorld tw;
    Refree* r = nullptr;
    double begun = tw.world.time().time;
};

TEST_F(RefreeTest, NoClapBeforePlayAlthoughTheTicksRun) {
    r->object().animator()->setInteger("toss", 1);
    at(2.1);
    at(12.1);
    EXPECT_EQ(clap(), 10);
    EXPECT_EQ(idle(), 1);
    EXPECT_EQ(r->object().animator()->getInteger("toss"), 1);
}

TEST_F(RefreeTest, ClapsAtTheTicksAfterPlay) {
    at(5.0);
    r->playAnimations = true;  // the play button
    at(11.95);
    EXPECT_EQ(clap(), 10) << "the first clap waits for the next tick";
    at(12.05);
    EXPECT_EQ(clap(), 1);
    EXPECT_EQ(idle(), 10);
    at(14.95);
    EXPECT_EQ(clap(), 1);
    at(15.05);
    EXPECT_EQ(clap(), 10);
    EXPECT_EQ(idle(), 1);
    at(21.95);
    EXPECT_EQ(clap(), 10);
    at(22.05);
    EXPECT_EQ(clap(), 1);
}

TEST_F(RefreeTest, ZeroTimeScaleHoldsTheTicks) {
    r->playAnimations = true;
    at(1.5);
    tw.world.setTimeScale(0.0f);
    tw.advance(5.0f);
    EXPECT_EQ(clap(), 10);
    tw.world.setTimeScale(1.0f);
    at(2.05);
    EXPECT_EQ(clap(), 1);
}

}  // namespace
}  // namespace sd
