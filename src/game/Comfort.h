// The comfort settings, stored with the rest under keys of their own (none of the game's
// 23 keys): "reducedmotion" and "highcontrastmeter", 1 on, 0 off. A key never written
// follows the host's default (the browser's prefers-reduced-motion and prefers-contrast,
// off elsewhere). Read every frame into the world's Presentation, which only the renderer
// reads; with reduced motion the match camera is shown at the pose it swings to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Presentation.h"

namespace sd {

class Settings;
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
        defaults_ = defaults;
        lastPose_.reset();
        poseCheckedAt_.reset();
    }
    void apply(World& world);

private:
    ComfortDefaults defaults_;
    std::optional<ShownPose> lastPose_;
    // The object list (World::objectListVersion) in which lastPose_'s camera was last seen.
    std::optional<std::uint64_t> poseCheckedAt_;
    // Made once: read every frame, and longer than a short string in the browser's library.
    const std::string reducedMotionKey_ = kReducedMotionKey;
    const std::string highContrastMeterKey_ = kHighContrastMeterKey;
};

}  // namespace sd
