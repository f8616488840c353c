// Both executables' command lines: the input's first byte picks one, its NUL-separated
// parts are the arguments.
#include <cstdint>
#include <string>
#include <vector>

#include "app/DesktopArgs.h"
#include "app/HeadlessArgs.h"
#include "hosts/common/Printable.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto args = sd::fuzz::parts(data + 1, size - 1, 64);
    sd::app::ParseResult r;
    if (data[0] & 1) {
        sd::desktop::DesktopOptions options;
        r = sd::app::parseDesktopArgs(args, options);
    } else {
        sd::headless::DriverOptions options;
        r = sd::app::parseHeadlessArgs(args, options);
        if (r.run) sd::fuzz::require(sd::headless::acceptableStep(options.stepSeconds));
    }
    // An error is one line as printed (an argument's control characters escaped), and a
    // run has none.
    if (r.exitCode == 2) sd::fuzz::require(!r.text.empty() && sd::printable(r.text).find('\n') == std::string::npos);
    if (r.run) sd::fuzz::require(r.exitCode == 0);
    return 0;
}
