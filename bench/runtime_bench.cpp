// The runtime's per-frame cost with nothing of the game in it: the frame loop over a
// scene of ticking objects, and the scheduler with thousands of routines waiting.
#include <benchmark/benchmark.h>

#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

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
void BM_FrameLoop(benchmark::State& state) {
    Bench b;
    sd::SceneObject* parent = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        sd::SceneObject& o = b.world.create("object", (i % 2) ? parent : nullptr);
        o.add<Ticker>();
        if (i % 2 == 0) parent = &o;
    }
    b.world.frame(kStep);
    for (auto _ : state) b.world.frame(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(300)->Arg(1000);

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
