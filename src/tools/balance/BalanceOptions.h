// What a balance run plays and where it writes: the options of slapduel-balance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/progress/RuleTable.h"
#include "tools/balance/Career.h"
#include "tools/balance/CareerPlan.h"
#include "tools/balance/UpgradePolicy.h"

namespace sd::balance {

struct BalanceOptions {
    int careers = 20;  // for each skill and each policy (and each sweep point)
    std::vector<double> skills = {0.2, 0.4, 0.6, 0.8, 1.0};
    std::vector<UpgradePolicy> policies{std::begin(kAllPolicies), std::end(kAllPolicies)};
    CareerRules rules;
    RuleTable table;  // the shipped numbers, or a tuning file's
    std::string rulesFile;  // where `table` came from, "" for the shipped numbers
    std::vector<SweepAxis> sweep;
    std::uint64_t seed = 1;
    int jobs = 0;  // 0: one for each CPU this process may run on
    std::string outDir = "balance";
    bool report = false;
    bool printRules = false;
    std::optional<int> onlyCareer;  // --career N
    int shard = 1;  // --shard K/N
    int shards = 1;
    std::string slapsFile;  // --slaps FILE
    std::string settingsFile;  // --from-settings FILE, already read into rules.startSettings
    std::vector<std::string> command;  // the arguments as given, for the metadata
};

// The CPUs this process may run on (its affinity mask), at least 1.
int usableCpus();

}  // namespace sd::balance
