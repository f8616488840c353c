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
    coinsDestination = {c.x, kReferenceHeight - c.y, meter->localPosition.z};
    Gameplay* gp = Gameplay::live(world());
    SceneObject* camera = gp ? gp->mainCamera : nullptr;
    if (!camera) camera = world().activeCamera();
    if (!camera) {
        world().log().write("Coinscollection: no match camera");
        return;
    }
    convertedDestination = world().screenToWorld(*camera, coinsDestination);
}

void Coinscollection::onTick() {
    SceneObject* clone = coinsClone.get();
    if (!clone) return;
    float t = clamp01(speed * world().deltaTime());
    Vec3 p = lerp(clone->position(), convertedDestination, t);
    clone->setPosition(p);
    world().log().write("coinsClone.transform.position" + toString(p));
}

void Coinscollection::moveCoins() {
    // A class-wide call: without a match driver there is no world to report to, and the
    // coin template is the driver's, so there is nothing to copy.
    Gameplay* gp = Gameplay::gameplay;
    if (!gp) return;
    if (!gp->coinsonHead) {
        gp->world().log().write("Coinscollection: the match has no coin template");
        return;
    }
    coinsClone = ObjectRef(&gp->world().instantiate(gp->coinsonHead, convertedDestination));
}

}  // namespace sd
