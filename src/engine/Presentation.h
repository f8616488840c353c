// How a frame is shown for the player's comfort. The renderer reads it; no rule does, so
// a match plays the same with any of it on (the game entry fills it in, game/Comfort.h).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Math.h"

namespace sd {

struct ShownPose {
    std::uint64_t camera = 0;  // the camera object it stands in for
    Vec3 position{};
    Quat rotation{};
};

struct Presentation {
    // No camera sway or shake; bursts and confetti shown briefly and still.
    bool reducedMotion = false;
    // A pattern in each band of the power meter besides its colour.
    bool patternedMeter = false;
    // With reduced motion: where a swaying camera is shown instead, at the end of its swing.
    std::optional<ShownPose> cameraPose;
};

}  // namespace sd
