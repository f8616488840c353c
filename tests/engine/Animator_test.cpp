/*
 * Drives animators on small rigs and checks which integer parameter becomes the state, and how
 * that state's clip moves the bones. Clips are keyed by parameter name and value, and their tracks
 * find bones by object name, so the tests build a root with children named after the tracks, set
 * integers, let the world run and read the children's local poses. A controller is shared data,
 * while state, time and rest pose belong to the animator, which the tests with two rigs and with
 * threads depend on.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// Builds a fresh controller on each call, so a test may change it before an animator is added. A
// value of 10 means off: slap and idleforslap start there, while initialidle starts at 0 and is
// therefore the state until something else is set. With no blend time a new state's pose shows at
// once, unmixed with the last one.
std::shared_ptr<AnimatorController> controller() {
    auto c = std::make_shared<AnimatorController>();
    c->defaults = {{"slap", 10}, {"idleforslap", 10}, {"initialidle", 0}};
    c->blendSeconds = 0.0f;
    // Each clip turns the arm about x from 0 to the given angle in one second, so the arm's angle
    // tells which clip plays and how far along it is.
    auto clip = [](const char* name, float angle) {
        Clip k;
        k.name = name;
        k.duration = 1.0f;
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

    // Both parameters now hold something other than 10, so the order of the calls decides: slap
    // was set last and wins. Setting it back to 10 below leaves idleforslap, still at 0, ahead of
    // the older initialidle.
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
    // Halfway through a one-second turn to 90 degrees the arm should be near 45. The wide bounds
    // leave room for easing and for frame steps.
    tw.advance(0.5f);
    float mid = angleBetween(arm.localRotation, Quat{});
    EXPECT_GT(mid, 20.0f);
    EXPECT_LT(mid, 70.0f);
    // 1.5 seconds in all, past the clip's end at 1 second, so the arm must stay at the last key
    // and not wrap round to 0.
    tw.advance(1.0f);
    EXPECT_NEAR(angleBetween(arm.localRotation, Quat::euler(90, 0, 0)), 0.0f, 0.5f) << "one-shot holds";
    a.setInteger("slap", 2);  // same value again: a new slap
    tw.frames(1);
    // One frame after the restart the time is close to zero; had the equal value been ignored, it
    // would stand at about 1.5 seconds.
    EXPECT_LT(a.stateTime(), 0.02f);
    tw.world.setTimeScale(0.0f);
    tw.advance(1.0f);
    EXPECT_LT(a.stateTime(), 0.02f) << "animation counts scaled time";
}

// Two fighters on one controller: each keeps its own state, its own bones and rest pose.
TEST(AnimatorTest, AnimatorsSharingAControllerKeepTheirOwnState) {
    test::TestWorld tw;
    auto shared = controller();
    SceneObject& a = tw.world.create("a");
    SceneObject& armA = tw.world.create("arm", &a);
    SceneObject& b = tw.world.create("b");
    SceneObject& armB = tw.world.create("arm", &b);
    // Only this arm is moved from the origin, so a rest pose kept with the shared controller would
    // show up as a wrong position here.
    armB.localPosition = {0, 2, 0};
    Animator& animA = a.addAnimator(shared);
    Animator& animB = b.addAnimator(shared);
    animA.setInteger("slap", 2);
    tw.advance(1.5f);
    EXPECT_EQ(animA.stateParameter(), "slap");
    EXPECT_EQ(animB.stateParameter(), "initialidle");
    EXPECT_NEAR(angleBetween(armA.localRotation, Quat::euler(90, 0, 0)), 0.0f, 0.5f);
    EXPECT_NEAR(angleBetween(armB.localRotation, Quat{}), 0.0f, 0.5f);
    EXPECT_EQ(armB.localPosition, (Vec3{0, 2, 0})) << "each rig keeps its own rest place";
}

// A controller is indexed when first bound; a copy edited afterwards must be indexed anew,
// not read through the original's index.
TEST(AnimatorTest, AnEditedCopyOfABoundControllerPlaysItsOwnClips) {
    test::TestWorld tw;
    auto original = controller();
    SceneObject& first = tw.world.create("first");
    tw.world.create("arm", &first);
    // Binding the original comes before the copy is made, so the copy is taken from a controller
    // that has already been indexed.
    first.addAnimator(original);

    auto copy = std::make_shared<AnimatorController>(*original);
    Clip& slap = copy->clips[{"slap", 2}];
    // The copy's slap ends at 45 degrees instead of 90 and gains a leg track. Playing through the
    // original's index would turn the arm too far or leave the leg still.
    slap.tracks.front().keys.back() = Keyframe::euler(1.0f, {45, 0, 0});
    slap.tracks.push_back({"leg", false, true, {Keyframe::euler(0.0f, {}), Keyframe::euler(1.0f, {0, 0, 30})}});
    SceneObject& second = tw.world.create("second");
    SceneObject& arm = tw.world.create("arm", &second);
    SceneObject& leg = tw.world.create("leg", &second);
    second.addAnimator(copy).setInteger("slap", 2);
    tw.advance(1.5f);
    EXPECT_NEAR(angleBetween(arm.localRotation, Quat::euler(45, 0, 0)), 0.0f, 0.5f);
    EXPECT_NEAR(angleBetween(leg.localRotation, Quat::euler(0, 0, 30)), 0.0f, 0.5f);
}

// What scene data can get wrong must not crash or read out of bounds: a bone the rig lacks,
// a track without keys, keys out of order, a parameter no clip is keyed on.
TEST(AnimatorTest, FaultyClipsAndUnknownParametersPlayWhatTheyCan) {
    test::TestWorld tw;
    auto c = std::make_shared<AnimatorController>();
    c->defaults = {{"pose", 10}};
    c->blendSeconds = 0.0f;
    Clip& pose = c->clips[{"pose", 1}];
    pose.duration = 1.0f;
    // No object in this rig is called ghost, so the track has nothing to move and the tracks after
    // it must still play.
    pose.tracks.push_back({"ghost", false, true, {Keyframe::euler(0.0f, {0, 90, 0})}});
    pose.tracks.push_back({"arm", true, true, {}});
    // The keys are given at 1, 0 and 0.5 seconds. Their largest angle is 60 degrees, so the bound
    // of 60.5 in the loop below catches a sample that runs beyond the keys.
    pose.tracks.push_back({"leg", false, true,
                           {Keyframe::euler(1.0f, {0, 0, 40}), Keyframe::euler(0.0f, {0, 0, 20}),
                            Keyframe::euler(0.5f, {0, 0, 60})}});
    // A single key at 0.3 seconds has no neighbour to blend with: its 20 degrees must hold both
    // before and after that time.
    pose.tracks.push_back({"head", false, true, {Keyframe::euler(0.3f, {20, 0, 0})}});
    SceneObject& root = tw.world.create("root");
    SceneObject& arm = tw.world.create("arm", &root);
    arm.localPosition = {1, 0, 0};
    SceneObject& leg = tw.world.create("leg", &root);
    SceneObject& head = tw.world.create("head", &root);
    Animator& a = root.addAnimator(c);
    a.setInteger("pose", 1);
    // The pose is checked after each frame, not just at the end, because a bad sample could last
    // only for a moment around a key.
    for (int i = 0; i < 90; ++i) {
        tw.frames(1);
        ASSERT_EQ(arm.localPosition, (Vec3{1, 0, 0})) << "a track without keys leaves its bone at rest";
        ASSERT_NEAR(angleBetween(head.localRotation, Quat::euler(20, 0, 0)), 0.0f, 0.01f) << "one key holds";
        ASSERT_LE(angleBetween(leg.localRotation, Quat{}), 60.5f);
    }

    // The controller has neither a default nor a clip for this name, yet it becomes the state and
    // keeps its value. Pose still holds 1 underneath, so it takes over again once wave is set to
    // 10.
    a.setInteger("wave", 3);
    tw.frames(1);
    EXPECT_EQ(a.stateParameter(), "wave");
    EXPECT_EQ(a.getInteger("wave"), 3);
    EXPECT_NEAR(angleBetween(head.localRotation, Quat{}), 0.0f, 0.01f) << "no clip: the rest pose";
    a.setInteger("wave", 10);
    tw.frames(1);
    EXPECT_EQ(a.stateParameter(), "pose");
}

TEST(AnimatorTest, EnteringAStateCrossFadesFromThePoseItLeaves) {
    test::TestWorld tw;
    auto c = controller();
    c->blendSeconds = 0.2f;
    SceneObject& root = tw.world.create("fighter");
    SceneObject& arm = tw.world.create("arm", &root);
    Animator& a = root.addAnimator(c);
    a.setInteger("slap", 2);
    tw.advance(1.5f);  // holds 90 degrees
    a.setInteger("slap", 10);
    a.setInteger("initialidle", 0);  // its clip starts at 0 degrees
    // Half of the 0.2 second blend: midway between the 90 degrees being left and the 0 being
    // entered is about 45.
    tw.advance(0.1f);
    const float halfway = angleBetween(arm.localRotation, Quat{});
    EXPECT_GT(halfway, 30.0f);
    EXPECT_LT(halfway, 60.0f);
    // 0.25 seconds since the change, so the blend is over and nothing of the slap may remain.
    tw.advance(0.15f);
    EXPECT_LT(angleBetween(arm.localRotation, Quat{}), 1.0f);
}

TEST(AnimatorTest, TracksWithTheSameKeysMoveTheirBonesAlike) {
    // Tracks of one clip with the same key times and rotations are sampled once: every bone
    // of them must still move, the first one's bone missing or not, and a track that only
    // looks alike must not borrow a sample.
    test::TestWorld tw;
    auto c = std::make_shared<AnimatorController>();
    c->defaults = {{"wave", 10}};
    c->blendSeconds = 0.0f;
    Clip& wave = c->clips[{"wave", 1}];
    wave.duration = 1.0f;
    wave.loop = true;
    const std::vector<Keyframe> keys = {Keyframe::euler(0.0f, {0, 0, 10}), Keyframe::euler(0.5f, {0, 0, 80}),
                                        Keyframe::euler(1.0f, {0, 0, 10})};
    // Same times and rotations as the plain keys, but with a height equal to the key's time: the
    // rotation may be shared, the position may not.
    std::vector<Keyframe> lifted = keys;
    for (Keyframe& k : lifted) k.position = {0, k.time, 0};
    std::vector<Keyframe> later = keys;
    // The same rotations with the middle key moved from 0.5 to 0.75 seconds, so a comparison of
    // rotations alone would wrongly match this track.
    later[1].time = 0.75f;
    // The boneless track goes first on purpose: a sample taken only when the first track has a
    // bone would leave left and right unmoved.
    wave.tracks.push_back({"ghost", false, true, keys});
    wave.tracks.push_back({"left", false, true, keys});
    wave.tracks.push_back({"right", true, true, lifted});
    wave.tracks.push_back({"late", false, true, later});
    SceneObject& root = tw.world.create("root");
    SceneObject& left = tw.world.create("left", &root);
    SceneObject& right = tw.world.create("right", &root);
    SceneObject& late = tw.world.create("late", &root);
    root.addAnimator(c).setInteger("wave", 1);
    tw.frames(1);
    tw.advance(0.25f);
    EXPECT_GT(angleBetween(left.localRotation, Quat::euler(0, 0, 10)), 20.0f) << "the first track's bone is missing";
    // Compared byte for byte, not within a tolerance, since both bones should receive the one
    // shared sample.
    EXPECT_EQ(std::memcmp(&left.localRotation, &right.localRotation, sizeof(Quat)), 0);
    // The height climbs from 0 to 0.5 over the first half second; midway along, the product gives
    // 0.25.
    EXPECT_NEAR(right.localPosition.y, 0.5f * 0.5f * 0.5f * 2.0f, 0.02f) << "its own positions, eased";
    EXPECT_GT(angleBetween(left.localRotation, late.localRotation), 5.0f) << "other key times, another sample";
}

// The scenes' controllers are shared by every world in the process, and worlds on other
// threads (the balance lab's) bind them first at the same moment.
TEST(AnimatorTest, WorldsOnThreadsBindOneNewControllerAtOnce) {
    constexpr int kThreads = 6;
    // A new controller per round, because only its first binding builds the index; repeating it
    // gives the threads many chances to collide.
    for (int round = 0; round < 40; ++round) {
        const std::shared_ptr<const AnimatorController> shared = controller();
        // Holds the threads until all six have arrived, so that their animators are constructed as
        // nearly together as possible.
        std::latch go(kThreads);
        // Sized before the threads start and never resized; each thread writes only its own
        // element, so no lock is needed.
        std::vector<int> slaps(kThreads), idles(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                go.arrive_and_wait();
                Animator a(shared);
                a.setInteger("slap", 2);
                slaps[t] = a.getInteger("slap");
                idles[t] = a.getInteger("initialidle");
            });
        // Joining first makes the results readable here, and means that a failing ASSERT, which
        // returns from the test, leaves no running thread behind.
        for (std::thread& t : threads) t.join();
        for (int t = 0; t < kThreads; ++t) {
            ASSERT_EQ(slaps[t], 2) << "round " << round;
            ASSERT_EQ(idles[t], 0) << "round " << round << ": the controller's own start";
        }
    }
}

}  // namespace
}  // namespace sd
