// What the two slap triggers share when a slap lands: the sounds chosen by a slap index,
// the hit effect rows, the hit reaction drawn against the last one, and switching all four
// trigger volumes off. Not a component; Playerslap and Enemyslap call these.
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
