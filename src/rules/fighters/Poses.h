// Pose steps the two fighters share, on a fighter's animator (10 switches a parameter
// off). Not a component: Player and Enemy call these from their own operations, which
// keep the parts where the twins differ.
#pragma once

#include <vector>

namespace sd {

class Animator;
class Component;
class Random;

namespace pose {

void set(Animator* animator, const char* name, int value);
// "slap", "effect", "cheers", "handsontable", "idleforslap" to 10, in that order.
void clearActions(Animator* animator);
// clearActions, then "beforgettingslap" 0 or 1.
void tease(Animator* animator, Random& random);
// "cheers" 0..4; returns the drawn cheer.
int cheer(Animator* animator, Random& random);
// "cheers" and "idleforslap" 10, "initialidle" 0.
void backToFirstIdle(Animator* animator);
// clearActions, then "death" 0..2. A draw of 0 also throws the fighter's own object: a new
// body pushed `forwardPush` along world forward now and, by the fighter's registered call
// "throwoutofring" 0.1 s later, upward (secondPush).
void knockout(Animator* animator, Random& random, Component& fighter, float forwardPush);
void secondPush(Component& fighter);
// Takes a random entry out of the bag, refilling it in `order` once empty.
int drawFromBag(std::vector<int>& bag, const std::vector<int>& order, Random& random);

}  // namespace pose
}  // namespace sd
