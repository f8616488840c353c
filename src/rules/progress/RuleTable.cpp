/*
 * Computes one opponent slap from a fighter's power and the shares in the table that the given
 * world holds.
 */
#include "rules/progress/RuleTable.h"

#include "engine/Random.h"
#include "engine/World.h"

namespace sd {

RuleTable& RuleTable::of(World& world) { return world.slot<RuleTable>(); }

int RuleTable::drawOpponentSlap(Random& random, int power) const {
    const float p = static_cast<float>(power);
    return static_cast<int>(random.range(opponentSlapLow * p, opponentSlapHigh * p));
}

}  // namespace sd
