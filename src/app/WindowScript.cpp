/*
 * Runs a script through the headless driver with the window's features plugged in, and returns the
 * driver's exit code.
 */
#include "app/WindowScript.h"

#include "engine/Services.h"
#include "hosts/headless/Driver.h"

namespace sd::app {

int playScriptInWindow(const desktop::DesktopOptions& o, const desktop::ScriptHooks& hooks, Log& log) {
    headless::DriverOptions d;
    d.scriptPath = o.scriptPath;
    d.tracePath = o.tracePath;
    d.settingsPath = o.settingsPath;
    // Without `--seed`, a script always plays with seed 1.
    d.seed = o.seed.value_or(1);
    d.offline = o.offline;
    d.adFill = o.adFill;
    d.language = o.language;
    d.keepTrace = false;
    d.features = hooks.features;
    World* booted = nullptr;
    d.afterBoot = [&](World& world) {
        booted = &world;
        if (hooks.afterBoot) hooks.afterBoot(world);
    };
    headless::Driver driver(d);
    int rc = driver.runFromOptions();
    if (rc == 2) log.write("slapduel: " + driver.message());
    // `booted` stays null if the driver never reached `afterBoot`, so the end hook is then
    // skipped.
    if (booted && hooks.atEnd) hooks.atEnd(*booted);
    return rc;
}

}  // namespace sd::app
