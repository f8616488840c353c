// The progress line: what it says at the start, midway and at the end of a run.
#include "tools/balance/ProgressBar.h"

#include <gtest/gtest.h>

namespace sd::balance {
namespace {

TEST(ProgressBarTest, SaysTheCareersTheMatchesAndTheTimeLeft) {
    struct Case {
        PoolProgress p;
        double elapsed;
        bool bar;
        const char* says;
    };
    const Case cases[] = {
        {{.careersDone = 0, .careersTotal = 40, .matches = 0}, 0.0, false, "0/40 careers, 0 matches"},
        {{.careersDone = 10, .careersTotal = 40, .matches = 500}, 20.0, false,
         "10/40 careers, 500 matches, 25 matches/s, about 1m00s left"},
        {{.careersDone = 1, .careersTotal = 3, .matches = 9}, 3600.0, true,
         "[########................] 1/3 careers, 9 matches, 0 matches/s, about 2h00m left"},
        {{.careersDone = 40, .careersTotal = 40, .matches = 2000}, 9.6, true,
         "[########################] 40/40 careers, 2000 matches, 208 matches/s, 10s"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressBar::describe(c.p, c.elapsed, c.bar), c.says);
}

}  // namespace
}  // namespace sd::balance
