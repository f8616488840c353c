#include "hosts/desktop/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "game/StoredKeys.h"
#include "hosts/common/FileSettings.h"
#include "hosts/common/SettingsText.h"
#include "hosts/common/UserFolders.h"
#include "hosts/desktop/DesktopServices.h"
#include "hosts/audio/MeterTone.h"
#include "hosts/audio/OpenAlAudio.h"
#include "hosts/desktop/Png.h"
#include "hosts/desktop/ProgramFiles.h"
#include "hosts/desktop/StartupReport.h"
#include "hosts/desktop/Window.h"
#include "game/AccessListener.h"
#include "game/Game.h"
#include "game/HostFeatures.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "hosts/common/FileLanguagePacks.h"
#include "hosts/common/HouseAds.h"

namespace sd::desktop {

#ifndef SLAPDUEL_HOMEPAGE
#error "the build defines SLAPDUEL_HOMEPAGE, where the browser version plays"
#endif

// What a player without a display, or whose machine cannot draw the game, may try instead.
#define SLAPDUEL_NO_DISPLAY_INSTEAD "start it in a desktop session, or play in a browser at " SLAPDUEL_HOMEPAGE
#define SLAPDUEL_NO_GL_INSTEAD \
    "try Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1 slapduel), or play in a browser at " SLAPDUEL_HOMEPAGE

const char* const kNoDisplayMessage =
    "slapduel: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
    SLAPDUEL_NO_DISPLAY_INSTEAD;

namespace {

constexpr int kScreenshotWarmupFrames = 90;
constexpr float kScriptlessStepSeconds = 1.0f / 60.0f;
constexpr double kMinimisedWaitSeconds = 0.1;

// False, with `why`, when the last frame could not be saved.
bool saveScreenshot(render::Renderer& renderer, const std::string& path, std::string& why) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!renderer.readLastFrame(pixels, w, h) || !writePng(path, pixels, w, h)) {
        why = "slapduel: cannot write the screenshot " + path;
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

// The window's full screen, offered on the settings screen as F11 offers it.
class WindowFeatures : public HostFeatures {
public:
    explicit WindowFeatures(Window& window) : window_(window) {}
    bool canFullScreen() const override { return window_.canFullScreen(); }
    bool fullScreen() const override { return window_.fullScreen(); }
    void setFullScreen(bool on) override {
        if (on != window_.fullScreen()) window_.toggleFullScreen();
    }

private:
    Window& window_;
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
    WindowFeatures features(window);
    bool shotFailed = false;
    ScriptHooks hooks;
    hooks.features = &features;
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
        std::string why;
        if (!o.screenshotPath.empty() && !saveScreenshot(renderer, o.screenshotPath, why)) {
            log.write(why);
            shotFailed = true;
        }
    };
    window.setSwapInterval(0);
    int rc = o.playScript(o, hooks, log);
    return shotFailed ? 2 : rc;
}
}  // namespace

int runDesktop(const DesktopOptions& o) {
    StderrLog stderrLog;
    std::unique_ptr<FileLog> fileLog;  // a game's own run: the state folder's log
    Log* log = &stderrLog;
    // What stops the game is said on stderr, and in the log file once there is one.
    auto fail = [&](const std::string& line) {
        if (fileLog) fileLog->error(line);
        else stderrLog.write(line);
        return 2;
    };
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return fail(kNoDisplayMessage);

    // A script's log lines go to its trace, and the window's own to stderr, where whoever
    // runs a script reads them; a game's go to the state folder.
    std::string error;
    std::string stateDir;
    if (o.scriptPath.empty()) {
        stateDir = userFolder(UserFolder::State, true, &error);
        if (stateDir.empty()) return fail("slapduel: " + error);
        fileLog = std::make_unique<FileLog>(stateDir + "/slapduel.log", o.verbose);
        log = fileLog.get();
        log->write("slapduel " SLAPDUEL_VERSION " started at " + utcTimestamp());
    }

    // The sound device and its clips are made on a thread of their own while the window
    // opens: each takes milliseconds that the first frame would otherwise wait for. (A
    // script plays on the driver's own services.)
    std::future<std::unique_ptr<OpenAlAudio>> audioMade;
    if (o.scriptPath.empty())
        audioMade = std::async(std::launch::async, [log] { return std::make_unique<OpenAlAudio>(log); });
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
    // The sound stops while the window is minimised or out of focus, as a hidden browser
    // tab's does, and goes on when it is back.
    OpenAlAudio* liveAudio = nullptr;
    events.front = [&liveAudio](bool inFront) {
        if (liveAudio) liveAudio->setSuspended(!inFront);
    };
    const bool opened = window.open(o.width, o.height, "Slap Duel", events, error);
    std::unique_ptr<OpenAlAudio> audio = takeAudio();
    // The window's events stop reaching the audio before it goes.
    struct Unhook {
        OpenAlAudio*& audio;
        ~Unhook() { audio = nullptr; }
    } unhook{liveAudio};
    liveAudio = audio.get();
    if (audio) audio->setSuspended(!window.inFront());
    if (!opened) {
        if (window.failure() == Window::Failure::Context)
            return fail("slapduel: cannot make an OpenGL ES 3.0 context on this display (" + error +
                        "); " SLAPDUEL_NO_GL_INSTEAD);
        return fail("slapduel: cannot open a window on the display (" + error + "); " SLAPDUEL_NO_DISPLAY_INSTEAD);
    }
    ProgramFiles programs(log);
    render::Renderer renderer;
    if (!renderer.init(log, o.msaa, render::QualityPolicy::Adaptive, nullptr, &programs))
        return fail("slapduel: the renderer cannot start on this GL, which lacks what OpenGL ES 3.0 gives; "
                    SLAPDUEL_NO_GL_INSTEAD);
    renderer.keepFrames(!o.screenshotPath.empty());
    if (!o.scriptPath.empty()) return runScript(o, window, renderer, *log);

    std::string settingsPath = o.settingsPath;
    if (settingsPath.empty()) {
        std::string dir = userFolder(UserFolder::Data, true, &error);
        if (dir.empty()) return fail("slapduel: " + error + "; or keep the settings elsewhere with --settings FILE");
        settingsPath = dir + "/settings.json";
    }
    FileSettings settings(settingsPath, log);
    settings.setKeyFilter(isStoredKey);
    FileSettings::LoadOutcome loaded = settings.load();
    if (loaded == FileSettings::LoadOutcome::Unreadable)
        return fail("slapduel: cannot read settings " + settingsPath + ": " + settings.loadError());
    if (loaded == FileSettings::LoadOutcome::InUse) {
        // As a second tab does: the progress shows and plays, and none of it is saved. The
        // title bar says so, since a game started from the menu has no terminal.
        const std::string why = "slapduel: " + settings.loadError() + "; this window plays without saving";
        stderrLog.write(why);
        if (fileLog) fileLog->write(why);
        window.setTitle("Slap Duel (not saving: another copy of the game is open)");
    }
    if (loaded == FileSettings::LoadOutcome::FirstRun) {
        // The store writes only what changes; a first run still leaves its (empty) file.
        if (std::FILE* f = std::fopen(settingsPath.c_str(), "wx")) {
            std::fputs(settingsText(settings.all()).c_str(), f);
            std::fclose(f);
        }
    }
    NdjsonAnalytics analytics(stateDir + "/analytics.ndjson", log);
    DesktopDevice device(log, !o.offline);
    MeterTone tone;  // after the audio, whose context it plays on: it goes first
    HouseAds ads(HouseAdsConfig{.fill = o.adFill});
    WindowFeatures features(window);
    DescribeToLog describe(*log);
    FileLanguagePacks packs(FileLanguagePacks::besideExecutable(), log);
    Game game;  // last: it goes first, before the services its world holds
    game.start({
        .services = {.log = log, .analytics = &analytics, .device = &device, .ads = &ads, .audio = audio.get()},
        .settings = &settings,
        .seed = o.seed.value_or(
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())),
        .houseAds = &ads,
        .listener = o.describe ? &describe : nullptr,
        .features = &features,
        .language = {.forced = o.language,
                     .system = preferencesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                          std::getenv("LC_MESSAGES"), std::getenv("LANG")),
                     .packs = &packs},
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
            if (audio) audio->pump(*game.world());
            draw();
        }
        std::string why;
        return saveScreenshot(renderer, o.screenshotPath, why) ? 0 : fail(why);
    }

    double last = Window::now();
    double firstFrameAt = 0.0;
    int frames = 0;
    while (!window.shouldClose()) {
        window.poll();
        game.setScreen(window.fit());
        const double now = Window::now();
        game.frame(static_cast<float>(now - last));
        if (audio) audio->pump(*game.world());
        last = now;
        tone.update(game.world()->presentation().meterCue, now);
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
