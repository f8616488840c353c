// The balance report: DIR/report.html and its PNG plots, made from DIR/matches.csv by
// tools/balance_report.py with Debian's matplotlib.
#pragma once

#include <string>
#include <vector>

namespace sd::balance {

// Runs the report script on the CSVs (the shares of one run, in order, or one file),
// writing into `outDir`; false and `why` when it cannot be found or run, or fails (its own
// messages go to standard error as they come).
bool makeReport(const std::vector<std::string>& csvs, const std::string& outDir, std::string& why);

}  // namespace sd::balance
