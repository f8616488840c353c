// The windowed game: options, the services of a desktop run, and the frame loop.
//
//   slapduel [--settings FILE] [--offline] [--seed N] [--size WxH] [--msaa N]
//            [--script FILE [--trace FILE|-] [--ads fill|nofill]] [--screenshot FILE.png]
//
// With --script the driver script runs in the window at the driver's fixed step (the same
// commands and exit codes as slapduel-headless) and --screenshot writes the last frame.
// Without a display it says so in one line and exits 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sd {
class World;
}

namespace sd::desktop {

struct DesktopOptions {
    std::string settingsPath;  // empty: the data directory's settings.json
    std::string scriptPath;
    std::string tracePath;
    std::string screenshotPath;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    bool adFill = true;
    int width = 540;
    int height = 960;
    int msaa = 4;
};

std::optional<DesktopOptions> parseDesktopArgs(const std::vector<std::string>& args, std::string& error, bool& help);
extern const char* const kDesktopUsage;
extern const char* const kNoDisplayMessage;

int runDesktop(const DesktopOptions& options);

// Pauses a running match the way the game's pause button does: in the match scene, the
// shown button bound to "ongamePaused" is clicked. False when there is none.
bool pauseMatch(World& world);

}  // namespace sd::desktop
