/*
 * Plays the opponent by setting integer animator parameters, and takes the opponent's slap off the
 * player's health. A slap runs from makeenemyrandomSlap, which draws an index, to makeenemyHit,
 * which sets the pose and turns the triggers on after a delay. calculateplayerDamage is separate
 * and starts no animation. onBegin has to run first, since it fetches the animator from Gameplay
 * and fills the bag of slap indices.
 */
#include "rules/fighters/Enemy.h"

#include <string>

#include "rules/fighters/Player.h"
#include "rules/fighters/Poses.h"
#include "rules/match/Gameplay.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/progress/RuleTable.h"
#include "rules/screens/UI.h"
#include "rules/stage/Crowd.h"

namespace sd {

namespace {
const std::vector<int> kBagOrder{5, 2, 3, 1, 4, 0};

// Passes over a missing object or one without a trigger, so callers need not check.
void volumeOn(SceneObject* o) {
    if (o && o->trigger()) o->trigger()->enabled = true;
}
}  // namespace

Enemy::Enemy() {
    // makeenemyHit invokes enableColliders by this string, so the two spellings must stay the
    // same.
    registerCall("enableColliders", [this] { enableColliders(); });
    registerCall("throwoutofring", [this] { throwoutofring(); });
}

Enemy::~Enemy() {
    // If another Enemy has since taken the slot in onBegin, its pointer is left alone.
    if (attached() && enemy(world()) == this) enemy(world()) = nullptr;
}

void Enemy::setParam(const char* name, int value) { pose::set(enemyAnimator, name, value); }

void Enemy::onBegin() {
    enemy(world()) = this;
    if (Gameplay* gp = Gameplay::live(world())) enemyAnimator = gp->enemyAnimator;
    if (!enemyAnimator) world().log().write("Enemy: no animator from the match driver");
    enemylastslapindex = 0;
    slapindexlist = kBagOrder;
}

Routine Enemy::makeenemyfirstSlap(float time) {
    co_await wait(time);
    // Runs on the match driver; the opponent it acts on is whichever is live by then.
    if (Enemy* opponent = live(world())) opponent->makeenemyrandomSlap();
}

void Enemy::makeenemyrandomSlap() {
    generaterandomnumberforSlap();
    makeenemyHit(enemylastslapindex);
}

void Enemy::generaterandomnumberforSlap() {
    // The working list persists between slaps, and kBagOrder goes along with it as the full set of
    // indices.
    enemylastslapindex = pose::drawFromBag(slapindexlist, kBagOrder, world().random());
}

// Both timers have the same delay and enable the same two triggers; the second one to fire finds
// them already on and changes nothing.
void Enemy::makeenemyHit(int index) {
    setParam("slap", index);
    invoke("enableColliders", kColliderDelaySeconds);
    start(enableheadColliders(kColliderDelaySeconds));
}

void Enemy::enableColliders() {
    world().log().write("collider enabled in invoke");
    // The player is looked up when the timer fires, not when the slap starts, so one that is gone
    // by then is skipped.
    if (Player* user = Player::live(world())) volumeOn(user->playerheadCollider);
    volumeOn(enemyslapcollider);
}

Routine Enemy::enableheadColliders(float time) {
    co_await wait(time);
    world().log().write("collider enabled in courtine");
    if (Player* user = Player::live(world())) volumeOn(user->playerheadCollider);
    volumeOn(enemyslapcollider);
}

void Enemy::enemyanimationonStart() {
    if (Gameplay* gp = Gameplay::live(world()); gp && gp->isplayerTurn)
        handsonTable();
    else
        idleforSlapping();
}

void Enemy::handsonTable() {
    setParam("slap", 10);
    setParam("effect", 10);
    setParam("cheers", 10);
    setParam("handsontable", 0);
    setParam("idleforslap", 10);
    setParam("beforgettingslap", 10);
}

// Swaps the handsontable and idleforslap values that handsonTable sets. The slap, cheers and
// beforgettingslap parameters keep whatever they held.
void Enemy::idleforSlapping() {
    setParam("effect", 10);
    setParam("handsontable", 10);
    setParam("idleforslap", 0);
}

void Enemy::teaseOpponent() {
    pose::tease(enemyAnimator, world().random());
    start(resethandsontable(kHandsOnTableDelaySeconds));
}

Routine Enemy::resethandsontable(float time) {
    co_await wait(time);
    handsonTable();
}

void Enemy::enemycheers() {
    const int c = pose::cheer(enemyAnimator, world().random());
    // Only cheer 3 after the match has ended is followed by a return to the first idle; other
    // cheers schedule nothing here.
    if (Gamemanager* gm = Gamemanager::live(world()); c == 3 && gm && gm->matchEnd)
        start(resettodefaultState(kResetCheerSeconds));
}

Routine Enemy::makeenemyCheers(float time) {
    co_await wait(time);
    enemycheers();
}

Routine Enemy::resettodefaultState(float time) {
    co_await wait(time);
    pose::backToFirstIdle(enemyAnimator);
}

void Enemy::knockoutEnemy() {
    pose::knockout(enemyAnimator, world().random(), *this, kFirstPush);
    if (Crowd* crowd = Crowd::live(world())) crowd->makecrowdCheers();
}

void Enemy::throwoutofring() { pose::secondPush(*this); }

// Returns the share of health the player has left, or 1 with nothing changed if the match objects
// are missing. With 80 of 100 health and a slap of 20 it returns 0.6.
float Enemy::calculateplayerDamage() {
    Gameplay* gp = Gameplay::live(world());
    Gamemanager* gm = Gamemanager::live(world());
    if (!gp || !gm) return 1.0f;
    // A reply status of 1 bases the draw on the previous slap's power, any other on the player's
    // current strength.
    const int s = gm->getreplyStatus() == 1 ? gm->getpreviousslapPower() : gm->playerslapStrength;
    gp->currentenemySlap = gm->rules().drawOpponentSlap(world().random(), s);
    gp->playercurrentHealth -= gp->currentenemySlap;
    // Only the text stops at 0. With 10 of 100 health and a slap of 25, the stored health is -15
    // and the result -0.15, so callers must expect negative values.
    if (UI* hud = UI::live(world()))
        widgets::setText(hud->playerhealthText,
                    gp->playercurrentHealth <= 0 ? std::string("0") : std::to_string(gp->playercurrentHealth));
    return static_cast<float>(gp->playercurrentHealth) / static_cast<float>(gm->getplayerHealth());
}

}  // namespace sd
