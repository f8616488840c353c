/*
 * Moves its object toward one of two poses, a step per frame, while a direction flag is up. The
 * two request methods raise one flag and lower the other, so a new request takes over from
 * wherever the camera stands, and arrival lowers the flag.
 */
#include "rules/stage/Cameramove.h"

#include "rules/match/Gameplay.h"
#include "engine/SceneObject.h"
#include "rules/screens/UI.h"

namespace sd {

Cameramove::~Cameramove() {
    if (attached() && cameraMove(world()) == this) cameraMove(world()) = nullptr;
}

void Cameramove::onCreate() {
    cameraMove(world()) = this;
    ismoveRight = false;
    ismoveLeft = false;
}

void Cameramove::onBegin() {
    speed = 2.0f;
    moveRight = {-0.303f, 0.5156f, 0.5817f};
    moveLeft = {0.3037f, 0.5156f, 0.5817f};
    rightRotation = Quat::euler(16.659f, 156.669f, -0.9960001f);
    leftRotation = Quat::euler(16.659f, 215.0f, -0.9960001f);
}

void Cameramove::onTick() { lerpCamera(); }

void Cameramove::onmoveLeft() {
    ismoveRight = false;
    ismoveLeft = true;
}

void Cameramove::onmoveRight() {
    ismoveRight = true;
    ismoveLeft = false;
}

void Cameramove::lerpCamera() {
    SceneObject& cam = object();
    // The share of the remaining way covered this frame: at speed 2, a 0.02 s frame gives 0.04.
    // The clamp keeps a long frame from overshooting.
    const float t = clamp01(world().deltaTime() * speed);
    if (ismoveRight) {
        const Vec3 p = lerp(cam.position(), moveRight, t);
        cam.setPosition(p);
        cam.localRotation = slerp(cam.localRotation, rightRotation, t);
        if (distance(p, moveRight) <= kRightArrival) ismoveRight = false;
    } else if (ismoveLeft) {
        const Vec3 p = lerp(cam.position(), moveLeft, t);
        cam.setPosition(p);
        // The left swing starts from the world rotation; with an unrotated parent the two agree.
        cam.localRotation = slerp(cam.rotation(), leftRotation, t);
        if (distance(p, moveLeft) <= kLeftArrival) {
            // Lowered on arrival, so the turn opens once per swing; a swing turned right before
            // arriving does not open it.
            ismoveLeft = false;
            if (UI* hud = UI::live(world())) hud->showstamnaBar();
            if (Gameplay* gp = Gameplay::live(world())) gp->playerReady = true;
        }
    }
}

}  // namespace sd
