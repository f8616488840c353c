// The comfort settings, stored with the rest under keys of their own (none of the game's
// 23 keys): "reducedmotion" and "highcontrastmeter", 1 on, 0 off. A key never written
// follows the host's default (the browser's prefers-reduced-motion and prefers-contrast,
// off elsewhere). Read every frame into the world's Presentation, which only the renderer
// reads; with reduced motion the match camera is shown at the pose it swings to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Presentation.h"
#include "engine/Settings.h"

namespace sd {

class World;

inline constexpr const char* kReducedMotionKey = "reducedmotion";
inline constexpr const char* kHighContrastMeterKey = "highcontrastmeter";

struct ComfortDefaults {
    bool reducedMotion = false;
    bool highContrastMeter = false;
};

class Comfort {
public:
    void attach(ComfortDefaults defaults) {
        reducedMotion_ = IntSettingReader(kReducedMotionKey, defaults.reducedMotion ? 1 : 0);
        highContrastMeter_ = IntSettingReader(kHighContrastMeterKey, defaults.highContrastMeter ? 1 : 0);
        lastPose_.reset();
        poseCheckedAt_.reset();
    }
    void apply(World& world);

private:
    IntSettingReader reducedMotion_{kReducedMotionKey, 0};
    IntSettingReader highContrastMeter_{kHighContrastMeterKey, 0};
    std::optional<ShownPose> lastPose_;
    // The object list (World::objectListVersion) in which lastPose_'s camera was last seen.
    std::optional<std::uint64_t> poseCheckedAt_;
};

}  // namespace sd
