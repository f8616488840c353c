// Which careers a balance run plays: N for each skill and each policy, in that order (by
// skill, then policy, then number), each with its own seed.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/balance/UpgradePolicy.h"

namespace sd::balance {

struct CareerSpec {
    int index = 0;
    std::uint64_t seed = 0;
    double skill = 0.0;
    UpgradePolicy policy = UpgradePolicy::None;
};

// A career's seed comes from the run's seed and its index alone, so a career plays the
// same wherever and whenever it is played.
std::uint64_t careerSeed(std::uint64_t runSeed, int index);
// The bot's aim in match `match` (0 first) of a career: its own stream for every match.
std::uint64_t aimSeed(std::uint64_t careerSeed, int match);

std::vector<CareerSpec> planCareers(int careersEach, const std::vector<double>& skills,
                                    const std::vector<UpgradePolicy>& policies, std::uint64_t runSeed);
// The order to hand a plan's careers out in: the first of every skill and policy, then the
// second of each, ...: any stretch of it is a fair sample of the whole (for the estimate of
// the time left), and the long careers of the best players do not all come last.
std::vector<int> handOutOrder(const std::vector<CareerSpec>& plan, int careersEach);

}  // namespace sd::balance
