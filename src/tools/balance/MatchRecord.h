// One match of a modelled career, as the balance tool's CSV gives it, one row a match.
#pragma once

#include <cstdint>
#include <string>

#include "tools/balance/UpgradePolicy.h"

namespace sd::balance {

struct MatchRecord {
    int career = 0;  // the career's index in the run
    std::uint64_t seed = 0;  // the career's seed
    double skill = 0.0;
    UpgradePolicy policy = UpgradePolicy::None;
    int level = 0;
    int attempt = 0;  // 1 for the first match of a level, 2 for its first retry, ...
    bool playerWon = false;
    int slaps = 0;  // landed by either fighter
    double matchSeconds = 0.0;  // game time from the match scene's load to the knockout
    int coinsBefore = 0;  // the balance as the match starts
    int coinsAfter = 0;  // once the result and any reward are paid, purchases taken off
    int health = 0;  // the player's full health and slap power in the match
    int slapPower = 0;
    int adsWatched = 0;  // from the result to the next match: rewarded and interstitial
    // Read off the match HUD as the match starts; not in the CSV.
    int opponentHealth = 0;
};

// The CSV's header and one row, without their line ends. Numbers print the same on every
// machine: skill as its shortest exact form, seconds with two decimals.
extern const char* const kMatchesCsvHeader;
std::string csvRow(const MatchRecord& r);

}  // namespace sd::balance
