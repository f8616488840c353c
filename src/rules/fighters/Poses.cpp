/*
 * Turns poses into animator parameters and random draws for both fighters. Every write goes
 * through set, which ignores a null animator, so callers needn't check. A knockout may run in two
 * stages: a forward push now, then a named call back into the fighter, which ends in secondPush.
 */
#include "rules/fighters/Poses.h"

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"

namespace sd::pose {

namespace {
constexpr float kSecondPushDelaySeconds = 0.1f;
constexpr float kUpwardPush = 120.0f;
}  // namespace

void set(Animator* animator, const char* name, int value) {
    if (animator) animator->setInteger(name, value);
}

// Leaves "beforgettingslap", "initialidle" and "death" as they are.
void clearActions(Animator* a) {
    set(a, "slap", kParameterOff);
    set(a, "effect", kParameterOff);
    set(a, "cheers", kParameterOff);
    set(a, "handsontable", kParameterOff);
    set(a, "idleforslap", kParameterOff);
}

void tease(Animator* a, Random& random) {
    clearActions(a);
    set(a, "beforgettingslap", random.range(0, 2));
}

int cheer(Animator* a, Random& random) {
    const int c = random.range(0, 5);
    set(a, "cheers", c);
    return c;
}

void backToFirstIdle(Animator* a) {
    set(a, "cheers", kParameterOff);
    set(a, "idleforslap", kParameterOff);
    set(a, "initialidle", 0);
}

void knockout(Animator* a, Random& random, Component& fighter, float forwardPush) {
    clearActions(a);
    const int d = random.range(0, 3);
    if (d == 2) set(a, "death", 2);
    if (d == 1) set(a, "death", 1);
    if (d == 0) {
        set(a, "death", 0);
        fighter.object().addBody().addForce({0.0f, 0.0f, forwardPush}, ForceMode::Force);
        // Reaches the fighter by name, so its class must have registered this call, as Player's
        // constructor does.
        fighter.invoke("throwoutofring", kSecondPushDelaySeconds);
    }
}

void secondPush(Component& fighter) {
    if (Body* b = fighter.object().body()) b->addForce({0.0f, kUpwardPush, 0.0f}, ForceMode::Force);
}

// From {0, 1, 2, 3, 4, 5}, i = 2 draws 2 and leaves {0, 1, 3, 4, 5}. No entry repeats until the
// bag is used up; across a refill the same one can come twice running.
int drawFromBag(std::vector<int>& bag, const std::vector<int>& order, Random& random) {
    if (bag.empty()) bag = order;
    const int i = random.range(0, static_cast<int>(bag.size()));
    const int drawn = bag[static_cast<std::size_t>(i)];
    bag.erase(bag.begin() + i);
    if (bag.empty()) bag = order;
    return drawn;
}

}  // namespace sd::pose
