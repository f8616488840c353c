/*
 * Turns the arguments of the windowed game into `DesktopOptions`. Each option is registered on a
 * local `CommandLine` with a reference to the field it fills, and nothing is written until the
 * final `parse` call runs the checks. A field whose option is not given keeps the value it had on
 * entry. After a failed parse some fields may already be changed, so the caller must look at `run`
 * before using them.
 */
#include "app/DesktopArgs.h"

#include <cstdint>
#include <string>


namespace sd::app {

namespace {
// These limits are repeated as plain text in the messages below, so change both together. They are
// 64-bit to match what `readWhole` fills, and small enough that the casts to `int` lose nothing.
constexpr std::uint64_t kSmallestSide = 64;
constexpr std::uint64_t kLargestSide = 8192;
constexpr std::uint64_t kMostSamples = 16;
constexpr std::uint64_t kMostReportFrames = 100000;
}  // namespace

ParseResult parseDesktopArgs(const std::vector<std::string>& args, desktop::DesktopOptions& options) {
    // The help is the manual page's text too (help2man makes one from the other).
    CommandLine cl("slapduel",
                   "Plays Slap Duel in a window: two fighters at a table take turns slapping, and you time "
                   "each slap on a sweeping power meter, the harder the nearer its middle. Exit 0 when the "
                   "window is closed or the screenshot is saved; 2, with one line on standard error, when the "
                   "game cannot start (a bad argument, no display, no OpenGL ES 3.0, no home folder). With "
                   "--script, the script runs in the window at the driver's fixed step, with the driver's "
                   "commands and exit codes.");
    addSettingsOption(cl, options.settingsPath,
                      "Keep the stored settings in FILE; without it, in $XDG_DATA_HOME/slapduel/settings.json");
    addOfflineOption(cl, options.offline);
    addLanguageOption(cl, options.language);
    // Stays empty when no seed is given, leaving the choice of a default to whoever reads the
    // options.
    addSeedOption(cl, options.seed);
    cl.value("--size", "WxH", "The window's size in pixels (default 540x960)",
             "WIDTHxHEIGHT from 64x64 to 8192x8192", [&options](const std::string& v) {
                 // Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the
                 // second part is "960x2", which `readWhole` refuses, as it does the empty part in
                 // "540x". A capital X is not found at all.
                 const auto x = v.find('x');
                 std::uint64_t w = 0, h = 0;
                 if (x == std::string::npos || !readWhole(v.substr(0, x), w) || !readWhole(v.substr(x + 1), h))
                     return false;
                 auto fits = [](std::uint64_t side) { return side >= kSmallestSide && side <= kLargestSide; };
                 // Both sides are checked before either is stored, so a bad height does not leave
                 // a new width behind.
                 if (!fits(w) || !fits(h)) return false;
                 options.width = static_cast<int>(w);
                 options.height = static_cast<int>(h);
                 return true;
             });
    cl.value("--msaa", "N", "Samples a pixel (default 4; 0 for none)", "a whole number from 0 to 16",
             [&options](const std::string& v) {
                 std::uint64_t n = 0;
                 // Any whole number up to the limit passes, 3 as well as 4; there is no test for a
                 // power of two.
                 if (!readWhole(v, n) || n > kMostSamples) return false;
                 options.msaa = static_cast<int>(n);
                 return true;
             });
    cl.flag("--describe",
            "Also log what a screen reader would say: the turn, each slap, the result, where the focus goes",
            options.describe);
    cl.flag("--verbose", "Write the log to standard error as well as to its file", options.verbose);
    addScriptOption(cl, options.scriptPath, "Play this driver script in the window");
    addTraceOption(cl, options.tracePath);
    addAdsOption(cl, options.adFill);
    cl.value("--screenshot", "FILE.png", "Save the last frame as a PNG and exit", "a file name",
             [&options](const std::string& v) {
                 // Any name that is not empty is taken, whether or not it ends in .png.
                 options.screenshotPath = v;
                 return true;
             });
    cl.value("--startup-report", "FRAMES",
             "Play FRAMES frames, then write when the first was on screen and the memory held, and exit",
             "a whole number from 1 to 100000", [&options](const std::string& v) {
                 std::uint64_t n = 0;
                 // Zero reads as a valid number, so it needs its own test: the report needs at
                 // least one frame.
                 if (!readWhole(v, n) || n < 1 || n > kMostReportFrames) return false;
                 options.startupReportFrames = static_cast<int>(n);
                 return true;
             });
    cl.footer("Keys:\n"
              "  Space, Enter         slap on the match; press the focused button elsewhere\n"
              "  Escape               pause and resume; close the upgrades, an ad or the carousel\n"
              "  Left, Right          step the carousel\n"
              "  Tab, Shift+Tab       move the focus over the buttons (the arrows too)\n"
              "  M                    switch the sound on or off\n"
              "  F11                  full screen\n"
              "A game controller works the same way: A presses, B backs out, Start pauses, the D-pad "
              "or the left stick moves.\n"
              "\n"
              "Files:\n"
              "  $XDG_DATA_HOME/slapduel/settings.json\n"
              "                       the progress and preferences (else in ~/.local/share/slapduel/)\n"
              "  $XDG_STATE_HOME/slapduel/slapduel.log\n"
              "                       the log (else in ~/.local/state/slapduel/), the one before kept as "
              "slapduel.log.1\n"
              "  $XDG_STATE_HOME/slapduel/analytics.ndjson\n"
              "                       the analytics events, one JSON object a line, the file before kept as "
              "analytics.ndjson.1\n"
              "  $XDG_CACHE_HOME/slapduel/programs/\n"
              "                       the shader programs as the GL driver compiled them (else in "
              "~/.cache/slapduel/programs/)\n");
    // A rule and not a check inside `take`, because `--trace` may come before `--script` on the
    // line; only after all values are read are both paths known.
    cl.rule([&options]() -> std::string {
        return !options.tracePath.empty() && options.scriptPath.empty() ? "option --trace needs --script" : "";
    });
    return cl.parse(args);
}

}  // namespace sd::app
