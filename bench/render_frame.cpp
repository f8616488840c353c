// Frame time of the match scene in a real window: the game logic (World::frame) and the
// renderer (drawFrame, finished with glFinish so the GPU's share is counted), median and
// 99th percentile. Run under Mesa's software renderer with bench/render_frame_bench.sh.
//
//   render_frame_bench [--frames N] [--size WxH] [--msaa N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/desktop/DesktopServices.h"
#include "backends/desktop/Window.h"
#include "backends/headless/Driver.h"
#include "platform/World.h"
#include "render/Gl.h"
#include "render/Renderer.h"

using namespace sd;

namespace {
// From the first menu to the user's first turn of a career match.
const char* kReachMatch =
    "until shown mainPanel 10\n"
    "press openCareer\n"
    "press resumeCareer\n"
    "until shown characterselectionPanel 5\n"
    "press chooseCharacters\n"
    "until scene 1 10\n"
    "until shown tossPanel 15\n"
    "press clickonplayMatch\n"
    "until ready 20\n";

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(p * (v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 600, width = 540, height = 960, msaa = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (a == "--msaa") msaa = std::atoi(argv[i + 1]);
    }
    desktop::StderrLog log;
    desktop::Window window;
    std::string error;
    if (!window.open(width, height, "Slap Duel frame bench", {}, error)) {
        std::fprintf(stderr, "render_frame_bench: no window (%s); run it under xvfb-run\n", error.c_str());
        return 2;
    }
    window.setSwapInterval(0);
    render::Renderer renderer;
    if (!renderer.init(&log, msaa)) return 1;

    headless::DriverOptions options;
    options.seed = 5;
    options.keepTrace = false;
    headless::Driver driver(options);
    if (driver.runText(kReachMatch, "reach-match") != 0 || !driver.world()) {
        std::fprintf(stderr, "render_frame_bench: could not reach the match scene\n");
        return 1;
    }
    World& world = *driver.world();

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> logic, draw, total;
    int fw = 0, fh = 0;
    window.framebufferSize(fw, fh);
    renderer.drawFrame(world, fw, fh);  // warm caches and meshes
    glFinish();
    bool held = false;
    for (int i = 0; i < frames; ++i) {
        // Keep the match going: tap whenever the user may.
        MatchQuery* q = world.matchQuery();
        if (held) {
            world.input().release({540, 1200});
            held = false;
        } else if (q && q->userMayTap() && std::abs(q->markerX()) < 60) {
            world.input().press({540, 1200});
            held = true;
        }
        auto t0 = Clock::now();
        world.frame(1.0f / 60.0f);
        auto t1 = Clock::now();
        window.framebufferSize(fw, fh);
        renderer.drawFrame(world, fw, fh);
        glFinish();
        auto t2 = Clock::now();
        window.swap();
        window.poll();
        logic.push_back(ms(t1 - t0));
        draw.push_back(ms(t2 - t1));
        total.push_back(ms(t2 - t0));
    }
    double med = percentile(total, 0.5), p99 = percentile(total, 0.99);
    std::printf("match scene, %dx%d framebuffer, msaa %d, %d frames, %d draw calls, %d widgets\n", fw, fh, msaa, frames,
                renderer.stats().drawCalls, renderer.stats().widgets);
    std::printf("frame  median %7.3f ms  p99 %7.3f ms\n", med, p99);
    std::printf("logic  median %7.3f ms  p99 %7.3f ms\n", percentile(logic, 0.5), percentile(logic, 0.99));
    std::printf("render median %7.3f ms  p99 %7.3f ms\n", percentile(draw, 0.5), percentile(draw, 0.99));
    std::printf("logic share of the median frame: %.1f%%\n", med > 0 ? 100.0 * percentile(logic, 0.5) / med : 0.0);
    return 0;
}
