#include "rules/progress/RuleTable.h"

#include "engine/Random.h"

namespace sd {

int RuleTable::drawOpponentSlap(Random& random, int power) const {
    const float p = static_cast<float>(power);
    return static_cast<int>(random.range(opponentSlapLow * p, opponentSlapHigh * p));
}

}  // namespace sd
