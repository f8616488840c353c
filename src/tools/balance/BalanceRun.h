// A whole balance run: plays the careers over the workers with a progress line on standard
// error, writes DIR/matches.csv (header, then one row a match, ordered by career then
// match) and, with --report, the report beside it.
#pragma once

#include "tools/balance/BalanceOptions.h"

namespace sd::balance {

// 0 when every file was written; 1, with one line on standard error, otherwise.
int runBalance(const BalanceOptions& options);

}  // namespace sd::balance
