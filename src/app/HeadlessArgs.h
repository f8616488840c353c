// The command line of slapduel-headless:
//
//     slapduel-headless [--script FILE|-] [--trace FILE|-] [--settings FILE] [--seed N]
//                       [--dt SECONDS] [--max-time SECONDS] [--ads fill|nofill] [--offline]
//                       [--lang CODE]
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "hosts/headless/Driver.h"

namespace sd::app {

// Fills `options` from the arguments (without the program's name).
ParseResult parseHeadlessArgs(const std::vector<std::string>& args, headless::DriverOptions& options);

}  // namespace sd::app
