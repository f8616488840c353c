// How a frame is shown for the player's comfort. The renderer reads it; no rule does, so
// a match plays the same with any of it on (the game entry fills it in, game/Comfort.h and
// game/MeterAids.h).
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

// How long the meter shows the cell a slap's strength was read from, in unscaled seconds:
// the bar hides at the read, and the reading stays a moment in its place.
inline constexpr float kMeterReadingSeconds = 1.2f;

// The power meter's latest reading: where the marker stood when it was read and the
// strength index the slap got there.
struct MeterReading {
    std::uint64_t bar = 0;     // the meter bar object (hidden since the read)
    std::uint64_t marker = 0;  // its marker
    float x = 0.0f;            // the marker's local x at the read, bar units
    int strength = 0;
    float age = 0.0f;          // unscaled seconds since the read
};

struct Presentation {
    // No camera sway or shake; bursts and confetti shown briefly and still.
    bool reducedMotion = false;
    // A pattern in each band of the power meter besides its colour.
    bool patternedMeter = false;
    // With reduced motion: where a swaying camera is shown instead, at the end of its swing.
    std::optional<ShownPose> cameraPose;
    // Shown over the meter bar's place for kMeterReadingSeconds after a read.
    std::optional<MeterReading> meterReading;
    // While the meter's tone is on and a tap would count: the strength of the marker's place
    // now, 0 at an end of the bar to 1 in the exact middle. The host's audio sounds it.
    std::optional<float> meterCue;
};

}  // namespace sd
