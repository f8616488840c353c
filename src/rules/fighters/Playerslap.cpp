/*
 * Resolves a hit on the volume tagged "enemyhead", the counterpart of Enemyslap. It also counts
 * the slap, closes the meter to new taps and, as the opponent has no tap of its own, starts the
 * answering slap by timer. The four routines start together, so their times all run from the
 * contact: the answer comes 4.5 s after the turn changes, not 6 s.
 */
#include "rules/fighters/Playerslap.h"

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/Player.h"
#include "rules/fighters/SlapContact.h"
#include "rules/match/Gameplay.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/UI.h"

namespace sd {

namespace {
slap::Effects effectsOf(const Enemy& e) {
    return {e.slapEffect, e.boomEffect, e.circlestars, e.kapow, e.zap, e.pow};
}
}  // namespace

void Playerslap::onContact(SceneObject& other) {
    if (other.tag != "enemyhead") return;
    Gameplay* gp = Gameplay::live(world());
    Gamemanager* gm = Gamemanager::live(world());
    Enemy* enemy = Enemy::live(world());
    if (!gp || !gm || !enemy) return;
    // Counted before slap::land, whose winner check therefore runs with this slap included.
    gm->totlaslaptoknockdownEnemy += 1;
    // Hand::onTick ignores taps from here on, while the exchange plays out.
    gp->playerReady = false;
    Hand* meter = Hand::live(world());
    // The same slapIndex that calculateenemyDamage reads, so sound and damage agree; with no meter
    // both fall back to 0.
    const int index = meter ? meter->slapIndex : 0;
    slap::land(
        world(), index,
        [this, gp, index] {
            if (UI* hud = UI::live(world())) hud->damageEnemy();
            return SlapReport{true, index, gp->currentplayerSlap, gp->enemycurrentHealth};
        },
        effectsOf(*enemy), enemy->enemyAnimator);
    if (gm->matchEnd) return;

    if (Player* user = Player::live(world())) start(user->makeplayerCheers(kCheerSeconds));
    start(teaseOpponent(kTeaseSeconds));
    start(rotateCamera(kTurnSeconds));
    start(resetplayerAnimator(kOpponentSlapSeconds));
}

int Playerslap::generaterandomNumber() { return slap::drawReaction(world()); }

Routine Playerslap::teaseOpponent(float time) {
    co_await wait(time);
    if (Player* user = Player::live(world())) user->teaseOpponent();
}

Routine Playerslap::rotateCamera(float time) {
    co_await wait(time);
    Enemy* opponent = Enemy::live(world());
    // All six are hidden because the drawn effect row isn't kept.
    if (opponent) slap::hideEffects(effectsOf(*opponent));
    Gameplay* gp = Gameplay::live(world());
    if (!gp) co_return;
    gp->isplayerTurn = false;
    gp->playerReady = false;
    gp->rotateCamera();
    if (opponent) opponent->idleforSlapping();
}

Routine Playerslap::resetplayerAnimator(float time) {
    co_await wait(time);
    if (Enemy* opponent = Enemy::live(world())) opponent->makeenemyrandomSlap();
}

}  // namespace sd
