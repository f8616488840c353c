// One whole match on the real scenes, played by the driver's bot from the toss to the
// result, with no trace kept, as a bulk simulation plays it.
#pragma once

#include <cstdint>

#include "hosts/headless/Driver.h"
#include "scenes/Scenes.h"

namespace bench {

// The frames the match took, or 0 when it did not run to its end. `hook`, if any, runs in
// every frame of the world.
inline std::uint64_t playMatch(std::uint64_t seed, float stepSeconds, sd::FrameHook* hook = nullptr) {
    sd::headless::DriverOptions opts;
    opts.seed = seed;
    opts.stepSeconds = stepSeconds;
    opts.keepTrace = false;
    opts.afterBoot = [hook](sd::World& w) {
        if (hook) w.addFrameHook(hook);
        w.loadScene(sd::content::kMatchScene);
    };
    sd::headless::Driver driver(opts);
    const bool ran = driver.runText("autoplay 0.8\n") == 0;
    if (hook) driver.world()->removeFrameHook(hook);
    return ran ? driver.world()->time().frame : 0;
}

}  // namespace bench
