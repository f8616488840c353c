// Plays the careers of a plan and hands their rows out in the plan's order as they finish,
// so that a run of any size holds only the careers under way.
//
// Each career plays in a world of its own, and a world keeps all of its game to itself,
// so `jobs` threads play careers side by side, taking the next one as they finish. A
// career's rows depend only on its spec, so the file is the same whatever the number of
// threads and whichever thread played which career.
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

// One career's lines, each with its line end.
struct CareerOutput {
    int index = 0;
    std::string rows;
    std::string slaps;  // only when asked for
    bool failed = false;
};

struct PoolResult {
    int careersFailed = 0;  // careers whose last row says they could not finish
};

struct PoolTask {
    const CareerPlan& plan;
    Stretch careers;  // of the plan, in order
    const CareerRules& rules;
    bool slaps = false;
    int jobs = 1;  // threads; <= 1: in the caller's
};

PoolResult playCareers(const PoolTask& task, const std::function<void(const CareerOutput&)>& write,
                       const std::function<void(const PoolProgress&)>& progress);

}  // namespace sd::balance
