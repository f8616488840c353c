/*
 * Turns a body pose into one key per bone, all at the same time. Hand targets arrive in the
 * fighter's frame, so each is carried into the torso's frame and solved there as a two-bone arm,
 * whose rotations are stored beside the pose's own hips, torso, head and wrist angles. solvedHandR
 * runs the chain back outward, which shows where an unreachable target really lands.
 */
#include "scenes/FighterPose.h"

#include <algorithm>
#include <cmath>

namespace sd::content {

namespace {

// Solves first for a component that cannot be small, so the divisions by s stay well conditioned
// even near half turns. The axes must be unit length, perpendicular and right-handed.
Quat fromBasis(Vec3 x, Vec3 y, Vec3 z) {
    // Columns x, y, z of a rotation matrix.
    float m00 = x.x, m01 = y.x, m02 = z.x;
    float m10 = x.y, m11 = y.y, m12 = z.y;
    float m20 = x.z, m21 = y.z, m22 = z.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q.normalized();
}

struct ArmSolution {
    Quat upper;
    Quat fore;  // relative to the upper arm
};

// Two-bone IK in the torso frame: the elbow bends toward `pole`.
ArmSolution solveArm(Vec3 shoulder, Vec3 target, Vec3 pole) {
    const float a = rig::kUpperArm;
    const float b = rig::kForearm + rig::kHandCentre;
    Vec3 d = target - shoulder;
    // Full reach is 0.18 + 0.20 = 0.38; stopping 1e-4 short leaves a slight elbow bend, so u and f
    // still define a hinge axis. The 0.06 floor avoids a zero divisor and exceeds 0.02, the least
    // distance the two lengths can span.
    float dist = std::clamp(length(d), 0.06f, a + b - 1e-4f);
    Vec3 dn = normalize(d);
    if (length(dn) < 0.5f) dn = {0.0f, -1.0f, 0.0f};
    Vec3 perp = pole - dn * dot(pole, dn);
    if (length(perp) < 1e-4f) perp = Vec3{0.0f, 0.0f, -1.0f} - dn * dn.z;
    perp = normalize(perp);
    // Law of cosines at the shoulder: a target 0.28 away gives (0.0324 + 0.0784 - 0.04) / 0.1008 =
    // 0.70, so the upper arm swings about 45 degrees off the target line.
    float cosA = std::clamp((a * a + dist * dist - b * b) / (2.0f * a * dist), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    Vec3 u = dn * cosA + perp * sinA;
    Vec3 elbow = shoulder + u * a;
    Vec3 f = normalize(shoulder + dn * dist - elbow);
    Vec3 n = cross(u, f);
    if (length(n) < 1e-4f) n = cross(dn, perp);
    n = normalize(n);
    // Bones hang along local -y, hence the negated directions. Both share the hinge n as x, so the
    // relative forearm rotation is a pure bend about x.
    Quat upper = fromBasis(n, -u, cross(n, -u));
    Quat foreInTorso = fromBasis(n, -f, cross(n, -f));
    return {upper, upper.conjugate() * foreInTorso};
}

// Undoes hips, then torso; solvedHandR applies the same steps in reverse, so the two must change
// together.
Vec3 toTorso(const BodyPose& p, Vec3 rootPoint) {
    Vec3 hipsPlace = Vec3{0.0f, rig::kHipsHeight, 0.0f} + p.hipsShift;
    Vec3 inHips = Quat::euler(p.hips).conjugate() * (rootPoint - hipsPlace);
    return Quat::euler(p.torso).conjugate() * (inHips - Vec3{0.0f, rig::kTorsoOffset, 0.0f});
}

// `position` counts only when the track is created. A later push_back can invalidate the returned
// reference, so use it at once.
Track& track(Clip& clip, const char* name, bool position) {
    for (Track& t : clip.tracks)
        if (t.bone == name) return t;
    clip.tracks.push_back(Track{name, position, true, {}});
    return clip.tracks.back();
}

void key(Clip& clip, const char* name, float time, Vec3 euler, Vec3 position = {}, bool animatesPosition = false) {
    track(clip, name, animatesPosition).keys.push_back(Keyframe::euler(time, euler, position));
}

const Vec3 kShoulderR{rig::kShoulderX, rig::kShoulderY, 0.0f};
const Vec3 kShoulderL{-rig::kShoulderX, rig::kShoulderY, 0.0f};
const Vec3 kPoleR{0.7f, -0.5f, -0.5f};
const Vec3 kPoleL{-0.7f, -0.5f, -0.5f};

}  // namespace

void addPoseKey(Clip& clip, float time, const BodyPose& p) {
    key(clip, bone::kHips, time, p.hips, Vec3{0.0f, rig::kHipsHeight, 0.0f} + p.hipsShift, true);
    key(clip, bone::kTorso, time, p.torso);
    key(clip, bone::kHead, time, p.head);
    ArmSolution r = solveArm(kShoulderR, toTorso(p, p.handR), kPoleR);
    ArmSolution l = solveArm(kShoulderL, toTorso(p, p.handL), kPoleL);
    key(clip, bone::kUpperArmR, time, r.upper.eulerAngles());
    key(clip, bone::kForearmR, time, r.fore.eulerAngles());
    key(clip, bone::kHandR, time, p.wristR);
    key(clip, bone::kUpperArmL, time, l.upper.eulerAngles());
    key(clip, bone::kForearmL, time, l.fore.eulerAngles());
    key(clip, bone::kHandL, time, p.wristL);
}

Vec3 solvedHandR(const BodyPose& p) {
    ArmSolution r = solveArm(kShoulderR, toTorso(p, p.handR), kPoleR);
    Vec3 wrist = kShoulderR + r.upper * Vec3{0.0f, -rig::kUpperArm, 0.0f} +
                 (r.upper * r.fore) * Vec3{0.0f, -rig::kForearm, 0.0f};
    Vec3 hand = wrist + (r.upper * r.fore) * Vec3{0.0f, -rig::kHandCentre, 0.0f};
    Vec3 inHips = Quat::euler(p.torso) * hand + Vec3{0.0f, rig::kTorsoOffset, 0.0f};
    return Quat::euler(p.hips) * inHips + Vec3{0.0f, rig::kHipsHeight, 0.0f} + p.hipsShift;
}

}  // namespace sd::content
