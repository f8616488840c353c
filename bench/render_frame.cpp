// Frame time of the match scene in a real window, against a yardstick drawn in the same run:
// one lit mesh of a match frame's triangle count at the same size and multisampling
// (render_baseline.h). Frames alternate between the yardstick and the game, each finished
// with glFinish so the GPU's share is counted, and the ratio of the medians is printed with
// the game's draw calls, triangles, clears and blits (counted at the GL entry points).
// The game is measured twice: as it chooses its own quality on this GL ("adaptive"), and at
// the quality asked for ("full"). Run under Mesa's software renderer with
// bench/render_frame_bench.sh.
//
//   render_frame_bench [--frames N] [--size WxH] [--msaa N] [--triangles N] [--only NAME]
// (--only baseline|full|adaptive draws just one of them, for a profiler.)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "hosts/desktop/DesktopServices.h"
#include "hosts/desktop/Window.h"
#include "hosts/headless/Driver.h"
#include "gl_call_counter.h"
#include "engine/World.h"
#include "render/Gl.h"
#include "render/Renderer.h"
#include "render_baseline.h"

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

using WallClock = std::chrono::steady_clock;
double msSince(WallClock::time_point t) { return std::chrono::duration<double, std::milli>(WallClock::now() - t).count(); }

struct Contender {
    std::string name;
    std::function<void(int, int)> draw;
    std::vector<double> ms;
    bench::GlCalls calls;
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 600, width = 540, height = 960, msaa = 4, triangles = 93000;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (a == "--msaa") msaa = std::max(0, std::atoi(argv[i + 1]));
        else if (a == "--triangles") triangles = std::max(2, std::atoi(argv[i + 1]));
        else if (a == "--only") only = argv[i + 1];
    }
    desktop::StderrLog log;
    desktop::Window window;
    std::string error;
    if (!window.open(width, height, "Slap Duel frame bench", {}, error)) {
        std::fprintf(stderr, "render_frame_bench: no window (%s); run it under xvfb-run\n", error.c_str());
        return 2;
    }
    window.setSwapInterval(0);
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    bench::BaselineFrame baseline;
    if (!baseline.init(triangles, msaa)) return 1;
    render::Renderer adaptive, full;
    if (!adaptive.init(&log, msaa, render::QualityPolicy::Adaptive) || !full.init(&log, msaa, render::QualityPolicy::Full))
        return 1;

    headless::DriverOptions options;
    options.seed = 5;
    options.keepTrace = false;
    headless::Driver driver(options);
    if (driver.runText(kReachMatch, "reach-match") != 0 || !driver.world()) {
        std::fprintf(stderr, "render_frame_bench: could not reach the match scene\n");
        return 1;
    }
    World& world = *driver.world();

    std::vector<Contender> contenders;
    contenders.push_back({"baseline", [&](int w, int h) { baseline.draw(w, h); }, {}, {}});
    contenders.push_back({"game, full quality", [&](int w, int h) { full.drawFrame(world, w, h); }, {}, {}});
    contenders.push_back({"game, adaptive", [&](int w, int h) { adaptive.drawFrame(world, w, h); }, {}, {}});

    if (!only.empty())
        std::erase_if(contenders, [&](const Contender& c) { return c.name.find(only) == std::string::npos; });
    if (contenders.empty()) {
        std::fprintf(stderr, "render_frame_bench: --only takes baseline, full or adaptive\n");
        return 2;
    }
    int fw = 0, fh = 0;
    window.framebufferSize(fw, fh);
    for (Contender& c : contenders) c.draw(fw, fh);  // warm caches and meshes
    glFinish();
    if (GLenum e = glGetError(); e != GL_NO_ERROR) std::printf("warning: GL error 0x%x while warming up\n", e);

    std::vector<double> logic;
    bool held = false;
    for (int i = 0; i < frames; ++i) {
        // Keep the match going: tap whenever the user may.
        MatchQuery* q = MatchQuery::of(world);
        if (held) {
            world.input().release({540, 1200});
            held = false;
        } else if (q && q->userMayTap() && std::abs(q->markerX()) < 60) {
            world.input().press({540, 1200});
            held = true;
        }
        auto t0 = WallClock::now();
        world.frame(1.0f / 60.0f);
        logic.push_back(msSince(t0));
        window.framebufferSize(fw, fh);
        // A different order each frame, so no contender always follows the same one.
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            Contender& c = contenders[(k + static_cast<std::size_t>(i)) % contenders.size()];
            bench::resetGlCalls();
            auto t = WallClock::now();
            c.draw(fw, fh);
            glFinish();
            c.ms.push_back(msSince(t));
            c.calls = bench::glCalls();
        }
        window.swap();
        window.poll();
    }

    // The ratio is the median of each frame's ratio: a frame and the yardstick beside it
    // share the machine's load of the moment.
    const bool withBaseline = contenders[0].name == "baseline";
    const double logicMs = percentile(logic, 0.5);
    std::printf("match scene, %dx%d framebuffer, msaa %d asked, %d frames\n", fw, fh, msaa, frames);
    std::printf("%-22s %9s %9s %7s %7s %9s %7s %6s\n", "", "median", "p99", "ratio", "draws", "triangles", "clears",
                "blits");
    for (const Contender& c : contenders) {
        // The game's frame counts its logic too.
        const bool game = c.name != "baseline";
        std::vector<double> ms = c.ms, ratios;
        for (std::size_t i = 0; i < ms.size(); ++i) {
            if (game) ms[i] += logic[i];
            if (withBaseline && contenders[0].ms[i] > 0) ratios.push_back(ms[i] / contenders[0].ms[i]);
        }
        std::printf("%-22s %6.2f ms %6.2f ms %7.2f %7ld %9ld %7ld %6ld\n", c.name.c_str(), percentile(ms, 0.5),
                    percentile(ms, 0.99), percentile(ratios, 0.5), c.calls.draws, c.calls.triangles, c.calls.clears,
                    c.calls.blits);
    }
    std::printf("logic  median %.3f ms (in each game row)\n", logicMs);
    for (const render::Renderer* r : {&full, &adaptive}) {
        const render::FrameQuality& q = r->quality();
        std::printf("%s: msaa %d, 3D scene %dx%d, %d scene draws, %d instances, %d culled%s\n",
                    r == &full ? "full quality" : "adaptive    ", q.samples, r->stats().sceneWidth, r->stats().sceneHeight,
                    r->stats().drawCalls, r->stats().instances, r->stats().culled, q.software ? " (software GL)" : "");
    }
    return 0;
}
