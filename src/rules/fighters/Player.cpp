/*
 * Poses the user's fighter by writing integers to an animator taken from the match driver in
 * onBegin; while there is none, pose::set drops the writes. makeplayerHit begins a slap by drawing
 * a clip and arming the volumes, but takes no health. The damage is worked out in
 * calculateenemyDamage once the slap has landed. Poses that must follow later run as routines on
 * this component.
 */
#include "rules/fighters/Player.h"

#include <string>

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/Poses.h"
#include "rules/match/Gameplay.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/UI.h"
#include "rules/stage/Crowd.h"

namespace sd {

namespace {
const std::vector<int> kBagOrder{0, 1, 2, 3, 4, 5};
}

Player::Player() {
    // The name must match the one pose::knockout passes to invoke.
    registerCall("throwoutofring", [this] { throwoutofring(); });
}

Player::~Player() {
    if (attached() && player(world()) == this) player(world()) = nullptr;
}

void Player::setParam(const char* name, int value) { pose::set(playerAnimator, name, value); }

void Player::onCreate() {
    slapindexlist = kBagOrder;
    playerlastslapindex = 0;
}

void Player::onBegin() {
    player(world()) = this;
    if (Gameplay* gp = Gameplay::live(world())) playerAnimator = gp->playerAnimator;
    if (!playerAnimator) world().log().write("Player: no animator from the match driver");
}

void Player::generaterandomnumberforSlap() {
    playerlastslapindex = pose::drawFromBag(slapindexlist, kBagOrder, world().random());
}

void Player::makeplayerHit() {
    generaterandomnumberforSlap();
    setParam("slap", playerlastslapindex);
    // The head volume comes on now and the hand's 0.25 s later; slap::land switches both off
    // again.
    if (Enemy* e = Enemy::live(world()); e && e->enemyheadCollider && e->enemyheadCollider->trigger())
        e->enemyheadCollider->trigger()->enabled = true;
    start(enableColliders(kHandColliderDelaySeconds));
}

Routine Player::enableColliders(float time) {
    co_await wait(time);
    world().log().write("collider enabled in courtine player");
    if (playerslapcollider && playerslapcollider->trigger()) playerslapcollider->trigger()->enabled = true;
}

void Player::playeranimationonStart() {
    Gameplay* gp = Gameplay::live(world());
    if (!gp) return;
    gp->rotateCamera();
    if (gp->isplayerTurn) {
        idleforSlapping();
    } else {
        handsonTable();
        if (UI* hud = UI::live(world())) hud->hidestamnaBar();
    }
}

// Writes all five parameters so that nothing of the previous pose stays on; the one set to 0 is
// the pose wanted. idleforSlapping does the same with the last two swapped.
void Player::handsonTable() {
    setParam("slap", 10);
    setParam("effect", 10);
    setParam("cheers", 10);
    setParam("handsontable", 0);
    setParam("idleforslap", 10);
}

// The taunt's "beforgettingslap" value outlasts the return to handsonTable, which doesn't write
// it; slap::land switches it off when this fighter is struck.
void Player::teaseOpponent() {
    pose::tease(playerAnimator, world().random());
    start(resethandsontable(kHandsOnTableDelaySeconds));
}

void Player::idleforSlapping() {
    setParam("slap", 10);
    setParam("effect", 10);
    setParam("cheers", 10);
    setParam("handsontable", 10);
    setParam("idleforslap", 0);
}

Routine Player::resethandsontable(float time) {
    co_await wait(time);
    handsonTable();
}

void Player::playercheers() {
    const int c = pose::cheer(playerAnimator, world().random());
    // Of the five cheers, only 3 leads back to the first idle, and only once the match has ended.
    if (Gamemanager* gm = Gamemanager::live(world()); c == 3 && gm && gm->matchEnd)
        start(resettodefaultState(kResetCheerSeconds));
}

Routine Player::makeplayerCheers(float time) {
    co_await wait(time);
    playercheers();
}

Routine Player::resettodefaultState(float time) {
    co_await wait(time);
    pose::backToFirstIdle(playerAnimator);
}

void Player::knockoutPlayer() {
    pose::knockout(playerAnimator, world().random(), *this, kFirstPush);
    if (Crowd* crowd = Crowd::live(world())) crowd->makecrowdCheers();
}

void Player::throwoutofring() { pose::secondPush(*this); }

// Takes the slap off the opponent's health and returns the fraction left. With strength 52 and
// index 3, a fifth is 10 (10.4 truncated) and the slap takes 4 x 10 = 40; from 200 of 200 that
// leaves 160, or 0.8. Index 0 still takes one fifth, and index 5 takes six.
float Player::calculateenemyDamage() {
    Gameplay* gp = Gameplay::live(world());
    Gamemanager* gm = Gamemanager::live(world());
    // 1 reads as full health; nothing has been changed.
    if (!gp || !gm) return 1.0f;
    Hand* meter = Hand::live(world());
    const int index = meter ? meter->slapIndex : 0;
    const int fifth = static_cast<int>(static_cast<float>(gm->playerslapStrength) / 5.0f);
    gp->currentplayerSlap = (index + 1) * fifth;
    gp->enemycurrentHealth -= gp->currentplayerSlap;
    // The text stops at 0, while the stored health and the returned fraction can go below it.
    if (UI* hud = UI::live(world()))
        widgets::setText(hud->enemyhealthText,
                    gp->enemycurrentHealth <= 0 ? std::string("0") : std::to_string(gp->enemycurrentHealth));
    return static_cast<float>(gp->enemycurrentHealth) / static_cast<float>(gm->enemyHealth);
}

}  // namespace sd
