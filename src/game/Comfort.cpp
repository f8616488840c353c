#include "game/Comfort.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "rules/stage/Cameramove.h"

namespace sd {

void Comfort::apply(World& world) {
    Presentation& p = world.presentation();
    p.reducedMotion = reducedMotion_.read(world.settings()) != 0;
    p.patternedMeter = highContrastMeter_.read(world.settings()) != 0;
    // The swing keeps its timing (its arrival opens the user's turn); only the picture
    // goes straight to where it is heading.
    if (lastPose_ && poseCheckedAt_ != world.objectListVersion()) {
        if (!world.find(lastPose_->camera)) lastPose_.reset();  // a new scene
        poseCheckedAt_ = world.objectListVersion();
    }
    // A sway ordered before it has begun has no poses yet (the play button shows the camera
    // and sends it in one frame); it is caught from its first frame of its own.
    const Cameramove* sway = Cameramove::cameraMove(world);
    if (sway && sway->begun() && (sway->ismoveLeft || sway->ismoveRight)) {
        const SceneObject& cam = sway->object();
        const Quat parent = cam.parent() ? cam.parent()->rotation() : Quat{};
        lastPose_ = ShownPose{cam.id(), sway->ismoveLeft ? sway->moveLeft : sway->moveRight,
                              parent * (sway->ismoveLeft ? sway->leftRotation : sway->rightRotation)};
    }
    p.cameraPose = p.reducedMotion ? lastPose_ : std::nullopt;
}

}  // namespace sd
