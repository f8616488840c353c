#include "rules/stage/Coinscollection.h"

#include "rules/match/Gameplay.h"
#include "engine/World.h"
#include "rules/screens/UI.h"

namespace sd {

void Coinscollection::onBegin() {
    speed = kSpeed;
    UI* hud = UI::live(world());
    SceneObject* meter = hud ? hud->coinsMeter : nullptr;
    if (!meter || !meter->widget()) {
        world().log().write("Coinscollection: the HUD has no coin counter");
        return;
    }
    // An overlay canvas reports its elements in screen units, origin bottom left; the depth
    // is the element's own z, read by the camera as a distance in front of it.
    world().layoutWidgets();
    Vec2 c = meter->widget()->rect.center();
    Vec3& destination = coinsDestination(world());
    destination = {c.x, kReferenceHeight - c.y, meter->localPosition.z};
    Gameplay* gp = Gameplay::live(world());
    SceneObject* camera = gp ? gp->mainCamera : nullptr;
    if (!camera) camera = world().activeCamera();
    if (!camera) {
        world().log().write("Coinscollection: no match camera");
        return;
    }
    convertedDestination(world()) = world().screenToWorld(*camera, destination);
}

void Coinscollection::onTick() {
    SceneObject* clone = coinsClone(world()).get();
    if (!clone) return;
    float t = clamp01(speed * world().deltaTime());
    Vec3 p = lerp(clone->position(), convertedDestination(world()), t);
    clone->setPosition(p);
    world().log().write("coinsClone.transform.position" + toString(p));
}

void Coinscollection::moveCoins(World& world) {
    // The coin template is the match driver's: outside a match there is nothing to copy.
    Gameplay* gp = Gameplay::gameplay(world);
    if (!gp) return;
    if (!gp->coinsonHead) {
        world.log().write("Coinscollection: the match has no coin template");
        return;
    }
    coinsClone(world) = ObjectRef(&world.instantiate(gp->coinsonHead, convertedDestination(world)));
}

}  // namespace sd
