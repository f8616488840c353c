// What the two slap triggers share when a slap lands: the sounds chosen by a slap index,
// the hit effect rows, the hit reaction drawn against the last one, and switching all four
// trigger volumes off. Not a component; Playerslap and Enemyslap call these.
//
// One user's slap, end to end (the opponent's runs the same from Enemy::makeenemyHit, with
// Enemyslap and UI::damagePlayer):
//   1. Cameramove arrives on the user's side: the meter bar shows, Gameplay::playerReady.
//   2. Hand::onTick sees a tap (World::tapWentDown) and starts checkuserclickonUpgrade(0.2 s);
//      the marker keeps sweeping meanwhile.
//   3. 0.2 s later Hand::makeHit reads the marker: power, then slapIndex (0-5, MeterScale.h);
//      Player::makeplayerHit sets the animator's "slap" (the clip is drawn from the bag of
//      six, not chosen by the index), switches the opponent's head volume on, and 0.25 s later
//      the user's hand volume.
//   4. The clip carries the hand bone, and its volume with it, into the opponent's head: the
//      world's trigger pass delivers Playerslap::onContact (tag "enemyhead").
//   5. slap::land below: sounds by slapIndex, vibration, UI::damageEnemy (which has
//      Player::calculateenemyDamage take (slapIndex + 1) x a fifth of the slap power off the
//      opponent's health and reports the slap), an effect and a reaction on the opponent,
//      every volume off, Gameplay::checkforWinner.
//   6. Unless that was the knockout: the user cheers, teases at 1 s, the camera swings to the
//      opponent at 1.5 s (rotateCamera), and at 6 s resetplayerAnimator has the opponent slap.
#pragma once

#include <array>
#include <functional>

#include "rules/match/MatchQuery.h"

namespace sd {

class Animator;
class SceneObject;
class World;

namespace slap {

// slapEffect, boomEffect, circlestars, kapow, zap, pow: a fighter's six hit effects.
using Effects = std::array<SceneObject*, 6>;

// Impact, then reaction: 0-1 slow and "aww", 4 "amazed", anything else "oo".
void playSounds(World& world, int index);
// Vibrates unless the stored "vibrate" is non-zero.
void vibrate(World& world);
// Shows the effects of row e (0..5).
void showEffect(const Effects& effects, int e);
void hideEffects(const Effects& effects);
// Draws 0..6 until it differs from the game manager's previousslapIndex, and stores it.
int drawReaction(World& world);
// User's hand, user's head, opponent's head, opponent's hand.
void switchOffVolumes(World& world);

// The landing itself, from the sounds to the winner check: sounds by `soundIndex`,
// vibration, `damage` (the HUD's call, returning what the trace reports), a hit effect and
// reaction on the struck fighter, all volumes off, then the match driver's winner check.
void land(World& world, int soundIndex, const std::function<SlapReport()>& damage,
          const Effects& struckEffects, Animator* struckAnimator);

}  // namespace slap
}  // namespace sd
