// What a balance run shows while it plays: on a terminal, one line redrawn in place with a
// bar of the careers done, the matches played and an estimate of the time left; elsewhere
// (a log, a pipe) a plain line now and then and one at the end.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/balance/CareerPool.h"

namespace sd::balance {

class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    ProgressBar(std::FILE* out, bool terminal);
    void update(const PoolProgress& p);
    // The last figures, on a line of their own.
    void finish(const PoolProgress& p);

    // The line for these figures after `elapsed` seconds, without a line end.
    static std::string describe(const PoolProgress& p, double elapsed, bool withBar);

private:
    void draw(const PoolProgress& p, Clock::time_point now);

    std::FILE* out_;
    bool terminal_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
};

}  // namespace sd::balance
