#include "content/Scenes.h"

#include "platform/World.h"
#include "services/Analyticscall.h"

namespace sd::content {

void registerScenes(World& world) {
    Analyticscall::bind(&world.analytics());
    world.registerScene(kMenuScene, [](World&) {});
    world.registerScene(kMatchScene, [](World&) {});
}

}  // namespace sd::content
