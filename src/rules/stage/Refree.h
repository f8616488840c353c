// The referee of the match: carries the toss coin and, once play has begun, claps for
// 3 s of every 10 s. The clap ticks run from onBegin (first 2 s later) whether or not
// play has begun; before it they do nothing, so the toss animation is left alone.
#pragma once

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/SceneObject.h"
#include "engine/Wiring.h"

namespace sd {

// (The name is the referee's, spelt as the game has always spelt it.)
class Refree : public Component {
public:
    static Refree*& refree(World& world) { return world.slot<ClassPointer<Refree>>().pointer; }
    // The live referee; none is a wiring mistake, reported once (engine/Wiring.h).
    static Refree* live(World& world) { return sd::live(world, refree(world), "Refree.refree"); }

    SceneObject* coin = nullptr;
    bool playAnimations = false;

    Refree();
    ~Refree() override;
    void onCreate() override;
    void onBegin() override;

    void playclap();
    void reset();

    static constexpr float kFirstClapSeconds = 2.0f;
    static constexpr float kClapPeriodSeconds = 10.0f;
    static constexpr float kClapLengthSeconds = 3.0f;

private:
    Animator* animator_ = nullptr;
};

}  // namespace sd
