// slapduel-headless: runs the game without a window or sound, at a fixed time step, from a
// script, and writes what happens as NDJSON. Exit 0: ran to the end; 1: an error event was
// written, and said on stderr too; 2: bad arguments, or a file that cannot be read or written.
#include <cstdio>
#include <string>
#include <vector>

#include "app/HeadlessArgs.h"
#include "hosts/headless/Driver.h"

int main(int argc, char** argv) {
    const char* const program = "slapduel-headless";
    sd::headless::DriverOptions options;
    const sd::app::ParseResult parsed = sd::app::parseHeadlessArgs({argv + 1, argv + argc}, options);
    if (!parsed.run) return sd::app::report(parsed);
    options.keepTrace = false;
    // With the trace on standard output, our own notes go to standard error.
    std::FILE* notes = options.tracePath == "-" ? stderr : stdout;
    if (options.scriptPath.empty())
        std::fprintf(notes, "%s: no --script given, playing the built-in demo (scripts/demo.script)\n", program);
    sd::headless::Driver driver(options);
    const int rc = driver.runFromOptions();
    if (rc == 2) {
        sd::app::printError(program, driver.message());
        return rc;
    }
    if (rc == 1) {
        // The reason on stderr whether or not a trace is written: the first error stopped
        // the run, and the last may say what it left undone (progress not saved).
        const sd::headless::Trace& trace = driver.trace();
        sd::app::printError(program, trace.firstError());
        if (const std::size_t errors = trace.count("error"); errors > 1)
            sd::app::printError(program, trace.lastError() + " (the last of " + std::to_string(errors) + " errors)");
    }
    const sd::Clock& clock = driver.world()->time();
    const std::size_t errors = driver.trace().count("error");
    std::fprintf(notes, "%s: %s after %llu frames (%.2f s): %zu slaps, %zu %s\n", program,
                 rc == 0 ? "ran to the end" : "stopped", static_cast<unsigned long long>(clock.frame),
                 clock.unscaledTime, driver.trace().count("slap"), errors, errors == 1 ? "error" : "errors");
    return rc;
}
