// Plays the careers of a plan and hands their rows out in the plan's order as they finish,
// so that a run of any size holds only the careers under way.
//
// The game kept class-wide pointers to its live components, so two careers could not
// share a process at the same time; they could follow one another in it. With jobs > 1 the
// pool forks that many workers, hands each a career index at a time over a pipe, and reads
// back one line a match ("r ROW"), one a slap ("s ROW") and "d" when the career is done. A
// career's rows depend only on its spec, so the file is the same whatever the number of
// workers and whichever worker played which career.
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
    bool ok = false;
    std::string why;  // one line, when not ok: a worker died, a pipe broke
    int careersFailed = 0;  // careers whose last row says they could not finish
};

struct PoolTask {
    const CareerPlan& plan;
    Stretch careers;  // of the plan, in order
    const CareerRules& rules;
    bool slaps = false;
    int jobs = 1;  // <= 1: in this process
};

PoolResult playCareers(const PoolTask& task, const std::function<void(const CareerOutput&)>& write,
                       const std::function<void(const PoolProgress&)>& progress);

}  // namespace sd::balance
