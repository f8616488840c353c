/*
 * Turns the opponent's hand touching the player's head into a landed slap and then hands the turn
 * to the player. The contact handler applies the hit through the shared slap code, then starts
 * three timed routines that run side by side: a cheer, a taunt, and the camera turn that gives the
 * player the turn.
 */
#include "fighters/Enemyslap.h"

#include "fighters/Enemy.h"
#include "fighters/Player.h"
#include "fighters/SlapContact.h"
#include "match/Gameplay.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "progress/Gamemanager.h"
#include "screens/UI.h"

namespace sd {

namespace {
slap::Effects effectsOf(const Player& p) {
    return {p.slapEffect, p.boomEffect, p.circlestars, p.kapow, p.zap, p.pow};
}
}  // namespace

void Enemyslap::onContact(SceneObject& other) {
    if (other.tag != "playerhead") return;
    Gameplay* gp = Gameplay::gameplay;
    Gamemanager* gm = Gamemanager::gameManager;
    Player* player = Player::player;
    Enemy* enemy = Enemy::enemy;
    if (!gp || !gm || !player || !enemy) {
        world().log().write("Enemyslap: the match is not set up");
        return;
    }
    // No counter and no playerReady here: it is already false during the opponent's turn.
    const int index = enemy->cyrrentslapIndex;
    slap::land(
        world(), index,
        [gp, index] {
            // Damage comes first, so the health read for the report is the one this call leaves.
            if (UI::ui) UI::ui->damagePlayer();
            return SlapReport{false, index, gp->currentenemySlap, gp->playercurrentHealth};
        },
        effectsOf(*player), player->playerAnimator);
    // Checked after the hit, which may have ended the match; a finished match gets no cheer, taunt
    // or next turn.
    if (gm->matchEnd) return;

    start(enemy->makeenemyCheers(kCheerSeconds));
    start(teaseOpponent(kTeaseSeconds));
    start(rotateCamera(kTurnSeconds));
}

int Enemyslap::generaterandomNumber() { return slap::drawReaction(world()); }

Routine Enemyslap::teaseOpponent(float time) {
    co_await wait(time);
    if (Enemy::enemy) Enemy::enemy->teaseOpponent();
}

Routine Enemyslap::rotateCamera(float time) {
    co_await wait(time);
    // Looked up again after the wait, because the object seen at contact may be gone by now.
    if (Player::player) slap::hideEffects(effectsOf(*Player::player));
    Gameplay* gp = Gameplay::gameplay;
    if (!gp) co_return;
    gp->isplayerTurn = true;
    gp->rotateCamera();
    if (Player::player) Player::player->idleforSlapping();
}

}  // namespace sd
