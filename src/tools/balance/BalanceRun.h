// A whole balance run: plays the careers on threads with a progress line on standard
// error, and streams DIR/matches.csv (the header, then one row a match, ordered by career
// then match) as careers finish, with DIR/matches.json beside it (what the run was: the
// version, the seed, the options, the rule numbers and their hash). With --slaps, every
// landed slap to that file; with --report, the report beside the CSV.
#pragma once

#include <string>

#include "tools/balance/BalanceOptions.h"

namespace sd::balance {

// 0 when every file was written, even with careers that could not finish (their rows say
// so); 1, with one line on standard error, when a file failed.
int runBalance(const BalanceOptions& options);

// The companion JSON of a run with these options (without a line end).
std::string runMetadata(const BalanceOptions& options, const std::vector<SweepPoint>& points, int careersInAll);

}  // namespace sd::balance
