// Trigger volumes and bodies.
//
// A trigger volume is a box in its object's local space. Enters are found once per frame
// among the switched-on volumes of active objects: a pair that overlaps now and did not
// overlap (or was not switched on) in the previous frame. Both objects' components hear it.
//
// A body added at run time has mass 1 and gravity 9.81 down; a force in ForceMode::Force
// changes its velocity by force x 0.02 s / mass (the fixed step of the engines the game was
// designed for), torque alike. A body on an object that has a parent rides with the parent
// and is not simulated. The floor (y = World::floorHeight) stops falling bodies.
#pragma once

#include "engine/Math.h"

namespace sd {

class SceneObject;

struct Trigger {
    Vec3 center{};
    Vec3 size{0.1f, 0.1f, 0.1f};
    bool enabled = true;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

constexpr float kPhysicsStepSeconds = 0.02f;
constexpr float kGravity = 9.81f;
constexpr float kMaxAngularSpeed = 7.0f;  // radians per second

struct Body {
    float mass = 1.0f;
    bool useGravity = true;
    Vec3 velocity{};
    Vec3 angularVelocity{};  // radians per second about world axes
    bool grounded = false;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
};

// World-space axis-aligned bounds of a trigger (the rotated box's corners).
struct Bounds {
    Vec3 min;
    Vec3 max;
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

Bounds worldBounds(const SceneObject& object, const Trigger& trigger);

}  // namespace sd
