/*
 * Sweeps the marker between two ends fixed in onBegin and, a short wait after a tap, turns its x
 * into a strength index. The index stays in slapIndex until the slap lands, when Playerslap and
 * Player::calculateenemyDamage read it. makeHit clears isplayerTurn, so of several taps whose
 * waits overlap, the first to finish throws the slap and the others stop there.
 */
#include "rules/fighters/Hand.h"

#include <cmath>

#include "rules/fighters/Player.h"
#include "rules/match/Gameplay.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/UI.h"

namespace sd {

Hand::~Hand() {
    // A meter that has already been replaced leaves its successor's pointer alone.
    if (attached() && stamnabarHand(world()) == this) stamnabarHand(world()) = nullptr;
}

float Hand::powerAt(float x) { return 1.0f - std::fabs(x / kMeterHalfSweep); }

// At x = 100 power is about 0.68, times 5 is 3.4, so index 3. Truncation leaves 5 to the very
// middle and 0 to the outer fifth, beyond about 253.
int Hand::indexFor(float p) { return static_cast<int>(p * static_cast<float>(kMeterStrengthSteps)); }

void Hand::onBegin() {
    power = 1.0f;
    stamnabarHand(world()) = this;
    ismoveRight = true;
    ismoveLeft = false;
    if (!hand) {
        world().log().write("Hand: no marker image in the scene");
        return;
    }
    const Vec3 at = hand->localPosition;
    moveRight = {kMeterHalfSweep, at.y, at.z};
    moveLeft = {-kMeterHalfSweep, at.y, at.z};
}

void Hand::onTick() {
    lerpHand();
    Gameplay* gp = Gameplay::live(world());
    if (world().tapWentDown() && gp && gp->playerReady)
        start(checkuserclickonUpgrade(kTapDelaySeconds));
}

void Hand::lerpHand() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!hand || !gm) return;
    Vec3 target;
    if (ismoveRight)
        target = moveRight;
    else if (ismoveLeft)
        target = moveLeft;
    else
        return;
    const float step = world().deltaTime() * gm->handmovementSpeed;
    hand->localPosition = moveTowards(hand->localPosition, target, step);
    // Coming within 0.4 is enough to turn, so x = 315.7 already swaps the flags.
    if (distance(hand->localPosition, target) <= kArrivalDistance) {
        const bool wasRight = ismoveRight;
        ismoveRight = !wasRight;
        ismoveLeft = wasRight;
    }
}

Routine Hand::checkuserclickonUpgrade(float time) {
    co_await wait(time);
    // A press on a button is no tap; the panel flags drop a tap that comes while a panel is
    // open or within 2 s after it closes.
    if (Gamemanager* gm = Gamemanager::live(world()); gm && (gm->isupgradeOpen || gm->isgamePaused))
        co_return;
    makeHit();
    if (UI* hud = UI::live(world())) {
        widgets::hide(hud->taptoSlap);
        widgets::hide(hud->upgradeButton);
    }
}

void Hand::makeHit() {
    Gameplay* gp = Gameplay::live(world());
    if (!gp || !gp->isplayerTurn) return;
    // With no marker image x counts as 0, which gives full power and index 5.
    const float x = hand ? hand->localPosition.x : 0.0f;
    power = powerAt(x);
    slapIndex = indexFor(power);
    if (Player* user = Player::live(world())) user->makeplayerHit();
    gp->isplayerTurn = false;
    if (UI* hud = UI::live(world())) hud->hidestamnaBar();
}

}  // namespace sd
