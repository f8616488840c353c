// The game's two scenes: the main menu (0) and the match (1).
#pragma once

#include "rules/progress/SceneIndex.h"

namespace sd {
class World;
}

namespace sd::content {

using sd::kMatchScene;
using sd::kMenuScene;

// Registers both scene builders with the world; the game then loads scene 0.
void registerScenes(World& world);

}  // namespace sd::content
