// Small helpers for building the 3D set: a shaped object in one call.
#pragma once

#include <string>

#include "engine/SceneObject.h"

namespace sd::content {

SceneObject& prop(World& world, SceneObject* parent, std::string name, ShapeKind kind, Vec3 at, Vec3 size,
                  unsigned colour, float emissive = 0.0f);
// A rotation that looks from `from` toward `to` (no roll).
Quat lookRotation(Vec3 from, Vec3 to);

}  // namespace sd::content
