/*
 * Turns forces and torques into immediate changes of a body's velocity and spin, and fits a
 * trigger box with world-space bounds. Nothing is stored up for a later step, so repeated calls
 * simply add. Torque calls also cap the spin each time.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace sd {

namespace {
Vec3 clampLength(Vec3 v, float max) {
    float l = length(v);
    return l > max ? v * (max / l) : v;
}
}  // namespace

void Body::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        // A force of 10 on a mass of 2 adds 10 x 0.02 / 2 = 0.1. The mass must not be 0.
        case ForceMode::Force: velocity += force * (kPhysicsStepSeconds / mass); break;
        case ForceMode::Acceleration: velocity += force * kPhysicsStepSeconds; break;
        case ForceMode::Impulse: velocity += force / mass; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Body::addTorque(Vec3 torque, ForceMode mode) {
    // Unit inertia; the engines cap the spin, and so do we.
    switch (mode) {
        case ForceMode::Force: angularVelocity += torque * (kPhysicsStepSeconds / mass); break;
        case ForceMode::Acceleration: angularVelocity += torque * kPhysicsStepSeconds; break;
        case ForceMode::Impulse: angularVelocity += torque / mass; break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
    angularVelocity = clampLength(angularVelocity, kMaxAngularSpeed);
}

Bounds worldBounds(const SceneObject& object, const Trigger& trigger) {
    Vec3 h = trigger.size * 0.5f;
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives +x, -y, +z.
        Vec3 corner{trigger.center.x + ((i & 1) ? h.x : -h.x), trigger.center.y + ((i & 2) ? h.y : -h.y),
                    trigger.center.z + ((i & 4) ? h.z : -h.z)};
        Vec3 w = object.transformPoint(corner);
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
    }
    return b;
}

}  // namespace sd
