/*
 * Resolves a hit on the volume tagged "playerhead". slap::land applies it to the user and, if the
 * match goes on, three routines started together carry the aftermath: the opponent's cheer, its
 * taunt, then the turn handed back with the effects hidden. The taunt and turn routines look the
 * fighters up again after their waits instead of keeping pointers across them.
 */
#include "rules/fighters/Enemyslap.h"

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Player.h"
#include "rules/fighters/SlapContact.h"
#include "rules/match/Gameplay.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/UI.h"

namespace sd {

namespace {
slap::Effects effectsOf(const Player& p) {
    return {p.slapEffect, p.boomEffect, p.circlestars, p.kapow, p.zap, p.pow};
}
}  // namespace

void Enemyslap::onContact(SceneObject& other) {
    if (other.tag != "playerhead") return;
    Gameplay* gp = Gameplay::live(world());
    Gamemanager* gm = Gamemanager::live(world());
    Player* player = Player::live(world());
    Enemy* enemy = Enemy::live(world());
    if (!gp || !gm || !player || !enemy) return;
    // No counter and no playerReady here: it is already false during the opponent's turn.
    const int index = enemy->cyrrentslapIndex;
    // land calls this lambda after the sounds. The report reads damage and health after the HUD
    // call, so it carries what that call left in them.
    slap::land(
        world(), index,
        [this, gp, index] {
            if (UI* hud = UI::live(world())) hud->damagePlayer();
            return SlapReport{false, index, gp->currentenemySlap, gp->playercurrentHealth};
        },
        effectsOf(*player), player->playerAnimator);
    if (gm->matchEnd) return;

    start(enemy->makeenemyCheers(kCheerSeconds));
    start(teaseOpponent(kTeaseSeconds));
    start(rotateCamera(kTurnSeconds));
}

int Enemyslap::generaterandomNumber() { return slap::drawReaction(world()); }

Routine Enemyslap::teaseOpponent(float time) {
    co_await wait(time);
    if (Enemy* opponent = Enemy::live(world())) opponent->teaseOpponent();
}

Routine Enemyslap::rotateCamera(float time) {
    co_await wait(time);
    Player* user = Player::live(world());
    if (user) slap::hideEffects(effectsOf(*user));
    Gameplay* gp = Gameplay::live(world());
    if (!gp) co_return;
    // Hand::makeHit turns a tap away while this is false.
    gp->isplayerTurn = true;
    gp->rotateCamera();
    if (user) user->idleforSlapping();
}

}  // namespace sd
