// The crowd of the match: starts each match in one of its five animations, drawn
// uniformly, and switches to its victory animation at either knockout.
#pragma once

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/SceneObject.h"
#include "engine/Wiring.h"

namespace sd {

class Crowd : public Component {
public:
    static Crowd*& crowd(World& world) { return world.slot<ClassPointer<Crowd>>().pointer; }
    // The live crowd; none is a wiring mistake, reported once (engine/Wiring.h).
    static Crowd* live(World& world) { return sd::live(world, crowd(world), "Crowd.crowd"); }

    ~Crowd() override;
    void onBegin() override;

    void setrandomanimationatStart();
    void makecrowdCheers();

private:
    Animator* animator_ = nullptr;
};

}  // namespace sd
