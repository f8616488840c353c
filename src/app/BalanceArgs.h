// The command line of slapduel-balance; its options and its CSV are read by outside checks:
//
//     slapduel-balance [--careers N] [--levels L] [--skills S1,S2,...] [--policies P1,P2,...]
//                      [--ads watch|skip] [--retries R] [--seed N] [--dt SECONDS] [--jobs J]
//                      [--out DIR] [--report]
//                      [--player time|aim] [--ad-fill P] [--print-rules] [--rules FILE]
//                      [--sweep NAME=A,B,...]... [--shard K/N] [--career N]
//                      [--from-settings FILE] [--slaps FILE]
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tools/balance/BalanceOptions.h"

namespace sd::app {

// Fills `options` from the arguments (without the program's name).
ParseResult parseBalanceArgs(const std::vector<std::string>& args, balance::BalanceOptions& options);

}  // namespace sd::app
