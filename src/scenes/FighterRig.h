// The humanoid rig in scene objects: root at the feet, hips, torso, head with a face, two
// arms (shoulder, upper arm, forearm, hand). Bones carry no shape themselves where the
// shape must sit off the joint; a ".mesh" child does. Every bone starts unrotated, so the
// clips' angles are the bones' whole local rotations.
#pragma once

#include <array>
#include <string>

#include "scenes/Characters.h"
#include "engine/Math.h"

namespace sd {
class SceneObject;
class World;
}  // namespace sd

namespace sd::content {

// The two fighters face each other across the table along z.
constexpr float kUserYaw = 180.0f;  // the user's fighter on +z looks toward -z
constexpr float kOpponentYaw = 0.0f;

struct RigParts {
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    SceneObject* handR = nullptr;
    SceneObject* handL = nullptr;
};

// Builds the body; `legs` false leaves out what the table hides anyway.
RigParts buildRig(World& world, const std::string& name, const CharacterLook& look, Vec3 position,
                  float yawDegrees, bool legs = true);

// The six hit effects near a fighter's head, hidden; order slapEffect, boomEffect,
// circlestars, kapow, zap, pow. `towardCentre` is the sign of the head's local x that points
// to the middle of the frame watching the hit (+1 for the user's fighter, -1 for the opponent).
std::array<SceneObject*, 6> buildHitEffects(World& world, SceneObject& head, float towardCentre);

}  // namespace sd::content
