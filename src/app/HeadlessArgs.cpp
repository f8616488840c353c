/*
 * Turns the arguments of the windowless game into `DriverOptions`, mostly with the shared options,
 * so they are spelled and checked as in the windowed one. Fields are written during `parse`, and
 * those not mentioned keep their defaults.
 */
#include "app/HeadlessArgs.h"

#include <optional>

namespace sd::app {

ParseResult parseHeadlessArgs(const std::vector<std::string>& args, headless::DriverOptions& options) {
    CommandLine cl("slapduel-headless",
                   "Plays Slap Duel without a window or sound, at a fixed time step, from a script, and writes "
                   "what happens as NDJSON. Exit 0: the script ran to its end; 1: an error event was written; "
                   "2: bad arguments or a file that cannot be read or written.");
    addScriptOption(cl, options.scriptPath, "Play this script (- for standard input); without it, the built-in demo");
    addTraceOption(cl, options.tracePath);
    addSettingsOption(cl, options.settingsPath, "Keep the stored settings in FILE; without it, in memory only");
    // The shared seed option fills an optional while `options.seed` always holds a number, so the
    // value passes through this local, which must outlive the `parse` call.
    std::optional<std::uint64_t> seed;
    addSeedOption(cl, seed);
    addStepOption(cl, options.stepSeconds, "The fixed step (default 1/60)");
    cl.value("--max-time", "SECONDS", "Stop with an error after this much simulated time",
             "a number of seconds above 0", [&options](const std::string& v) {
                 double d = 0.0;
                 // "inf" is already refused by `readFiniteReal`; zero and negative numbers are
                 // refused here.
                 if (!readFiniteReal(v, d) || d <= 0.0) return false;
                 options.maxSeconds = d;
                 return true;
             });
    addAdsOption(cl, options.adFill);
    addOfflineOption(cl, options.offline);
    addLanguageOption(cl, options.language);
    cl.footer("Script commands: wait S, frames N, tap, press NAME, until COND [S], autoplay [SKILL], quit.\n"
              "Conditions: ready, scene N, shown NAME, hidden NAME, marker<=X, matchend.");
    ParseResult r = cl.parse(args);
    // Copied only when given, so the driver's default seed survives otherwise.
    if (seed) options.seed = *seed;
    return r;
}

}  // namespace sd::app
