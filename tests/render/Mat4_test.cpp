// The left-handed world reaches GL's right-handed clip space the right way round.
#include <gtest/gtest.h>

#include "render/Mat4.h"

using namespace sd;
using namespace sd::render;

namespace {
Vec3 toClip(Vec3 world, Vec3 camPos, Quat camRot) {
    Mat4 vp = Mat4::perspective(60.0f, 0.5625f, 0.1f, 50.0f) * viewMatrix(camPos, camRot);
    return vp.transformPoint({world.x, world.y, -world.z});
}
}  // namespace

TEST(Mat4, WorldRightIsScreenRightAndForwardIsInFront) {
    Vec3 c = toClip({1, 0.5f, 5}, {}, Quat::identity());
    EXPECT_GT(c.x, 0.0f);
    EXPECT_GT(c.y, 0.0f);
    EXPECT_GT(c.z, -1.0f);
    EXPECT_LT(c.z, 1.0f);
    // Behind the camera: outside the depth range.
    Vec3 behind = toClip({0, 0, -5}, {}, Quat::identity());
    EXPECT_FALSE(behind.z > -1.0f && behind.z < 1.0f);
}

TEST(Mat4, TurnedCameraSeesWhatItFaces) {
    // Turned 180 degrees about y, the camera looks along world -z; world -x is then on its right.
    Quat back = Quat::euler(0, 180, 0);
    Vec3 c = toClip({-1, 0, -5}, {0, 0, 0}, back);
    EXPECT_GT(c.x, 0.0f);
    EXPECT_LT(std::fabs(c.z), 1.0f);
    // Pitched down 30 degrees (positive x rotation), a point straight ahead drops into the upper half.
    Vec3 d = toClip({0, 0, 5}, {}, Quat::euler(30, 0, 0));
    EXPECT_GT(d.y, 0.0f);
}

TEST(Mat4, ObjectRotationKeepsHandedness) {
    // A child offset along the object's own +x after a 90 degree turn about y lies along world -z
    // (left-handed: +x turns toward -z); the GL matrix must agree with the runtime's rotation.
    Quat q = Quat::euler(0, 90, 0);
    Mat4 m = worldMatrix({1, 2, 3}, q, {2, 2, 2});
    Vec3 expectWorld = Vec3{1, 2, 3} + (q * Vec3{1, 0, 0}) * 2.0f;
    Vec3 gl = m.transformPoint({1, 0, 0});  // mesh space is GL space: +x is +x
    EXPECT_NEAR(gl.x, expectWorld.x, 1e-4f);
    EXPECT_NEAR(gl.y, expectWorld.y, 1e-4f);
    EXPECT_NEAR(gl.z, -expectWorld.z, 1e-4f);
}
