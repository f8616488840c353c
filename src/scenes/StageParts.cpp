#include "scenes/StageParts.h"

#include <cmath>
#include <utility>

#include "engine/World.h"

namespace sd::content {

SceneObject& prop(World& w, SceneObject* parent, std::string name, ShapeKind kind, Vec3 at, Vec3 size,
                  unsigned colour, float emissive) {
    SceneObject& o = w.create(std::move(name), parent);
    o.localPosition = at;
    Shape s;
    s.kind = kind;
    s.size = size;
    s.color = Color::rgb(colour);
    s.emissive = emissive;
    o.setShape(s);
    return o;
}

// The direction is normalised first because asin needs a unit vector, so the two points must
// differ. Zero yaw looks along +z: from (0, 0.42, 1.6) to (0, 0.24, 0) gives a yaw of 180 and a
// pitch of about 6.4 degrees, slightly down.
Quat lookRotation(Vec3 from, Vec3 to) {
    constexpr float kDeg = 180.0f / kPi;
    Vec3 d = normalize(to - from);
    float yaw = std::atan2(d.x, d.z) * kDeg;
    float pitch = std::asin(-d.y) * kDeg;  // +x tips the view down
    return Quat::euler(pitch, yaw, 0.0f);
}

}  // namespace sd::content
