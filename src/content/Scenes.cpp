#include "content/Scenes.h"

#include "content/MatchScene.h"
#include "content/MenuScene.h"
#include "platform/World.h"
#include "services/Analyticscall.h"

namespace sd::content {

void registerScenes(World& world) {
    Analyticscall::bind(&world.analytics());
    world.addTeardown([client = &world.analytics()] { Analyticscall::unbind(client); });
    world.registerScene(kMenuScene, buildMenuScene);
    world.registerScene(kMatchScene, buildMatchScene);
}

}  // namespace sd::content
