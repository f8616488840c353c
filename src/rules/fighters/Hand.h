// The slap power meter: a marker that sweeps the meter bar from end to end without pause.
// A tap while the user is ready starts a 0.2 s wait; the marker's distance from the middle
// of the bar at the end of that wait becomes the strength index of the user's slap.
//
// Hooks: onBegin takes the class-wide pointer and the sweep ends from the marker's place;
// onTick moves the marker, then looks for a tap. The upgrade panel switches the whole
// component off while it is open (marker frozen, taps unseen).
#pragma once

#include "rules/fighters/MeterScale.h"
#include "engine/Component.h"
#include "engine/World.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"

namespace sd {

class SceneObject;

// Not a fighter's hand: the power meter, named after its sweeping hand-shaped marker.
class Hand : public Component {
public:
    static Hand*& stamnabarHand(World& world) { return world.slot<ClassPointer<Hand>>().pointer; }
    // The live power meter; none is a wiring mistake, reported once (engine/Wiring.h).
    static Hand* live(World& world) { return sd::live(world, stamnabarHand(world), "Hand.stamnabarHand"); }

    // Scene data: the marker image; its local position is what moves.
    SceneObject* hand = nullptr;
    Vec3 moveRight{};
    Vec3 moveLeft{};
    bool ismoveRight = false;
    bool ismoveLeft = false;
    float power = 1.0f;
    int slapIndex = 0;

    static constexpr float kArrivalDistance = 0.4f;     // turn round this close to an end
    static constexpr float kTapDelaySeconds = 0.2f;     // tap to reading the marker

    ~Hand() override;

    void onBegin() override;
    void onTick() override;

    void lerpHand();
    // Despite its name, reads the meter 0.2 s after a tap and throws the user's slap (an
    // open upgrade panel or the pause drops it).
    Routine checkuserclickonUpgrade(float time);
    void makeHit();

    // power = 1 - |x / 316| and the index it truncates to (power x 5), in single precision.
    static float powerAt(float x);
    static int indexFor(float power);
};

}  // namespace sd
