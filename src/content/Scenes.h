// The game's two scenes: the main menu (0) and the match (1).
#pragma once

namespace sd {
class World;
}

namespace sd::content {

constexpr int kMenuScene = 0;
constexpr int kMatchScene = 1;

// Registers both scene builders with the world; the game then loads scene 0.
void registerScenes(World& world);

}  // namespace sd::content
