/*
 * Applies a landed slap in one fixed order, whichever fighter threw it; land is the sequence and
 * most other functions are its steps. The caller supplies what differs: the damage call and the
 * struck fighter's effects and animator. Both sides share the stored previousslapIndex, so a
 * reaction also differs from the one last drawn for the other fighter.
 */
#include "rules/fighters/SlapContact.h"

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Player.h"
#include "rules/match/Gameplay.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/Sounds.h"

namespace sd::slap {

namespace {
// Must keep the order in which both effectsOf functions fill Effects.
enum Slot { kSlap, kBoom, kCircle, kKapow, kZap, kPow };

void volumeOff(SceneObject* o) {
    if (o && o->trigger()) o->trigger()->enabled = false;
}
}  // namespace

void playSounds(World& world, int index) {
    Sounds* s = Sounds::live(world);
    if (!s) return;
    // Index 5, the strongest, falls to the last branch along with 2 and 3.
    if (index == 0 || index == 1) {
        s->playslowslapSound();
        s->playawwsound();
    } else if (index == 4) {
        s->playSlapSound();
        s->playamzedSound();
    } else {
        s->playSlapSound();
        s->playooSound();
    }
}

void vibrate(World& world) {
    // A setting that was never stored reads as 0, so vibration is on by default.
    if (world.settings().getInt("vibrate", 0) == 0) world.device().vibrate();
}

void showEffect(const Effects& fx, int e) {
    switch (e) {
        case 0: widgets::show(fx[kSlap]); break;
        case 1: widgets::show(fx[kSlap]); widgets::show(fx[kCircle]); break;
        case 2: widgets::show(fx[kKapow]); widgets::show(fx[kSlap]); break;
        case 3: widgets::show(fx[kZap]); widgets::show(fx[kSlap]); break;
        case 4: widgets::show(fx[kPow]); widgets::show(fx[kSlap]); break;
        case 5: widgets::show(fx[kBoom]); break;
        default: break;
    }
}

void hideEffects(const Effects& fx) {
    for (SceneObject* o : fx) widgets::hide(o);
}

int drawReaction(World& world) {
    Gamemanager* gm = Gamemanager::live(world);
    // With no game manager the last reaction counts as 0, so 0 can't be drawn.
    const int previous = gm ? gm->previousslapIndex : 0;
    int r = world.random().range(0, 7);
    while (r == previous) r = world.random().range(0, 7);
    if (gm) gm->previousslapIndex = r;
    return r;
}

void switchOffVolumes(World& world) {
    if (Player* p = Player::live(world)) {
        volumeOff(p->playerslapcollider);
        volumeOff(p->playerheadCollider);
    }
    if (Enemy* e = Enemy::live(world)) {
        volumeOff(e->enemyheadCollider);
        volumeOff(e->enemyslapcollider);
    }
}

void land(World& world, int soundIndex, const std::function<SlapReport()>& damage,
          const Effects& struckEffects, Animator* struckAnimator) {
    playSounds(world, soundIndex);
    vibrate(world);
    // damage() is evaluated before reportSlap is entered, so the health is already lowered when
    // the report goes out.
    reportSlap(world, damage());
    showEffect(struckEffects, world.random().range(0, 6));
    const int reaction = drawReaction(world);
    if (struckAnimator) {
        // Ends a taunt still set from pose::tease before the reaction is written.
        struckAnimator->setInteger("beforgettingslap", kParameterOff);
        struckAnimator->setInteger("effect", reaction);
    }
    // With the volumes left on, the same swing could touch the head again and land twice.
    switchOffVolumes(world);
    // Last, because both callers read matchEnd as soon as land returns.
    if (Gameplay* gp = Gameplay::live(world)) gp->checkforWinner();
}

}  // namespace sd::slap
