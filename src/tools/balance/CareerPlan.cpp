/*
 * Turns a career's number into all that the career needs, by arithmetic alone, so no list of
 * careers is kept. Sweep points are built beforehand by setting rules on copies of a base table;
 * the plan then picks point, skill and policy by division and remainder. Seeds are chained through
 * mix, from run to career and from career to match.
 */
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
    // The run's seed is mixed before the index goes in. Without that, run 0 with index 1 and run 1
    // with index 0 would share a seed, as 0^1 equals 1^0.
    return mix(mix(runSeed) ^ static_cast<std::uint64_t>(index));
}

std::uint64_t aimSeed(std::uint64_t careerSeed, int match) {
    // The constant differs from the one in adSeed, so a match's aim and its ad draw from separate
    // seeds.
    return mix(careerSeed ^ mix(0xA1A1A1A1ull + static_cast<std::uint64_t>(match)));
}

std::uint64_t adSeed(std::uint64_t careerSeed, int match) {
    return mix(careerSeed ^ mix(0xADF111ADull + static_cast<std::uint64_t>(match)));
}

bool sweepPoints(const RuleTable& base, const std::vector<SweepAxis>& axes, std::vector<SweepPoint>& out,
                 std::string& why) {
    // Each axis multiplies the list: a=1,2 and then b=3,4 give "a=1 b=3", "a=1 b=4", "a=2 b=3",
    // "a=2 b=4". An axis without values leaves no points. On a refusal `out` is untouched.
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

// perPoint_ reads the members because the parameters have been moved from; it is declared after
// them, so it is initialised after them.
CareerPlan::CareerPlan(int careersEach, std::vector<double> skills, std::vector<UpgradePolicy> policies,
                       std::uint64_t runSeed, std::vector<SweepPoint> points)
    : careersEach_(careersEach),
      skills_(std::move(skills)),
      policies_(std::move(policies)),
      runSeed_(runSeed),
      points_(std::move(points)),
      perPoint_(careersEach_ * static_cast<int>(skills_.size() * policies_.size())) {}

CareerSpec CareerPlan::at(int index) const {
    // With 10 careers each, 2 skills and 3 policies, a point has 60 careers. Index 75 is then
    // point 1, place 15, group 1: the first skill with the second policy, and the same seed as
    // index 15.
    const int within = index % perPoint_;
    const int group = within / careersEach_;
    const SweepPoint& point = points_[static_cast<std::size_t>(index / perPoint_)];
    CareerSpec s;
    s.index = index;
    s.seed = careerSeed(runSeed_, within);
    s.skill = skills_[static_cast<std::size_t>(group) / policies_.size()];
    s.policy = policies_[static_cast<std::size_t>(group) % policies_.size()];
    s.point = point.label;
    s.rules = point.rules;
    return s;
}

Stretch shareOf(int total, int k, int n) {
    // Share k ends where share k+1 starts, so no career is lost or played twice: 10 in 3 shares
    // cuts at 0, 3, 6, 10. The product is taken in 64 bits because total times i may not fit an
    // int.
    auto at = [&](int i) { return static_cast<int>(static_cast<long long>(total) * i / n); };
    return {at(k - 1), at(k)};
}

}  // namespace sd::balance
