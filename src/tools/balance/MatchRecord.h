// One match of a modelled career, as the balance tool's CSV gives it, one row a match.
// The first fourteen columns are the tool's contract; later ones are only ever added at
// the end, so a reader of the first fourteen reads every file alike.
#pragma once

#include <array>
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
    bool playerFirst = false;  // who slapped first: the toss's winner
    int opponentHealth = 0;  // its full health, as the match HUD shows it at the start
    // The player's landed slaps by the meter's strength index (0 to 5).
    std::array<int, 6> slapsByBand{};
    std::string point;  // the sweep point the career played ("" outside a sweep)
    // On a career's last row: "completed", "gave up" or "failed: WHY"; empty on the others.
    // A failed career's last row is the match it could not finish: its winner is "none".
    std::string end;
    bool finished = true;  // false: the match did not end, and its winner is "none"
};

// The CSV's header and one row, without their line ends. Numbers print the same on every
// machine: skill as its shortest exact form, seconds with two decimals.
extern const char* const kMatchesCsvHeader;
inline constexpr int kContractColumns = 14;
std::string csvRow(const MatchRecord& r);

}  // namespace sd::balance
