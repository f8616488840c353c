// Which careers a balance run plays: N for each skill and each policy, in that order (by
// skill, then policy, then number), each with its own seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/progress/RuleTable.h"
#include "tools/balance/UpgradePolicy.h"

namespace sd::balance {

struct CareerSpec {
    int index = 0;
    std::uint64_t seed = 0;
    double skill = 0.0;
    UpgradePolicy policy = UpgradePolicy::None;
    std::string point;  // the sweep point's label, "" outside a sweep
    RuleTable rules;    // the numbers it plays with
};

// A career's seed comes from the run's seed and its index alone, so a career plays the
// same wherever and whenever it is played.
std::uint64_t careerSeed(std::uint64_t runSeed, int index);
// The bot's aim in match `match` (0 first) of a career: its own stream for every match.
std::uint64_t aimSeed(std::uint64_t careerSeed, int match);
// Whether a rewarded ad is there at that match's result: another stream.
std::uint64_t adSeed(std::uint64_t careerSeed, int match);

// A point of a sweep: the numbers played there, and its label ("pricePerPurchase=100").
struct SweepPoint {
    std::string label;
    RuleTable rules;
};
// One swept number and the values it takes, as given ("pricePerPurchase", {"50", "100"}).
struct SweepAxis {
    std::string name;
    std::vector<std::string> values;
};
// Every combination of the axes' values over `base`, the last axis fastest; one point, with
// an empty label, without axes. False and `why` for a name or value the table refuses.
bool sweepPoints(const RuleTable& base, const std::vector<SweepAxis>& axes, std::vector<SweepPoint>& out,
                 std::string& why);

// The careers of a run: by point, then skill, then policy, then number. A career's seed
// comes from the run's seed and its place within its point: the same player meets every
// point (the differences between points are then the rules', not the draws'). Each career
// is made when asked for, so a plan of a million careers holds no more than one of ten.
class CareerPlan {
public:
    CareerPlan(int careersEach, std::vector<double> skills, std::vector<UpgradePolicy> policies,
               std::uint64_t runSeed, std::vector<SweepPoint> points = {{}});
    int size() const { return perPoint_ * static_cast<int>(points_.size()); }
    CareerSpec at(int index) const;

private:
    int careersEach_;
    std::vector<double> skills_;
    std::vector<UpgradePolicy> policies_;
    std::uint64_t runSeed_;
    std::vector<SweepPoint> points_;
    int perPoint_;
};

// The careers of share k (1 to n) of a plan of `total`: one stretch of it, so that the n
// shares' files, one after the other, are the whole run's file.
struct Stretch {
    int first = 0;
    int end = 0;  // one past the last
};
Stretch shareOf(int total, int k, int n);

}  // namespace sd::balance
