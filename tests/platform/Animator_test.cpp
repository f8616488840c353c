/*
 * Checks how an Animator chooses its state from integer parameters and plays that state's clip on
 * a bone. The tests hang one shared controller on a small scene tree, set parameters, step the
 * world and then read the state or the bone's rotation.
 */
#include "platform/Animator.h"

#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

std::shared_ptr<AnimatorController> controller() {
    auto c = std::make_shared<AnimatorController>();
    // Ten means off, so with these defaults initialidle, at 0, is the one state a new fighter can
    // start in.
    c->defaults = {{"slap", 10}, {"idleforslap", 10}, {"initialidle", 0}};
    c->blendSeconds = 0.0f;
    auto clip = [](const char* name, float angle) {
        Clip k;
        k.name = name;
        k.duration = 1.0f;
        // The track finds its bone by name, so a test that looks at rotation needs a child called
        // "arm".
        k.tracks.push_back({"arm", false, true, {Keyframe::euler(0.0f, {}), Keyframe::euler(1.0f, {angle, 0, 0})}});
        return k;
    };
    c->clips[{"slap", 2}] = clip("slap2", 90);
    c->clips[{"idleforslap", 0}] = clip("idle", 10);
    c->clips[{"initialidle", 0}] = clip("first", 0);
    return c;
}

TEST(AnimatorTest, StateIsTheLatestParameterHoldingAValueOtherThanTen) {
    test::TestWorld tw;
    SceneObject& root = tw.world.create("fighter");
    tw.world.create("arm", &root);
    Animator& a = root.addAnimator(controller());
    tw.frames(1);
    EXPECT_EQ(a.stateParameter(), "initialidle");

    a.setInteger("idleforslap", 0);
    a.setInteger("slap", 2);
    tw.frames(1);
    EXPECT_EQ(a.stateParameter(), "slap");
    EXPECT_EQ(a.stateValue(), 2);

    // Switching the state off falls back to the one set before it.
    a.setInteger("slap", 10);
    tw.frames(1);
    EXPECT_EQ(a.stateParameter(), "idleforslap");
}

TEST(AnimatorTest, EnteringAStateRestartsItsClipAndMovesBones) {
    test::TestWorld tw;
    SceneObject& root = tw.world.create("fighter");
    SceneObject& arm = tw.world.create("arm", &root);
    Animator& a = root.addAnimator(controller());
    a.setInteger("slap", 2);
    tw.advance(0.5f);
    // Half of a one-second turn to 90 degrees is about 45; the wide bounds leave room for easing
    // and frame steps.
    float mid = angleBetween(arm.localRotation, Quat{});
    EXPECT_GT(mid, 20.0f);
    EXPECT_LT(mid, 70.0f);
    tw.advance(1.0f);
    EXPECT_NEAR(angleBetween(arm.localRotation, Quat::euler(90, 0, 0)), 0.0f, 0.5f) << "one-shot holds";
    a.setInteger("slap", 2);  // same value again: a new slap
    tw.frames(1);
    EXPECT_LT(a.stateTime(), 0.02f);
    tw.world.setTimeScale(0.0f);
    tw.advance(1.0f);
    EXPECT_LT(a.stateTime(), 0.02f) << "animation counts scaled time";
}

}  // namespace
}  // namespace sd
