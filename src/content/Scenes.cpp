/*
 * Pairs each scene index with the function that fills the world for that scene.
 */
#include "content/Scenes.h"

#include "content/MatchScene.h"
#include "content/MenuScene.h"
#include "platform/World.h"

namespace sd::content {

void registerScenes(World& world) {
    world.registerScene(kMenuScene, buildMenuScene);
    world.registerScene(kMatchScene, buildMatchScene);
}

}  // namespace sd::content
