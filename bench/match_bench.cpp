// One whole headless match on the real scenes, played by the driver's bot: game-logic
// frames per second and matches per second on one core. No trace is kept, as in a bulk
// simulation. The argument is the step in frames per second (60 as played, 30 as soaked).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "PlayMatch.h"

namespace {

void BM_HeadlessMatch(benchmark::State& state) {
    const float step = 1.0f / static_cast<float>(state.range(0));
    std::uint64_t seed = 1;
    double frames = 0.0;
    for (auto _ : state) {
        const std::uint64_t played = bench::playMatch(seed++, step);
        if (played == 0) {
            state.SkipWithError("the match did not run to its end");
            break;
        }
        frames += static_cast<double>(played);
    }
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/match"] =
        benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessMatch)->Arg(60)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
