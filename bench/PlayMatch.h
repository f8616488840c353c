// One whole match on the real scenes, played by the driver's bot from the toss to the
// result, with no trace kept, as a bulk simulation plays it.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

#include "backends/headless/Driver.h"
#include "content/Scenes.h"

namespace bench {

// The frames the match took, or 0 when it did not run to its end. `hook`, if any, runs in
// every frame of the world.
inline std::uint64_t playMatch(std::uint64_t seed, float stepSeconds, sd::FrameHook* hook = nullptr) {
    sd::headless::DriverOptions opts;
    opts.seed = seed;
    opts.stepSeconds = stepSeconds;
    opts.keepTrace = false;
    opts.afterBoot = [hook](sd::World& w) {
        if (hook) w.addFrameHook(hook);
        w.loadScene(sd::content::kMatchScene);
    };
    sd::headless::Driver driver(opts);
    const bool ran = driver.runText("autoplay 0.8\n") == 0;
    if (hook) driver.world()->removeFrameHook(hook);
    return ran ? driver.world()->time().frame : 0;
}

// The match bench's loop: whole matches with new seeds for as long as the benchmark runs,
// reported as frames/s, matches/s and frames/match.
inline void headlessMatches(benchmark::State& state, float stepSeconds) {
    std::uint64_t seed = 1;
    double frames = 0.0;
    for (auto _ : state) {
        const std::uint64_t played = playMatch(seed++, stepSeconds);
        if (played == 0) {
            state.SkipWithError("the match did not run to its end");
            break;
        }
        frames += static_cast<double>(played);
    }
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/match"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
