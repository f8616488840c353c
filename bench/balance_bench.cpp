// Whole careers as the balance tool plays them, on one core at the 1/30 s step, against the
// headless match bench in the same run: BM_HeadlessMatch/30 is match_bench's (a boot, the
// match scene, the bot to the knockout), BM_BalanceCareer plays careers of a good player
// who buys upgrades and watches the rewarded ads, through the menu, the toss, the result
// panels, the coin counts, the ads and the interstitials. "matches/s" of the second is the
// tool's rate per worker; bench/balance_rate.sh prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "HeadlessMatches.h"
#include "tools/balance/Career.h"
#include "tools/balance/CareerPlan.h"

namespace {

constexpr float kStep = 1.0f / 30.0f;

void BM_HeadlessMatch(benchmark::State& state) { bench::headlessMatches(state, kStep); }
BENCHMARK(BM_HeadlessMatch)->Name("BM_HeadlessMatch/30")->Unit(benchmark::kMillisecond);

void BM_BalanceCareer(benchmark::State& state) {
    const sd::balance::CareerRules rules{.levels = 10, .retries = 5, .watchAds = true, .stepSeconds = kStep};
    int index = 0;
    double matches = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        const sd::balance::CareerSpec spec{.index = index, .seed = sd::balance::careerSeed(1, index), .skill = 0.9,
                                           .policy = sd::balance::UpgradePolicy::Any};
        ++index;
        sd::balance::Career career(spec, rules);
        if (!career.play([&matches](const sd::balance::MatchRecord&) { ++matches; })) {
            state.SkipWithError(career.why().c_str());
            break;
        }
        frames += static_cast<double>(career.frames());
    }
    state.counters["matches/s"] = benchmark::Counter(matches, benchmark::Counter::kIsRate);
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["frames/match"] = matches > 0 ? frames / matches : 0.0;
    state.counters["matches/career"] = matches / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BalanceCareer)->Unit(benchmark::kMillisecond);

}  // namespace
