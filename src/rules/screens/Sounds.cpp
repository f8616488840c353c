/*
 * Every effect request passes through one gate that reads the stored setting at that moment, so
 * turning sound off silences later requests but leaves an effect already playing alone.
 */
#include "rules/screens/Sounds.h"

#include "engine/World.h"

namespace sd {

Sounds::~Sounds() {
    // Cleared only while it still points here, so destroying an older player cannot unregister one
    // that began after it.
    if (attached() && sounds(world()) == this) sounds(world()) = nullptr;
}

void Sounds::onBegin() { sounds(world()) = this; }

// Only a stored 0 means sound on; any other value is silence.
void Sounds::playEffect(SceneObject* effect) {
    if (world().settings().getInt("sound", 0) != 0) return;
    if (effect && effect->audio()) effect->audio()->play();
}

void Sounds::playSlapSound() { playEffect(slapSound); }
void Sounds::playooSound() { playEffect(ooSound); }
void Sounds::playamzedSound() { playEffect(amazedSound); }
void Sounds::playslowslapSound() { playEffect(slowslapsound); }
void Sounds::playawwsound() { playEffect(awwsound); }
void Sounds::playcrowdCheersSound() { playEffect(croudcheersSound); }
void Sounds::onplayerloseSound() { playEffect(onloseSound); }
void Sounds::onplayerupgradeSound() { playEffect(upgradeSound); }

}  // namespace sd
