// The match scene's sound-effect player: one-shot effects played on request, each gated
// by the stored "sound" (0 on, anything else silent). Effects are never stopped by the
// game; a repeated request restarts the effect on its source.
#pragma once

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/SceneObject.h"
#include "engine/Wiring.h"

namespace sd {

class Sounds : public Component {
public:
    static Sounds*& sounds(World& world) { return world.slot<ClassPointer<Sounds>>().pointer; }
    // The live sound player; none is a wiring mistake, reported once (engine/Wiring.h).
    static Sounds* live(World& world) { return sd::live(world, sounds(world), "Sounds.sounds"); }

    SceneObject* slapSound = nullptr;
    SceneObject* croudcheersSound = nullptr;
    SceneObject* ooSound = nullptr;
    SceneObject* slowslapsound = nullptr;
    SceneObject* amazedSound = nullptr;
    SceneObject* awwsound = nullptr;
    SceneObject* onloseSound = nullptr;
    SceneObject* upgradeSound = nullptr;

    ~Sounds() override;
    void onBegin() override;

    void playSlapSound();
    void playooSound();
    void playamzedSound();
    void playslowslapSound();
    void playawwsound();
    void playcrowdCheersSound();
    void onplayerloseSound();
    void onplayerupgradeSound();

private:
    void playEffect(SceneObject* effect);
};

}  // namespace sd
