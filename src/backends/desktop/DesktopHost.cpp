/*
 * Runs the game in a desktop window. parseDesktopArgs() turns the command line into options, and
 * runDesktop() opens the window and the renderer, then takes one of three paths. With a script,
 * runScript() leaves the stepping to the headless driver and only draws; with just a screenshot
 * path, a fixed number of frames is played and the last one saved; otherwise the game runs in real
 * time until the window closes. The window's callbacks reach the world through a pointer that is
 * null until the world exists.
 */
#include "backends/desktop/DesktopHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "backends/desktop/DesktopServices.h"
#include "backends/desktop/OpenAlAudio.h"
#include "backends/desktop/Screenshot.h"
#include "backends/desktop/Window.h"
#include "backends/headless/Driver.h"
#include "content/Scenes.h"
#include "platform/FileSettings.h"
#include "platform/HouseAds.h"
#include "platform/World.h"
#include "render/Renderer.h"

namespace sd::desktop {

const char* const kDesktopUsage =
    "usage: slapduel [--settings FILE] [--offline] [--seed N] [--size WxH] [--msaa N]\n"
    "                [--script FILE [--trace FILE|-] [--ads fill|nofill]] [--screenshot FILE.png]\n";

const char* const kNoDisplayMessage =
    "slapduel: no display to open a window on; play headless with `slapduel-headless --script FILE "
    "--trace -` or in a browser with `bash scripts/web-serve.sh`";

namespace {
// At 1/60 s a step, 90 frames give the menu 1.5 s of game time before the picture is taken.
constexpr int kScreenshotWarmupFrames = 90;
constexpr float kScriptlessStepSeconds = 1.0f / 60.0f;
constexpr double kMinimisedWaitSeconds = 0.1;

// The whole text must be a number: 12x stops strtoll() at the x and is refused. The empty string
// would pass the end test, so it is checked separately.
bool parseNumber(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool saveScreenshot(render::Renderer& renderer, const std::string& path, Log& log) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!renderer.readLastFrame(pixels, w, h) || !writePng(path, pixels, w, h)) {
        log.write("slapduel: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

// A script runs at the driver's fixed step as fast as it can; the window shows it at a
// few frames a second of wall time, so drawing (slow on a software renderer) does not
// hold the script back.
constexpr double kScriptDrawIntervalSeconds = 0.1;

// Draws the driver's steps in the window, so a script plays on screen.
class ScriptView : public FrameHook {
public:
    ScriptView(Window& window, render::Renderer& renderer) : window_(window), renderer_(renderer) {}
    void onFrame(World& world) override {
        if (Window::now() - lastDraw_ < kScriptDrawIntervalSeconds) return;
        window_.poll();
        draw(world);
        // Counted from the end of the draw: a draw slower than the interval must still leave
        // the script time to run between two draws.
        lastDraw_ = Window::now();
    }
    void draw(World& world) {
        int w = 0, h = 0;
        window_.framebufferSize(w, h);
        renderer_.drawFrame(world, w, h);
        window_.swap();
    }

private:
    Window& window_;
    render::Renderer& renderer_;
    double lastDraw_ = -1.0;
};

// Plays the script in a world the driver makes. runDesktop()'s own world pointer stays null
// meanwhile, so clicks in the window do not reach the script. Without --seed a script gets seed 1
// and so repeats itself, where ordinary play takes its seed from the clock.
int runScript(const DesktopOptions& o, Window& window, render::Renderer& renderer, Log& log) {
    headless::DriverOptions d;
    d.scriptPath = o.scriptPath;
    d.tracePath = o.tracePath;
    d.settingsPath = o.settingsPath;
    d.seed = o.seed.value_or(1);
    d.offline = o.offline;
    d.adFill = o.adFill;
    d.keepTrace = false;
    ScriptView view(window, renderer);
    // Stays null when the driver fails before it has a world; then nothing is drawn and no
    // screenshot is tried.
    World* booted = nullptr;
    d.afterBoot = [&](World& world) {
        booted = &world;
        world.addFrameHook(&view);
    };
    // Waiting for the display at each swap would slow the script.
    window.setSwapInterval(0);
    headless::Driver driver(d);
    int rc = driver.runFromOptions();
    if (rc == 2) log.write("slapduel: " + driver.message());
    if (booted) {
        booted->removeFrameHook(&view);
        // The last frame, after the script's final step.
        view.draw(*booted);
        // A lost screenshot turns even a good run into 2.
        if (!o.screenshotPath.empty() && !saveScreenshot(renderer, o.screenshotPath, log)) return 2;
    }
    return rc;
}
}  // namespace

// Options may come in any order, and a repeated one takes its last value. --help returns at once,
// before the rest is read or checked; otherwise nullopt means that error holds the reason.
std::optional<DesktopOptions> parseDesktopArgs(const std::vector<std::string>& args, std::string& error, bool& help) {
    DesktopOptions o;
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it as an option. The next word is
        // taken whatever it looks like: --settings --offline names a file called --offline.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
            return o;
        } else if (a == "--settings") {
            if (!value(o.settingsPath)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(o.tracePath)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return std::nullopt;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "fill" && v != "nofill") {
                error = "--ads takes fill or nofill";
                return std::nullopt;
            }
            o.adFill = v == "fill";
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0) {
                error = "--seed takes a number";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--msaa") {
            long long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > 16) {
                error = "--msaa takes 0 to 16";
                return std::nullopt;
            }
            o.msaa = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            // The %c catches anything after the height: 540x960 converts two items and passes,
            // 540x960p converts three and 540 only one.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT, e.g. 540x960";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so that --trace may stand before --script.
    if (!o.tracePath.empty() && o.scriptPath.empty()) {
        error = "--trace needs --script";
        return std::nullopt;
    }
    return o;
}

// Pauses by clicking the game's own pause button, so it works only in the match scene, with the
// button shown and not about to be destroyed. False means nothing was clicked.
bool pauseMatch(World& world) {
    if (world.sceneIndex() != content::kMatchScene) return false;
    for (SceneObject* o : world.objects()) {
        Widget* w = o->widget();
        if (!w || !w->hasButton || w->button.action != "ongamePaused" || o->destroyPending() || !World::shown(*o)) continue;
        // The click calls into its target, so a button whose target is gone is passed over and the
        // search goes on.
        if (w->button.onClick && alive(w->button.target)) {
            w->button.onClick();
            return true;
        }
    }
    return false;
}

int runDesktop(const DesktopOptions& o) {
    StderrLog log;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 2;
    }

    // Input arrives through the window's callbacks, which outlive nothing: the world is
    // created after the window and reached through this pointer.
    World* world = nullptr;
    // The callback only sets this flag and the loop acts on it after the poll, so several events
    // in one poll pause once.
    bool backgrounded = false;
    Window window;
    Window::Events events;
    events.press = [&](Vec2 p) {
        if (world) world->input().press(p);
    };
    events.release = [&](Vec2 p) {
        if (world) world->input().release(p);
    };
    events.move = [&](Vec2 p) {
        if (world) world->input().move(p);
    };
    events.backgrounded = [&]() { backgrounded = true; };
    std::string error;
    if (!window.open(o.width, o.height, "Slap Duel", events, error)) {
        std::fprintf(stderr, "%s (%s)\n", kNoDisplayMessage, error.c_str());
        return 2;
    }
    render::Renderer renderer;
    if (!renderer.init(&log, o.msaa)) {
        log.write("slapduel: the renderer cannot start on this GL");
        return 2;
    }
    // Set ahead of any draw, since saveScreenshot() reads the last frame back later.
    renderer.keepFrames(!o.screenshotPath.empty());
    if (!o.scriptPath.empty()) return runScript(o, window, renderer, log);

    std::string settingsPath = o.settingsPath;
    if (settingsPath.empty()) {
        std::string dir = dataDirectory(true, &error);
        if (dir.empty()) {
            log.write("slapduel: " + error + "; use --settings FILE");
            return 2;
        }
        settingsPath = dir + "/settings.json";
    }
    FileSettings settings(settingsPath, &log);
    FileSettings::LoadOutcome loaded = settings.load();
    // load() has switched writing off in this case, so playing on would lose the progress.
    if (loaded == FileSettings::LoadOutcome::Unreadable) {
        log.write("slapduel: cannot read settings " + settingsPath);
        return 2;
    }
    // The wx mode creates the file only if it is still absent, so it cannot truncate one. A
    // failure here is passed over and the game starts anyway.
    if (loaded == FileSettings::LoadOutcome::FirstRun) {
        // The store writes only what changes; a first run still leaves its (empty) file.
        if (std::FILE* f = std::fopen(settingsPath.c_str(), "wx")) {
            std::fputs(FileSettings::serialize(settings.all()).c_str(), f);
            std::fclose(f);
        }
    }
    NdjsonAnalytics analytics(directoryOf(settingsPath) + "/analytics.ndjson", &log);
    DesktopDevice device(&log, !o.offline);
    OpenAlAudio audio(&log);
    HouseAdsConfig adsConfig;
    adsConfig.fill = o.adFill;
    HouseAds ads(adsConfig);
    Services services;
    services.log = &log;
    services.analytics = &analytics;
    services.device = &device;
    services.ads = &ads;
    services.audio = &audio;
    std::uint64_t seed = o.seed.value_or(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    // Declared after the services and settings it is built on, so it is destroyed before them.
    auto owned = std::make_unique<World>(services, settings, seed);
    world = owned.get();
    ads.attach(*world);
    content::registerScenes(*world);
    world->loadSceneNow(content::kMenuScene);

    auto draw = [&]() {
        int w = 0, h = 0;
        window.framebufferSize(w, h);
        renderer.drawFrame(*world, w, h);
        window.swap();
    };
    if (!o.screenshotPath.empty()) {
        window.setSwapInterval(0);
        for (int i = 0; i < kScreenshotWarmupFrames; ++i) {
            window.poll();
            world->frame(kScriptlessStepSeconds);
            draw();
        }
        int rc = saveScreenshot(renderer, o.screenshotPath, log) ? 0 : 2;
        // The window outlives the world, so its callbacks must lose the pointer before the world
        // is destroyed.
        world = nullptr;
        return rc;
    }

    // Read just before the loop, so loading time does not count towards the first frame.
    double last = Window::now();
    while (!window.shouldClose()) {
        window.poll();
        // Handled between poll and step, so the match is paused before any more game time passes.
        if (backgrounded) {
            backgrounded = false;
            pauseMatch(*world);
        }
        double now = Window::now();
        // Caps a long stall at kMaxFrameSeconds; the rest of the time is dropped, not caught up
        // later, because last still moves on to now.
        float dt = static_cast<float>(std::clamp(now - last, 0.0, static_cast<double>(kMaxFrameSeconds)));
        last = now;
        world->frameInSteps(dt);
        int w = 0, h = 0;
        window.framebufferSize(w, h);
        // The step above has already run, so the game goes on without pixels to draw; the wait
        // keeps the loop from spinning at full speed.
        if (w <= 0 || h <= 0) {
            window.waitEvents(kMinimisedWaitSeconds);  // minimised: keep time, skip drawing
            continue;
        }
        draw();
    }
    audio.stopAll();
    // Writes what has changed since the last flush; the screenshot path above returns without
    // this.
    settings.flush();
    world = nullptr;
    return 0;
}

}  // namespace sd::desktop
