// The windowed game: the services of a desktop run, and the frame loop that feeds the game.
//
//   slapduel [--settings FILE] [--offline] [--seed N] [--size WxH] [--msaa N] [--describe]
//            [--verbose] [--script FILE [--trace FILE|-] [--ads fill|nofill]] [--screenshot FILE.png]
//            [--startup-report FRAMES]
//
// The progress is kept in the data folder, the log and analytics in the state folder
// (hosts/common/UserFolders.h); the log reaches stderr too only with --verbose. With
// --describe the log also says what a screen reader would: "say: ..." for each
// announcement, "focus: ..." where the keyboard or controller focus goes.
//
// With --script the driver script runs in the window at the driver's fixed step (the same
// commands and exit codes as slapduel-headless), its log in its trace and the window's own
// lines on stderr, and --screenshot writes the last frame. What stops the game (no display,
// no GL context, no home folder) is one line on stderr, and exit code 2.
//
// With --startup-report the game plays FRAMES frames, writes StartupReport.h's line to
// standard output and exits 0 (bench/native_startup.sh).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sd {
class HostFeatures;
class Log;
class World;
}

namespace sd::desktop {

struct DesktopOptions;
struct ScriptHooks {
    std::function<void(World&)> afterBoot;  // the world is booted, before the first line
    std::function<void(World&)> atEnd;      // the script has ended, the world still lives
    HostFeatures* features = nullptr;       // the window's, for the settings screen
};
// Plays the options' script on the driver (a host of its own, which the executable brings:
// no host includes another); the driver's exit code, with a 2's reason written to the log.
using ScriptPlayer = std::function<int(const DesktopOptions& options, const ScriptHooks& hooks, Log& log)>;

struct DesktopOptions {
    std::string settingsPath;  // empty: the data directory's settings.json
    std::string scriptPath;
    std::string tracePath;
    std::string screenshotPath;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    bool adFill = true;
    bool describe = false;
    bool verbose = false;  // the log on stderr too, not only in its file
    // --lang: spoken instead of the system's language, until the player chooses one.
    std::string language;
    int width = 540;
    int height = 960;
    int msaa = 4;
    int startupReportFrames = 0;  // 0: no report
    // What plays --script; without it a script is refused.
    ScriptPlayer playScript;
};

extern const char* const kNoDisplayMessage;

// Runs the game in a window until it is closed (or the script or screenshot is done); the
// exit code of the program. Every error is one line on standard error.
int runDesktop(const DesktopOptions& options);

}  // namespace sd::desktop
