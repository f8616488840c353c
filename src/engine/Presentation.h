// How a frame is shown and heard: the player's comfort settings (game/Comfort.h and
// game/MeterAids.h) and the cues of what just happened (game/CueWatch.h). The renderer and
// the audio read it; no rule does, so a match plays the same whatever it holds (the game
// entry fills it in).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/Math.h"

namespace sd {

struct ShownPose {
    std::uint64_t camera = 0;  // the camera object it stands in for
    Vec3 position{};
    Quat rotation{};
};

// A landed slap as the frame shows and sounds it (the game entry records it as it lands).
// Object ids are 0 where the scene has no such part.
struct SlapCue {
    std::uint32_t count = 0;  // landed slaps so far in this world: a new one changes it
    double at = -1.0;         // unscaled seconds
    int strength = 0;         // the slap's own index, 0 to 5
    int damage = 0;
    bool onUser = false;      // the user's fighter was struck
    bool knockout = false;    // the struck fighter's health is gone: the final blow
    std::uint64_t striker = 0, struck = 0;  // the fighters' roots
    std::uint64_t hand = 0;                 // the striking hand (its volume's object)
    std::uint64_t arm = 0, otherArm = 0;    // the striker's upper arms, striking one first
    std::uint64_t head = 0;                 // the struck head
    std::uint64_t burst = 0;                // the struck fighter's hit burst at the cheek
    Vec3 contact{};                         // the striking hand's volume, world space
};

// A coin figure on screen that went up (a count on a result card, the balance).
struct CoinCue {
    std::uint32_t count = 0;
    double at = -1.0;
    int from = 0, to = 0;
};

// The coin toss: the coin in the air (the referee's, then the one that comes down) and the
// moment its result is shown.
struct TossCue {
    std::uint64_t coin = 0;  // 0 while no coin is in play
    std::uint64_t face = 0;  // the result panel's picture of the coin
    std::uint32_t results = 0;
    double resultAt = -1.0;
    bool heads = true;
};

// What happened lately that the picture and the sound make more of; none of it is heard
// by a rule. Times are unscaled seconds (world.time().unscaledTime).
struct Cues {
    SlapCue slap;
    CoinCue coins;
    TossCue toss;
    std::uint32_t presses = 0;  // presses taken by a shown, interactable button
    bool inMatch = false;
    bool soundOn = true;        // the stored "sound" reads on
};

// How long a coin figure takes to count from one amount to another, in unscaled seconds:
// the picture counts and the sound ticks over the same time.
inline double coinCountSeconds(int from, int to) {
    const int steps = to > from ? to - from : 0;
    if (steps == 0) return 0.0;
    return std::min(0.9, 0.12 + 0.0015 * steps);
}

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
    Cues cues;
    // Shown over the meter bar's place for kMeterReadingSeconds after a read.
    std::optional<MeterReading> meterReading;
    // While the meter's tone is on and a tap would count: the strength of the marker's place
    // now, 0 at an end of the bar to 1 in the exact middle. The host's audio sounds it.
    std::optional<float> meterCue;
};

}  // namespace sd
