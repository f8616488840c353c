// slapduel-headless: runs the game without a window or sound, at a fixed time step, from a
// script, and writes what happens as NDJSON. Exit 0: ran to the end; 1: an error event was
// written; 2: bad arguments or an unreadable file.
#include <cstdio>
#include <string>
#include <vector>

#include "backends/headless/Driver.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::puts(sd::headless::kUsage);
            return 0;
        }
    std::string error;
    auto options = sd::headless::parseArgs(args, error);
    if (!options) {
        std::fprintf(stderr, "slapduel-headless: %s (see --help)\n", error.c_str());
        return 2;
    }
    options->keepTrace = false;
    // With the trace on standard output, our own notes go to standard error.
    std::FILE* notes = options->tracePath == "-" ? stderr : stdout;
    if (options->scriptPath.empty())
        std::fputs("slapduel-headless: no --script given, playing the built-in demo (scripts/demo.script)\n", notes);
    sd::headless::Driver driver(*options);
    int rc = driver.runFromOptions();
    if (rc == 2) {
        std::fprintf(stderr, "slapduel-headless: %s\n", driver.message().c_str());
        return rc;
    }
    const sd::Clock& clock = driver.world()->time();
    std::fprintf(notes, "slapduel-headless: %s after %llu frames (%.2f s): %zu slaps, %zu errors\n",
                 rc == 0 ? "ran to the end" : "stopped", static_cast<unsigned long long>(clock.frame),
                 clock.unscaledTime, driver.trace().count("slap"), driver.trace().count("error"));
    return rc;
}
