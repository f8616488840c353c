/*
 * Pairs each scene's index with the function that builds it, for the world to call.
 */
#include "scenes/Scenes.h"

#include "scenes/MatchScene.h"
#include "scenes/MenuScene.h"
#include "engine/World.h"

namespace sd::content {

void registerScenes(World& world) {
    world.registerScene(kMenuScene, buildMenuScene);
    world.registerScene(kMatchScene, buildMatchScene);
}

}  // namespace sd::content
