// The runtime's per-frame cost with nothing of the game in it: the frame loop over a
// scene of ticking objects (and how it scales), and the scheduler with thousands of
// routines waiting.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Ticker : sd::Component {
    int ticks = 0;
    void onTick() override {
        ++ticks;
        object().localPosition.x += world().deltaTime();
    }
};

sd::Routine waitForever(float seconds) {
    for (;;) co_await sd::wait(seconds);
}

struct Waiter : sd::Component {
    float seconds = 1.0f;
    void onCreate() override { start(waitForever(seconds)); }
};

struct Bench {
    sd::MemorySettings settings;
    sd::World world{sd::Services{}, settings, 1};
};

// Every object ticks; half of them sit under a parent, as scene trees do.
void populate(sd::World& world, int count) {
    sd::SceneObject* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        sd::SceneObject& o = world.create("object", (i % 2) ? parent : nullptr);
        o.add<Ticker>();
        if (i % 2 == 0) parent = &o;
    }
    world.frame(kStep);
}

void BM_FrameLoop(benchmark::State& state) {
    Bench b;
    populate(b.world, static_cast<int>(state.range(0)));
    for (auto _ : state) b.world.frame(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000);

// The cost of an object at 10,000 objects over its cost at 1,000 (at most 2 keeps the loop
// linear). The two worlds take turns in blocks of equal work, so a change of load on the
// machine weighs on both alike.
void BM_FrameLoopScaling(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kSmall = 1000, kLarge = 10000, kLargeFrames = 20;
    constexpr int kSmallFrames = kLargeFrames * kLarge / kSmall;
    Bench small, large;
    populate(small.world, kSmall);
    populate(large.world, kLarge);
    Clock::duration smallTime{}, largeTime{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kSmallFrames; ++i) small.world.frame(kStep);
        Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kLargeFrames; ++i) large.world.frame(kStep);
        Clock::time_point t2 = Clock::now();
        smallTime += t1 - t0;
        largeTime += t2 - t1;
    }
    const double objectFrames = static_cast<double>(state.iterations()) * kLarge * kLargeFrames;
    const double smallNs = std::chrono::duration<double, std::nano>(smallTime).count() / objectFrames;
    const double largeNs = std::chrono::duration<double, std::nano>(largeTime).count() / objectFrames;
    state.counters["ns/object@1k"] = smallNs;
    state.counters["ns/object@10k"] = largeNs;
    state.counters["10k/1k"] = largeNs / smallNs;
}
BENCHMARK(BM_FrameLoopScaling)->Unit(benchmark::kMillisecond);

// Long waits: the scheduler's cost of routines that do not resume this frame.
void BM_PendingWaits(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < state.range(0); ++i) b.world.create("waiter").add<Waiter>().seconds = 1e6f;
    b.world.frame(kStep);
    for (auto _ : state) b.world.frame(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PendingWaits)->Arg(1000)->Arg(5000);

// Short waits: about a tenth of the routines resume every frame.
void BM_ResumingWaits(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < state.range(0); ++i) b.world.create("waiter").add<Waiter>().seconds = 10 * kStep;
    b.world.frame(kStep);
    for (auto _ : state) b.world.frame(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumingWaits)->Arg(1000)->Arg(5000);

}  // namespace
