/*
 * Assembles a fighter from simple shapes hung on a joint hierarchy: root, hips, torso, then head
 * and arms. buildRig places the joints from the same measurements the pose solver uses, then
 * passes the head to buildFace and the torso to buildArm, once per side. A character's look
 * changes shapes and colours but not joint positions, which is what lets one set of clips fit them
 * all. buildHitEffects comes after buildRig, since the effects are parented to the finished head.
 */
#include "scenes/FighterRig.h"

#include <utility>

#include "scenes/FighterPose.h"
#include "engine/World.h"

namespace sd::content {

namespace {

// `at` is relative to the parent's origin and `size` is the full extent, not a radius: the head
// passes r * 2 for its width.
SceneObject& part(World& w, SceneObject& parent, std::string name, Vec3 at, ShapeKind kind, Vec3 size,
                  Color color) {
    SceneObject& o = w.create(std::move(name), &parent);
    o.localPosition = at;
    Shape s;
    s.kind = kind;
    s.size = size;
    s.color = color;
    o.setShape(s);
    return o;
}

SceneObject& node(World& w, SceneObject& parent, std::string name, Vec3 at) {
    SceneObject& o = w.create(std::move(name), &parent);
    o.localPosition = at;
    return o;
}

// Scales the colour channels only and leaves the result opaque; k below 1 darkens, as for brows
// and ears, and above 1 lightens, as for the bald shine.
Color shade(unsigned hex, float k) {
    Color c = Color::rgb(hex);
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

// `r` is half the head's width. Depths are fractions of r, so the features stay on the surface
// when the head is scaled, while the eye spacing and most heights are fixed.
void buildFace(World& w, SceneObject& head, const CharacterLook& look, float r) {
    const Color white = Color::rgb(0xffffff);
    const Color dark = Color::rgb(0x1a1010);
    for (int side = -1; side <= 1; side += 2) {
        const char* s = side < 0 ? "L" : "R";
        float x = 0.024f * static_cast<float>(side);
        SceneObject& eye = part(w, head, std::string("eye") + s, {x, 0.012f, r * 0.86f}, ShapeKind::Sphere,
                                {0.026f, 0.03f, 0.016f}, white);
        // The pupil is a child of the eye and must poke through it: its front reaches 0.007 +
        // 0.004 = 0.011, past the eye's own 0.008.
        part(w, eye, std::string("pupil") + s, {0.0f, 0.0f, 0.007f}, ShapeKind::Sphere, {0.013f, 0.015f, 0.008f},
             Color::rgb(look.eyes));
        SceneObject& brow = part(w, head, std::string("brow") + s, {x, 0.034f, r * 0.88f}, ShapeKind::Box,
                                 {0.03f, 0.007f, 0.008f}, shade(look.hair, 0.8f));
        // The sign follows the side, so the two brows tilt as mirror images.
        brow.localRotation = Quat::euler(0.0f, 0.0f, -12.0f * static_cast<float>(side));
        part(w, head, std::string("ear") + s, {static_cast<float>(side) * r * 0.98f, 0.0f, 0.0f}, ShapeKind::Sphere,
             {0.018f, 0.03f, 0.022f}, shade(look.skin, 0.92f));
    }
    part(w, head, "nose", {0.0f, -0.004f, r * 0.98f}, ShapeKind::Sphere, {0.02f, 0.022f, 0.022f},
         shade(look.skin, 0.9f));
    part(w, head, "mouth", {0.0f, -0.03f, r * 0.88f}, ShapeKind::Box, {0.036f, 0.01f, 0.01f}, dark);
    const Color hair = Color::rgb(look.hair);
    switch (look.style) {
        case HairStyle::Short:
            // The cap is wider than the head but sits higher and further back, leaving the face
            // bare. With r = 0.065 its sides reach 0.0676 against the head's 0.065, while its
            // front stops at about 0.061.
            part(w, head, "hair", {0.0f, 0.02f, -0.006f}, ShapeKind::Sphere, {r * 2.08f, r * 1.5f, r * 2.06f}, hair);
            break;
        case HairStyle::Spiky:
            part(w, head, "hair", {0.0f, 0.016f, -0.008f}, ShapeKind::Sphere, {r * 2.04f, r * 1.5f, r * 2.04f}, hair);
            for (int i = 0; i < 5; ++i) {
                float x = -0.04f + 0.02f * static_cast<float>(i);
                SceneObject& spike = part(w, head, "spike" + std::to_string(i), {x, r * 0.95f, -0.005f},
                                          ShapeKind::Cone, {0.024f, 0.05f, 0.024f}, hair);
                // Fans the spikes outward: x runs from -0.04 to 0.04, so the tilt goes from +20
                // degrees through 0 to -20.
                spike.localRotation = Quat::euler(-10.0f, 0.0f, -x * 500.0f);
            }
            break;
        case HairStyle::Bald:
            part(w, head, "shine", {0.02f, r * 0.7f, 0.02f}, ShapeKind::Sphere, {0.02f, 0.01f, 0.02f},
                 shade(look.skin, 1.15f));
            break;
        case HairStyle::Long:
            part(w, head, "hair", {0.0f, 0.018f, -0.01f}, ShapeKind::Sphere, {r * 2.1f, r * 1.6f, r * 2.1f}, hair);
            part(w, head, "hairBack", {0.0f, -0.04f, -r * 0.7f}, ShapeKind::Box, {r * 1.9f, 0.1f, 0.03f}, hair);
            break;
    }
    if (look.beard)
        part(w, head, "beard", {0.0f, -0.045f, r * 0.55f}, ShapeKind::Sphere, {r * 1.5f, 0.05f, r * 0.9f},
             shade(look.hair, 0.9f));
}

// The joint names built here must equal the bone constants, because clip tracks refer to bones by
// name. Each joint hangs below its parent along -y, the axis solveArm assumes.
void buildArm(World& w, SceneObject& torso, const CharacterLook& look, bool right, RigParts& parts) {
    const float side = right ? 1.0f : -1.0f;
    const std::string s = right ? "R" : "L";
    const Color shirt = Color::rgb(look.shirt);
    const Color skin = Color::rgb(look.skin);
    Vec3 shoulderAt{side * rig::kShoulderX, rig::kShoulderY, 0.0f};
    // The ball belongs to the torso, not the upper arm, so it covers the joint without turning
    // with the arm.
    part(w, torso, "shoulder" + s, shoulderAt, ShapeKind::Sphere, {0.07f, 0.07f, 0.07f}, shirt);
    SceneObject& upper = node(w, torso, "upperArm" + s, shoulderAt);
    // Centred half a bone down so the capsule runs from joint to joint; the extra 0.03 of length
    // overlaps the shoulder and elbow and hides gaps when the arm bends.
    part(w, upper, "upperArm" + s + ".mesh", {0.0f, -rig::kUpperArm * 0.5f, 0.0f}, ShapeKind::Capsule,
         {0.056f, rig::kUpperArm + 0.03f, 0.056f}, shirt);
    SceneObject& fore = node(w, upper, "forearm" + s, {0.0f, -rig::kUpperArm, 0.0f});
    part(w, fore, "forearm" + s + ".mesh", {0.0f, -rig::kForearm * 0.5f, 0.0f}, ShapeKind::Capsule,
         {0.048f, rig::kForearm + 0.02f, 0.048f}, skin);
    // This joint is the wrist, so wrist angles pivot here and the visible hand sits kHandCentre
    // further down.
    SceneObject& hand = node(w, fore, "hand" + s, {0.0f, -rig::kForearm, 0.0f});
    part(w, hand, "hand" + s + ".mesh", {0.0f, -rig::kHandCentre, 0.0f}, ShapeKind::Sphere,
         {0.064f, 0.07f, 0.04f}, skin);
    part(w, hand, "thumb" + s, {side * -0.026f, -0.02f, 0.012f}, ShapeKind::Capsule, {0.018f, 0.035f, 0.018f},
         skin);
    (right ? parts.handR : parts.handL) = &hand;
}

}  // namespace

RigParts buildRig(World& w, const std::string& name, const CharacterLook& look, Vec3 position, float yawDegrees,
                  bool legs) {
    RigParts parts;
    SceneObject& root = w.create(name);
    root.localPosition = position;
    root.localRotation = Quat::euler(0.0f, yawDegrees, 0.0f);
    parts.root = &root;
    const Color pants = Color::rgb(look.pants);
    const float g = look.girth;

    if (legs) {
        for (int side = -1; side <= 1; side += 2) {
            const std::string s = side < 0 ? "L" : "R";
            float x = 0.047f * static_cast<float>(side) * g;
            // Legs hang from the root rather than the hips, so the feet stay planted when a clip
            // shifts or leans the hips.
            part(w, root, "leg" + s, {x, 0.105f, 0.0f}, ShapeKind::Capsule, {0.066f, 0.2f, 0.066f}, pants);
            part(w, root, "shoe" + s, {x, 0.015f, 0.02f}, ShapeKind::Box, {0.06f, 0.03f, 0.1f},
                 Color::rgb(0x202020));
        }
    }
    // The rest position matches what addPoseKey writes for a pose with no hipsShift, so an
    // unshifted clip leaves the hips in place.
    SceneObject& hips = node(w, root, bone::kHips, {0.0f, rig::kHipsHeight, 0.0f});
    part(w, hips, "pelvis", {0.0f, 0.0f, 0.0f}, ShapeKind::Box, {0.16f * g, 0.07f, 0.11f * g}, pants);
    SceneObject& torso = node(w, hips, bone::kTorso, {0.0f, rig::kTorsoOffset, 0.0f});
    part(w, torso, "torso.mesh", {0.0f, 0.09f, 0.0f}, ShapeKind::Capsule, {0.18f * g, 0.22f, 0.12f * g},
         Color::rgb(look.shirt));
    // The belly shows only on heavy builds. At g = 1.2 it reaches 0.108 forward, while the torso
    // capsule ends at 0.072.
    if (g > 1.15f)
        part(w, torso, "belly", {0.0f, 0.05f, 0.03f * g}, ShapeKind::Sphere, {0.16f * g, 0.14f, 0.12f * g},
             Color::rgb(look.shirt));
    part(w, torso, "neck", {0.0f, 0.19f, 0.0f}, ShapeKind::Cylinder, {0.05f, 0.05f, 0.05f}, Color::rgb(look.skin));

    // headScale alters the head's shape and face, not its joint height, so the head's centre stays
    // where the slap clips expect it.
    const float r = 0.065f * look.headScale;
    SceneObject& head = part(w, torso, bone::kHead, {0.0f, rig::kHeadHeight, 0.0f}, ShapeKind::Sphere,
                             {r * 2.0f, r * 2.1f, r * 2.0f}, Color::rgb(look.skin));
    parts.head = &head;
    buildFace(w, head, look, r);
    buildArm(w, torso, look, true, parts);
    buildArm(w, torso, look, false, parts);
    return parts;
}

std::array<SceneObject*, 6> buildHitEffects(World& w, SceneObject& head, float towardCentre) {
    struct Fx {
        const char* name;
        const char* label;
        unsigned fill;
        unsigned outline;
        Vec3 at;  // x counted toward the middle of the frame that watches the hit
        float size;
        float seconds = kBurstSeconds;  // the dazed stars circle a while longer
    };
    // Forward (+z) of the head is toward the slapper. SLAP! pops out beside the cheek and the
    // second word above the head, both on the side facing the middle of the frame, so they
    // stay in view when the head is at the frame's edge.
    const Fx fx[6] = {
        {"slapEffect", "SLAP!", 0xffe23a, 0xd02020, {0.09f, -0.02f, 0.05f}, 0.16f},
        {"boomEffect", "BOOM!", 0xff8a1f, 0x401010, {0.04f, 0.14f, 0.02f}, 0.2f},
        {"circlestars", "* * *", 0xfff48a, 0x8a5a00, {0.0f, 0.1f, 0.0f}, 0.14f, 3.0f},
        {"kapow", "KAPOW!", 0x4fd6ff, 0x102060, {0.05f, 0.13f, 0.03f}, 0.18f},
        {"zap", "ZAP!", 0xb06aff, 0x200040, {0.04f, 0.13f, 0.02f}, 0.15f},
        {"pow", "POW!", 0xff4f9a, 0x400020, {0.05f, 0.12f, 0.03f}, 0.15f},
    };
    // The slots follow the table's order and callers pick effects by index, so reordering the
    // table would swap effects silently.
    std::array<SceneObject*, 6> out{};
    for (int i = 0; i < 6; ++i) {
        SceneObject& o = w.create(fx[i].name, &head);
        // Only x is mirrored: SLAP! at 0.09 stays at 0.09 for towardCentre +1 and moves to -0.09
        // for -1.
        o.localPosition = {fx[i].at.x * towardCentre, fx[i].at.y, fx[i].at.z};
        Shape s;
        s.kind = ShapeKind::Burst;
        s.size = {fx[i].size, fx[i].size, fx[i].size};
        s.color = Color::rgb(fx[i].fill);
        s.accent = Color::rgb(fx[i].outline);
        s.label = fx[i].label;
        s.emissive = 1.0f;
        s.castsShadow = false;
        s.burstSeconds = fx[i].seconds;
        o.setShape(s);
        o.setActive(false);
        out[static_cast<std::size_t>(i)] = &o;
    }
    return out;
}

}  // namespace sd::content
