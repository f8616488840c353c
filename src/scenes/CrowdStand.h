// The crowd behind the opponent: rows of simple fans on tiered stands, one animator for
// all of them with the Crowd component's five states ("clap", "waving", "victory",
// "cheering", "idle", each at 0). Every fan has its own bones, so the clips can move them
// out of step.
#pragma once

#include "engine/World.h"

namespace sd::content {

constexpr int kCrowdRows = 3;
constexpr int kFansPerRow = 11;

SceneObject& buildCrowd(World& world);

}  // namespace sd::content
