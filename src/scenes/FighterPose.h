// Whole-body poses for the humanoid rig, turned into animation keys.
//
// A pose names the hips, torso and head angles and where each hand should be, in the
// fighter's own frame (root at the floor, +z toward the other fighter, +x the fighter's
// right). Two-bone IK turns each hand target into upper-arm and forearm rotations, so a
// clip is written as a story of hand positions ("wind up beside the ear, sweep across the
// face") and the slapping hand really passes where the other head is.
#pragma once

#include "engine/Animator.h"
#include "engine/Math.h"

namespace sd::content {

// Skeleton measurements (scene units); shared by every humanoid so one controller fits all.
namespace rig {
constexpr float kHipsHeight = 0.20f;       // waist pivot above the root
constexpr float kTorsoOffset = 0.02f;      // torso pivot above the hips pivot
constexpr float kHeadHeight = 0.225f;      // head centre above the torso pivot
constexpr float kShoulderX = 0.105f;
constexpr float kShoulderY = 0.165f;       // above the torso pivot
constexpr float kUpperArm = 0.18f;
constexpr float kForearm = 0.17f;
constexpr float kHandCentre = 0.03f;       // from the wrist
constexpr float kHeadTriggerSize = 0.15f;
constexpr float kHandTriggerSize = 0.07f;
}  // namespace rig

// Bone names every humanoid carries.
namespace bone {
constexpr const char* kHips = "hips";
constexpr const char* kTorso = "torso";
constexpr const char* kHead = "head";
constexpr const char* kUpperArmR = "upperArmR";
constexpr const char* kForearmR = "forearmR";
constexpr const char* kHandR = "handR";
constexpr const char* kUpperArmL = "upperArmL";
constexpr const char* kForearmL = "forearmL";
constexpr const char* kHandL = "handL";
}  // namespace bone

struct BodyPose {
    Vec3 hipsShift{};  // added to the hips' rest place
    Vec3 hips{};       // Euler degrees; +x leans forward
    Vec3 torso{};      // -y turns the right shoulder forward
    Vec3 head{};
    Vec3 handR{0.14f, 0.06f, 0.03f};
    Vec3 handL{-0.14f, 0.06f, 0.03f};
    Vec3 wristR{};
    Vec3 wristL{};
};

// Appends keys for every rig bone at `time` (tracks are created on first use).
void addPoseKey(Clip& clip, float time, const BodyPose& pose);

// Where the right hand's centre ends up for a pose, in the fighter's frame (for checks).
Vec3 solvedHandR(const BodyPose& pose);

}  // namespace sd::content
