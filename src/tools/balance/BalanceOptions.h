// What a balance run plays and where it writes: the options of slapduel-balance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/balance/Career.h"
#include "tools/balance/UpgradePolicy.h"

namespace sd::balance {

struct BalanceOptions {
    int careers = 20;  // for each skill and each policy
    std::vector<double> skills = {0.2, 0.4, 0.6, 0.8, 1.0};
    std::vector<UpgradePolicy> policies{std::begin(kAllPolicies), std::end(kAllPolicies)};
    CareerRules rules;
    std::uint64_t seed = 1;
    int jobs = 0;  // 0: one a core
    std::string outDir = "balance";
    bool report = false;
};

}  // namespace sd::balance
