#include "tools/balance/CareerPlan.h"

namespace sd::balance {

namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated outputs.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

std::uint64_t careerSeed(std::uint64_t runSeed, int index) {
    return mix(mix(runSeed) ^ static_cast<std::uint64_t>(index));
}

std::uint64_t aimSeed(std::uint64_t careerSeed, int match) {
    return mix(careerSeed ^ mix(0xA1A1A1A1ull + static_cast<std::uint64_t>(match)));
}

std::vector<CareerSpec> planCareers(int careersEach, const std::vector<double>& skills,
                                    const std::vector<UpgradePolicy>& policies, std::uint64_t runSeed) {
    std::vector<CareerSpec> plan;
    for (double skill : skills)
        for (UpgradePolicy policy : policies)
            for (int n = 0; n < careersEach; ++n) {
                const int index = static_cast<int>(plan.size());
                plan.push_back({.index = index, .seed = careerSeed(runSeed, index), .skill = skill, .policy = policy});
            }
    return plan;
}

std::vector<int> handOutOrder(const std::vector<CareerSpec>& plan, int careersEach) {
    std::vector<int> order;
    order.reserve(plan.size());
    if (careersEach <= 0) return order;
    const int groups = static_cast<int>(plan.size()) / careersEach;
    for (int n = 0; n < careersEach; ++n)
        for (int g = 0; g < groups; ++g) order.push_back(g * careersEach + n);
    return order;
}

}  // namespace sd::balance
