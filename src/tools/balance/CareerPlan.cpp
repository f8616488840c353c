#include "tools/balance/CareerPlan.h"

#include "tools/balance/RulesFile.h"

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

std::uint64_t adSeed(std::uint64_t careerSeed, int match) {
    return mix(careerSeed ^ mix(0xADF111ADull + static_cast<std::uint64_t>(match)));
}

bool sweepPoints(const RuleTable& base, const std::vector<SweepAxis>& axes, std::vector<SweepPoint>& out,
                 std::string& why) {
    std::vector<SweepPoint> points = {{"", base}};
    for (const SweepAxis& axis : axes) {
        std::vector<SweepPoint> next;
        for (const SweepPoint& p : points)
            for (const std::string& v : axis.values) {
                SweepPoint q = p;
                if (!setRule(q.rules, axis.name, v, why)) return false;
                q.label += (q.label.empty() ? "" : " ") + axis.name + "=" + v;
                next.push_back(std::move(q));
            }
        points = std::move(next);
    }
    out = std::move(points);
    return true;
}

std::vector<CareerSpec> planCareers(int careersEach, const std::vector<double>& skills,
                                    const std::vector<UpgradePolicy>& policies, std::uint64_t runSeed,
                                    const std::vector<SweepPoint>& points) {
    std::vector<CareerSpec> plan;
    for (const SweepPoint& point : points) {
        int within = 0;
        for (double skill : skills)
            for (UpgradePolicy policy : policies)
                for (int n = 0; n < careersEach; ++n)
                    plan.push_back({.index = static_cast<int>(plan.size()),
                                    .seed = careerSeed(runSeed, within++),
                                    .skill = skill,
                                    .policy = policy,
                                    .point = point.label,
                                    .rules = point.rules});
    }
    return plan;
}

Stretch shareOf(int total, int k, int n) {
    auto at = [&](int i) { return static_cast<int>(static_cast<long long>(total) * i / n); };
    return {at(k - 1), at(k)};
}

}  // namespace sd::balance
