// Game logic in a match, frame by frame: its time against the 0.05 ms budget, and its heap
// allocations, counted by replacing the global allocator in this executable.
//
//   BM_SteadyMatchFrame  the real match scene on the user's turn (meter sweeping, idle and
//                        crowd clips playing), nothing being decided: a frame must not
//                        allocate.
//   BM_MatchFrames       every frame of whole matches played by the driver's bot at the
//                        step as played (scene load, toss, slaps, knockout included).
//   BM_FighterEvaluate   one fighter's animator alone, per evaluation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "PlayMatch.h"
#include "hosts/headless/Driver.h"
#include "scenes/FighterClips.h"
#include "scenes/FighterRig.h"
#include "scenes/Scenes.h"
#include "engine/Settings.h"

namespace {
std::uint64_t gAllocations = 0;

void* counted(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kBudgetSeconds = 0.05e-3;

using Clock = std::chrono::steady_clock;

void reportPerFrame(benchmark::State& state, Clock::duration elapsed, double frames, std::uint64_t allocations) {
    const double seconds = std::chrono::duration<double>(elapsed).count() / frames;
    state.counters["us/frame"] = seconds * 1e6;
    state.counters["x_budget"] = seconds / kBudgetSeconds;  // at most 1 meets it
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}

void BM_SteadyMatchFrame(benchmark::State& state) {
    sd::headless::DriverOptions opts;
    opts.seed = 3;
    opts.keepTrace = false;
    opts.stepSeconds = kStep;
    opts.afterBoot = [](sd::World& w) { w.loadScene(sd::content::kMatchScene); };
    sd::headless::Driver driver(opts);
    if (driver.runText("until shown clickonplayMatch 10\npress clickonplayMatch\nuntil ready 30\nwait 1\n") != 0) {
        state.SkipWithError("the match did not reach the user's turn");
        return;
    }
    sd::World& world = *driver.world();
    const std::uint64_t before = gAllocations;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) world.frame(kStep);
    reportPerFrame(state, Clock::now() - start, static_cast<double>(state.iterations()), gAllocations - before);
    if (!sd::MatchQuery::of(world) || !sd::MatchQuery::of(world)->userMayTap()) state.SkipWithError("left the user's turn");
}
BENCHMARK(BM_SteadyMatchFrame);

// Counts only what the world's frames allocate, not the driver's own bookkeeping between them.
struct FrameAllocations : sd::FrameHook {
    std::uint64_t last = 0;
    std::uint64_t total = 0;
    bool started = false;
    void onFrame(sd::World&) override {
        if (started) total += gAllocations - last;
        started = true;
        last = gAllocations;
    }
};

void BM_MatchFrames(benchmark::State& state) {
    std::uint64_t seed = 1;
    double frames = 0.0;
    std::uint64_t allocations = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        FrameAllocations counter;
        const std::uint64_t played = bench::playMatch(seed++, kStep, &counter);
        if (played == 0) {
            state.SkipWithError("the match did not run to its end");
            break;
        }
        frames += static_cast<double>(played);
        allocations += counter.total;
    }
    reportPerFrame(state, Clock::now() - start, frames, allocations);
}
BENCHMARK(BM_MatchFrames)->Unit(benchmark::kMillisecond);

void BM_FighterEvaluate(benchmark::State& state) {
    sd::MemorySettings settings;
    sd::World world(sd::Services{}, settings, 1);
    sd::content::RigParts rig = sd::content::buildRig(world, "fighter", sd::content::character(0), {}, 0.0f,
                                                      false);
    sd::Animator& animator = rig.root->addAnimator(sd::content::fighterController());
    animator.setInteger("idleforslap", 0);
    animator.evaluate(*rig.root, kStep);
    const std::uint64_t before = gAllocations;
    for (auto _ : state) animator.evaluate(*rig.root, kStep);
    state.counters["allocs/eval"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FighterEvaluate);

}  // namespace
