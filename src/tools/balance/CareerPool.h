// Plays the careers of a plan in worker processes and gathers their CSV rows by career.
//
// The game keeps class-wide pointers to its live components, so two careers cannot share
// a process at the same time; they can follow one another in it. With jobs > 1 the pool
// forks that many workers, hands each a career index at a time over a pipe, and reads back
// one line a match ("r ROW"), then "d" when the career is done or "f WHY" when it failed.
// A career's rows depend only on its spec, so the gathered rows are the same whatever the
// number of workers and whichever worker played which career.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/balance/Career.h"
#include "tools/balance/CareerPlan.h"

namespace sd::balance {

struct PoolProgress {
    int careersDone = 0;
    int careersTotal = 0;
    long long matches = 0;
};

struct PoolResult {
    bool ok = false;
    std::string why;  // one line, when not ok
    std::vector<std::vector<std::string>> rows;  // by career index
};

// `order` is the order careers are handed out in (indices into plan); `progress` hears
// every match and every finished career. jobs <= 1 plays in this process.
PoolResult playCareers(const std::vector<CareerSpec>& plan, const std::vector<int>& order, const CareerRules& rules,
                       int jobs, const std::function<void(const PoolProgress&)>& progress);

}  // namespace sd::balance
