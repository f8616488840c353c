// The camera sway: arrival thresholds, the left arrival opening the user's turn, and a
// swing replaced mid-way.
#include "rules/stage/Cameramove.h"

#include <gtest/gtest.h>

#include "support/MatchFixture.h"

namespace sd::test {
namespace {

// The match scene with the camera shown and resting where the scene placed it.
Cameramove& restingCamera(MatchFixture& f) {
    f.match();
    // The camera object is switched on by hand, and the frame after it lets the component begin
    // before a test reads its poses.
    f.gp().mainCamera->setActive(true);
    f.tw.frames(1);
    return f.camera();
}

TEST(Cameramove, PosesAfterBegin) {
    MatchFixture f(Fighters::Rigged);
    Cameramove& c = restingCamera(f);
    EXPECT_FLOAT_EQ(c.speed, 2.0f);
    EXPECT_EQ(c.moveRight, (Vec3{-0.303f, 0.5156f, 0.5817f}));
    EXPECT_EQ(c.moveLeft, (Vec3{0.3037f, 0.5156f, 0.5817f}));
    // Rotations are compared by the angle between them, which leaves room for rounding in the
    // quaternions.
    EXPECT_NEAR(angleBetween(c.leftRotation, Quat::euler(16.659f, 215.0f, -0.9960001f)), 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(c.rightRotation, Quat::euler(16.659f, 156.669f, -0.9960001f)), 0.0f, 1e-3f);
    EXPECT_FALSE(c.ismoveLeft || c.ismoveRight);
}

TEST(Cameramove, SwingsStopAtTheirThresholdsAndOnlyTheLeftOpensTheTurn) {
    struct Case {
        bool left;
        // The right swing stops within 0.01 of its pose, the left one already within 0.05.
        float threshold;
    } cases[] = {{false, 0.01f}, {true, 0.05f}};
    for (const Case& c : cases) {
        MatchFixture f(Fighters::Rigged);
        Cameramove& cam = restingCamera(f);
        SceneObject& o = cam.object();
        const Vec3 pose = c.left ? cam.moveLeft : cam.moveRight;
        const Quat target = c.left ? cam.leftRotation : cam.rightRotation;
        // Start distance and angle are kept so that the shares left at rest can be compared
        // afterwards.
        const float startDistance = distance(o.position(), pose);
        const float startAngle = angleBetween(o.localRotation, target);
        if (c.left)
            cam.onmoveLeft();
        else
            cam.onmoveRight();
        float previous = distance(o.position(), pose);
        int frames = 0;
        // previous holds the distance before the latest frame, so after the loop it tells where
        // the camera was just before it stopped. The limit of 1000 frames ends the loop if a swing
        // never arrives.
        while ((cam.ismoveLeft || cam.ismoveRight) && frames < 1000) {
            previous = distance(o.position(), pose);
            // The player must not be ready during either swing; only arriving on the left changes
            // that.
            EXPECT_FALSE(f.gp().playerReady);
            f.tw.frames(1);
            ++frames;
        }
        const float rest = distance(o.position(), pose);
        // Together with the next check this pins the stop to the first frame inside the threshold:
        // rest is within it and previous was not.
        EXPECT_LE(rest, c.threshold) << "left " << c.left;
        EXPECT_GT(previous, c.threshold) << "stops on the first frame within the threshold";
        EXPECT_GT(rest, 0.0f) << "the swing is not completed";
        EXPECT_EQ(f.gp().playerReady, c.left);
        EXPECT_EQ(widgets::isShown(f.hud().stamnabarPnael), c.left);
        // Rotation eases by the same fraction as position, and is left short with it.
        EXPECT_NEAR(angleBetween(o.localRotation, target) / startAngle, rest / startDistance, 0.01f);
        // Resting: nothing moves any more.
        const Vec3 at = o.position();
        f.tw.frames(30);
        EXPECT_EQ(o.position(), at);
    }
}

TEST(Cameramove, EachFrameCoversTheFractionOfTheRemainingWay) {
    MatchFixture f(Fighters::Rigged);
    Cameramove& cam = restingCamera(f);
    SceneObject& o = cam.object();
    cam.onmoveRight();
    const Vec3 from = o.position();
    f.tw.frames(1);
    // Speed 2 at 1/60 s covers 2/60, one thirtieth of the remaining way, in a frame.
    const Vec3 want = from + (cam.moveRight - from) * (2.0f / 60.0f);
    EXPECT_NEAR(distance(o.position(), want), 0.0f, 1e-5f);
    // A frame of half a second or more lands on the pose at once.
    f.world.frame(0.5f);
    // At 0.5 s the fraction is 2 * 0.5 = 1, so nothing of the way is left and the swing ends.
    EXPECT_NEAR(distance(o.position(), cam.moveRight), 0.0f, 1e-5f);
    EXPECT_FALSE(cam.ismoveRight);
}

TEST(Cameramove, ALeftCommandReplacesARightSwingFromWhereTheCameraIs) {
    MatchFixture f(Fighters::Rigged);
    Cameramove& cam = restingCamera(f);
    SceneObject& o = cam.object();
    cam.onmoveRight();
    // After 15 frames about (29/30)^15, or 60 percent, of the way is left, so the right swing is
    // surely still running.
    f.tw.frames(15);
    ASSERT_TRUE(cam.ismoveRight);
    const Vec3 midway = o.position();
    cam.onmoveLeft();
    EXPECT_FALSE(cam.ismoveRight);
    f.tw.frames(1);
    // The step is measured from the midway point, so the new swing neither jumps nor restarts from
    // the resting place.
    const Vec3 want = midway + (cam.moveLeft - midway) * (2.0f / 60.0f);
    EXPECT_NEAR(distance(o.position(), want), 0.0f, 1e-5f);
    ASSERT_TRUE(f.runUntil([&] { return !cam.ismoveLeft; }, 10.0));
    EXPECT_LE(distance(o.position(), cam.moveLeft), 0.05f);
    EXPECT_TRUE(f.gp().playerReady);
}

TEST(Cameramove, ALeftSwingThatStartsWithinTheThresholdStillOpensTheTurn) {
    MatchFixture f(Fighters::Rigged);
    Cameramove& cam = restingCamera(f);
    // 0.03 is inside the left threshold of 0.05, so the swing has arrived before it moves. The
    // turn must still open, or the player could never slap.
    cam.object().setPosition(cam.moveLeft + Vec3{0.03f, 0.0f, 0.0f});
    cam.onmoveLeft();
    f.tw.frames(1);
    EXPECT_FALSE(cam.ismoveLeft);
    EXPECT_TRUE(f.gp().playerReady);
    EXPECT_TRUE(widgets::isShown(f.hud().stamnabarPnael));
}

TEST(Cameramove, StandsStillWhileTimeIsFrozen) {
    MatchFixture f(Fighters::Rigged);
    Cameramove& cam = restingCamera(f);
    cam.onmoveLeft();
    f.tw.frames(5);
    f.world.setTimeScale(0.0f);
    const Vec3 at = cam.object().position();
    f.tw.frames(60);
    // Exact equality is right here: at time scale 0 the camera must not move at all.
    EXPECT_EQ(cam.object().position(), at);
    f.world.setTimeScale(1.0f);
    // The swing was held, not cancelled, so it goes on without a new command.
    f.tw.frames(1);
    EXPECT_NE(cam.object().position(), at);
}

}  // namespace
}  // namespace sd::test
