// The balance report: DIR/report.html and its PNG plots, made from DIR/matches.csv by
// tools/balance_report.py with Debian's matplotlib.
#pragma once

#include <string>

namespace sd::balance {

// Runs the report script on `csv`, writing into `outDir`; false and `why` when it cannot
// be found or run, or fails (its own messages go to standard error as they come).
bool makeReport(const std::string& csv, const std::string& outDir, std::string& why);

}  // namespace sd::balance
