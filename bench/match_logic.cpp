// Game logic alone, the same source natively and as WebAssembly under node: seeded headless
// matches on the real scenes, played by the driver's bot at 60 steps a second, with no
// trace kept. Prints one JSON line: {"frames": F, "ms": T, "msPerFrame": T / F,
// "coldMsPerFrame": C}, F and T over the matches after the warm-up, C the first match the
// process plays (warm-up or not): a player's first match runs on code the engine has only
// just compiled.
//
//   match_logic [--matches N] [--warmup W] [--seed S]
//
// bench/web_logic_speed.sh runs both builds in turns and prints the ratio.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PlayMatch.h"

namespace {

// Starts the clock at the match's first frame: the boot into the menu before it is not play.
struct StartClock : sd::FrameHook {
    std::chrono::steady_clock::time_point start;
    bool started = false;
    void onFrame(sd::World&) override {
        if (!started) start = std::chrono::steady_clock::now();
        started = true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    int matches = 30;
    int warmup = 3;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--matches") == 0) matches = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--warmup") == 0) warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    std::uint64_t frames = 0;
    double ms = 0.0;
    double coldMsPerFrame = 0.0;
    for (int m = 0; m < warmup + matches; ++m) {
        StartClock clock;
        const std::uint64_t played = bench::playMatch(seed + static_cast<std::uint64_t>(m), 1.0f / 60.0f, &clock);
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clock.start).count();
        if (played == 0) {
            std::fprintf(stderr, "match_logic: the match with seed %llu did not run to its end\n",
                         static_cast<unsigned long long>(seed + static_cast<std::uint64_t>(m)));
            return 1;
        }
        if (m == 0) coldMsPerFrame = took / static_cast<double>(played);
        // The first matches only warm up: a WebAssembly engine starts on quickly compiled
        // code and swaps in its optimised code once the functions have run a while.
        if (m < warmup) continue;
        ms += took;
        frames += played;
    }
    std::printf("{\"frames\": %llu, \"ms\": %.3f, \"msPerFrame\": %.6f, \"coldMsPerFrame\": %.6f}\n",
                static_cast<unsigned long long>(frames), ms, frames > 0 ? ms / static_cast<double>(frames) : 0.0,
                coldMsPerFrame);
    return 0;
}
