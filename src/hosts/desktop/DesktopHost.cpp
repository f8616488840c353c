#include "hosts/desktop/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>

#include "game/StoredKeys.h"
#include "hosts/common/FileSettings.h"
#include "hosts/common/Files.h"
#include "hosts/common/SettingsText.h"
#include "hosts/desktop/DesktopServices.h"
#include "hosts/audio/OpenAlAudio.h"
#include "hosts/desktop/ProgramFiles.h"
#include "hosts/desktop/Screenshot.h"
#include "hosts/desktop/StartupReport.h"
#include "hosts/desktop/Window.h"
#include "game/AccessListener.h"
#include "game/Game.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "hosts/common/HouseAds.h"

namespace sd::desktop {

const char* const kNoDisplayMessage =
    "slapduel: no display to open a window on; play headless with `slapduel-headless --script FILE "
    "--trace -` or in a browser with `bash scripts/web-serve.sh`";

namespace {
constexpr int kScreenshotWarmupFrames = 90;
constexpr float kScriptlessStepSeconds = 1.0f / 60.0f;
constexpr double kMinimisedWaitSeconds = 0.1;

bool saveScreenshot(render::Renderer& renderer, const std::string& path, Log& log) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!renderer.readLastFrame(pixels, w, h) || !writePng(path, pixels, w, h)) {
        log.write("slapduel: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

// --describe: the announcements and the focus, in the log.
class DescribeToLog : public AccessListener {
public:
    explicit DescribeToLog(Log& log) : log_(log) {}
    void onSay(const std::string& text) override { log_.write("say: " + text); }
    void onFocus(const std::string&, const std::string& label) override { log_.write("focus: " + label); }

private:
    Log& log_;
};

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
        world.setScreen(window_.fit());
        renderer_.drawFrame(world, w, h);
        window_.swap();
    }

private:
    Window& window_;
    render::Renderer& renderer_;
    double lastDraw_ = -1.0;
};

int runScript(const DesktopOptions& o, Window& window, render::Renderer& renderer, Log& log) {
    if (!o.playScript) {
        log.write("slapduel: this build cannot play a script");
        return 2;
    }
    ScriptView view(window, renderer);
    bool shotFailed = false;
    ScriptHooks hooks;
    hooks.afterBoot = [&](World& world) {
        // The script plays on the window's screen, so its presses find the buttons where
        // the window shows them.
        world.setScreen(window.fit());
        world.addFrameHook(&view);
    };
    hooks.atEnd = [&](World& world) {
        world.removeFrameHook(&view);
        // The last frame, after the script's final step.
        view.draw(world);
        if (!o.screenshotPath.empty()) shotFailed = !saveScreenshot(renderer, o.screenshotPath, log);
    };
    window.setSwapInterval(0);
    int rc = o.playScript(o, hooks, log);
    return shotFailed ? 2 : rc;
}
}  // namespace

int runDesktop(const DesktopOptions& o) {
    StderrLog log;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        log.write(kNoDisplayMessage);
        return 2;
    }

    // The sound device and its clips are made on a thread of their own while the window
    // opens: each takes milliseconds that the first frame would otherwise wait for. (A
    // script plays on the driver's own services.)
    std::future<std::unique_ptr<OpenAlAudio>> audioMade;
    if (o.scriptPath.empty())
        audioMade = std::async(std::launch::async, [&log] { return std::make_unique<OpenAlAudio>(&log); });
    // Taken before anything is logged here: opening the device mutes standard error for a
    // moment, so that the sound libraries' own lines stay out of the game's.
    auto takeAudio = [&audioMade] { return audioMade.valid() ? audioMade.get() : nullptr; };

    // The window comes first, to say at once when there is none; its callbacks reach the
    // game, made after the services it holds, through this pointer.
    Game* live = nullptr;
    Window window;
    Window::Events events;
    events.input = [&live](const InputEvent& e) {
        if (live) live->event(e);
    };
    events.backgrounded = [&live] {
        if (live) live->backgrounded();
    };
    std::string error;
    const bool opened = window.open(o.width, o.height, "Slap Duel", events, error);
    std::unique_ptr<OpenAlAudio> audio = takeAudio();
    if (!opened) {
        log.write(std::string(kNoDisplayMessage) + " (" + error + ")");
        return 2;
    }
    ProgramFiles programs(&log);
    render::Renderer renderer;
    if (!renderer.init(&log, o.msaa, render::QualityPolicy::Adaptive, nullptr, &programs)) {
        log.write("slapduel: the renderer cannot start on this GL");
        return 2;
    }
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
    settings.setKeyFilter(isStoredKey);
    FileSettings::LoadOutcome loaded = settings.load();
    if (loaded == FileSettings::LoadOutcome::Unreadable) {
        log.write("slapduel: cannot read settings " + settingsPath + ": " + settings.loadError());
        return 2;
    }
    if (loaded == FileSettings::LoadOutcome::InUse) {
        log.write("slapduel: " + settings.loadError() + "; play there, or close it first");
        return 2;
    }
    if (loaded == FileSettings::LoadOutcome::FirstRun) {
        // The store writes only what changes; a first run still leaves its (empty) file.
        if (std::FILE* f = std::fopen(settingsPath.c_str(), "wx")) {
            std::fputs(settingsText(settings.all()).c_str(), f);
            std::fclose(f);
        }
    }
    NdjsonAnalytics analytics(folderOf(settingsPath) + "/analytics.ndjson", &log);
    DesktopDevice device(&log, !o.offline);
    HouseAds ads(HouseAdsConfig{.fill = o.adFill});
    DescribeToLog describe(log);
    Game game;  // last: it goes first, before the services its world holds
    game.start({
        .services = {.log = &log, .analytics = &analytics, .device = &device, .ads = &ads, .audio = audio.get()},
        .settings = &settings,
        .seed = o.seed.value_or(
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())),
        .houseAds = &ads,
        .listener = o.describe ? &describe : nullptr,
    });
    live = &game;

    auto draw = [&]() {
        int w = 0, h = 0;
        window.framebufferSize(w, h);
        renderer.drawFrame(*game.world(), w, h);
        window.swap();
    };
    if (!o.screenshotPath.empty()) {
        window.setSwapInterval(0);
        for (int i = 0; i < kScreenshotWarmupFrames; ++i) {
            window.poll();
            game.setScreen(window.fit());
            game.step(kScriptlessStepSeconds);
            draw();
        }
        return saveScreenshot(renderer, o.screenshotPath, log) ? 0 : 2;
    }

    double last = Window::now();
    double firstFrameAt = 0.0;
    int frames = 0;
    while (!window.shouldClose()) {
        window.poll();
        game.setScreen(window.fit());
        const double now = Window::now();
        game.frame(static_cast<float>(now - last));
        last = now;
        int w = 0, h = 0;
        window.framebufferSize(w, h);
        if (w <= 0 || h <= 0) {
            window.waitEvents(kMinimisedWaitSeconds);  // minimised: keep time, skip drawing
            continue;
        }
        draw();
        if (o.startupReportFrames > 0) {
            if (++frames == 1) firstFrameAt = monotonicSeconds();
            if (frames == o.startupReportFrames) {
                std::printf("%s\n", startupReport(firstFrameAt).c_str());
                break;
            }
        }
    }
    audio->stopAll();
    return 0;
}

}  // namespace sd::desktop
