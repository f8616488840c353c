// One whole headless match on the real scenes, played by the driver's bot: game-logic
// frames per second and matches per second on one core. No trace is kept, as in a bulk
// simulation. The argument is the step in frames per second (60 as played, 30 as soaked).
#include <benchmark/benchmark.h>

#include "HeadlessMatches.h"

namespace {

void BM_HeadlessMatch(benchmark::State& state) {
    bench::headlessMatches(state, 1.0f / static_cast<float>(state.range(0)));
}
BENCHMARK(BM_HeadlessMatch)->Arg(60)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
