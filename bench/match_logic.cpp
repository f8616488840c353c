// Game logic alone, the same source natively and as WebAssembly under node: seeded headless
// matches on the real scenes, played by the driver's bot at 60 steps a second, with no
// trace kept. Prints one JSON line: {"frames": F, "ms": T, "msPerFrame": T / F}.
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

#include "backends/headless/Driver.h"
#include "content/Scenes.h"

int main(int argc, char** argv) {
    int matches = 30;
    int warmup = 3;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--matches") == 0) matches = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--warmup") == 0) warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    long long frames = 0;
    double ms = 0.0;
    for (int m = 0; m < warmup + matches; ++m) {
        sd::headless::DriverOptions opts;
        opts.seed = seed + static_cast<std::uint64_t>(m);
        opts.keepTrace = false;
        std::chrono::steady_clock::time_point start;
        // Timed from the menu on: the match scene's load and every frame of the match.
        opts.afterBoot = [&start](sd::World& w) {
            w.loadScene(sd::content::kMatchScene);
            start = std::chrono::steady_clock::now();
        };
        sd::headless::Driver driver(opts);
        const int rc = driver.runText("autoplay 0.8\n");
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (rc != 0) {
            std::fprintf(stderr, "match_logic: the match with seed %llu did not run to its end\n",
                         static_cast<unsigned long long>(opts.seed));
            return 1;
        }
        // The first matches only warm up: a WebAssembly engine starts on quickly compiled
        // code and swaps in its optimised code once the functions have run a while.
        if (m < warmup) continue;
        ms += took;
        frames += driver.world()->time().frame;
    }
    std::printf("{\"frames\": %lld, \"ms\": %.3f, \"msPerFrame\": %.6f}\n", frames, ms,
                ms / static_cast<double>(frames));
    return 0;
}
