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
    sd::balance::CareerRules rules;
    rules.levels = 10;
    rules.retries = 5;
    rules.watchAds = true;
    rules.stepSeconds = kStep;
    rules.player = state.range(0) == 0 ? sd::balance::PlayerModel::Aim : sd::balance::PlayerModel::Time;
    int index = 0;
    double matches = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        sd::balance::CareerSpec spec;
        spec.index = index;
        spec.seed = sd::balance::careerSeed(1, index);
        spec.skill = 0.9;
        spec.policy = sd::balance::UpgradePolicy::Any;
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
// 0: the aiming bot, as the tool played before it timed taps; 1: the player in time.
BENCHMARK(BM_BalanceCareer)->ArgName("timed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
