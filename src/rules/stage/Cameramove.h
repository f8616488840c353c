// The match camera's sway between two fixed poses: left for the user's turn, right for the
// opponent's. Each swing eases toward its pose by lerp with rate `speed` and stops at a
// threshold short of it (0.01 right, 0.05 left). Arriving on the left opens the user's
// turn: the meter bar is shown and the user is marked ready.
//
// Hooks: onCreate takes the class-wide pointer; onBegin sets the poses; onTick swings.
#pragma once

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/Math.h"
#include "engine/Wiring.h"

namespace sd {

// The match camera's turn-to-turn sway only; the toss has a camera of its own.
class Cameramove : public Component {
public:
    static Cameramove*& cameraMove(World& world) { return world.slot<ClassPointer<Cameramove>>().pointer; }
    // The live camera sway; none is a wiring mistake, reported once (engine/Wiring.h).
    static Cameramove* live(World& world) { return sd::live(world, cameraMove(world), "Cameramove.cameraMove"); }

    Vec3 moveRight{};
    Vec3 moveLeft{};
    float speed = 0.0f;
    bool ismoveRight = false;
    bool ismoveLeft = false;
    Quat leftRotation{};
    Quat rightRotation{};

    static constexpr float kRightArrival = 0.01f;
    static constexpr float kLeftArrival = 0.05f;

    ~Cameramove() override;

    void onCreate() override;
    void onBegin() override;
    void onTick() override;

    void onmoveLeft();
    void onmoveRight();
    void lerpCamera();
};

}  // namespace sd
