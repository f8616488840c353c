// The command line of slapduel, the game in a window:
//
//     slapduel [--settings FILE] [--offline] [--seed N] [--size WxH] [--msaa N] [--describe] [--lang CODE]
//              [--verbose] [--script FILE [--trace FILE|-] [--ads fill|nofill]] [--screenshot FILE.png]
//
// Its --help is also the manual page (packaging/Install.cmake makes one from the other).
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "hosts/desktop/DesktopHost.h"

namespace sd::app {

// Fills `options` from the arguments (without the program's name).
ParseResult parseDesktopArgs(const std::vector<std::string>& args, desktop::DesktopOptions& options);

}  // namespace sd::app
