/*
 * Turns the player's hand touching the opponent's head into a landed slap, then passes the turn
 * and schedules the answer. The contact handler counts the slap, applies the hit and starts timed
 * routines that run side by side. Two of them carry the match on: one turns the camera and clears
 * the player's turn, the other makes the opponent slap back after its own delay.
 */
#include "fighters/Playerslap.h"

#include "fighters/Enemy.h"
#include "fighters/Hand.h"
#include "fighters/Player.h"
#include "fighters/SlapContact.h"
#include "match/Gameplay.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "progress/Gamemanager.h"
#include "screens/UI.h"

namespace sd {

namespace {
slap::Effects effectsOf(const Enemy& e) {
    return {e.slapEffect, e.boomEffect, e.circlestars, e.kapow, e.zap, e.pow};
}
}  // namespace

void Playerslap::onContact(SceneObject& other) {
    if (other.tag != "enemyhead") return;
    Gameplay* gp = Gameplay::gameplay;
    Gamemanager* gm = Gamemanager::gameManager;
    Enemy* enemy = Enemy::enemy;
    if (!gp || !gm || !enemy) {
        world().log().write("Playerslap: the match is not set up");
        return;
    }
    gm->totlaslaptoknockdownEnemy += 1;
    gp->playerReady = false;
    // Without a meter hand the slap still lands, with index 0.
    const int index = Hand::stamnabarHand ? Hand::stamnabarHand->slapIndex : 0;
    slap::land(
        world(), index,
        [gp, index] {
            if (UI::ui) UI::ui->damageEnemy();
            return SlapReport{true, index, gp->currentplayerSlap, gp->enemycurrentHealth};
        },
        effectsOf(*enemy), enemy->enemyAnimator);
    // Leaving here also keeps the opponent's answering slap from being scheduled once the match is
    // over.
    if (gm->matchEnd) return;

    if (Player::player) start(Player::player->makeplayerCheers(kCheerSeconds));
    start(teaseOpponent(kTeaseSeconds));
    start(rotateCamera(kTurnSeconds));
    start(resetplayerAnimator(kOpponentSlapSeconds));
}

int Playerslap::generaterandomNumber() { return slap::drawReaction(world()); }

Routine Playerslap::teaseOpponent(float time) {
    co_await wait(time);
    if (Player::player) Player::player->teaseOpponent();
}

Routine Playerslap::rotateCamera(float time) {
    co_await wait(time);
    if (Enemy::enemy) slap::hideEffects(effectsOf(*Enemy::enemy));
    Gameplay* gp = Gameplay::gameplay;
    if (!gp) co_return;
    gp->isplayerTurn = false;
    // Cleared at contact already; clearing it again covers anything that set it during the wait.
    gp->playerReady = false;
    gp->rotateCamera();
    if (Enemy::enemy) Enemy::enemy->idleforSlapping();
}

Routine Playerslap::resetplayerAnimator(float time) {
    co_await wait(time);
    // Depends only on its delay, not on the camera routine having finished, so
    // kOpponentSlapSeconds and kTurnSeconds have to fit each other.
    if (Enemy::enemy) Enemy::enemy->makeenemyrandomSlap();
}

}  // namespace sd
