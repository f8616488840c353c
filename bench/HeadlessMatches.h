// The match bench's loop as a Google Benchmark body, kept apart from PlayMatch.h so that
// the WebAssembly logic benchmark, which has no Google Benchmark, can share the match.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

#include "PlayMatch.h"

namespace bench {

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
