// The window's --script: the headless driver plays it, at its fixed step, in the window's
// world, with the same commands and exit codes as slapduel-headless.
#pragma once

#include "hosts/desktop/DesktopHost.h"

namespace sd::app {

int playScriptInWindow(const desktop::DesktopOptions& options, const desktop::ScriptHooks& hooks, Log& log);

}  // namespace sd::app
