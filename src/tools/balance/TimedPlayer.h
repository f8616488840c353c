// The player in time: a person watching the marker sweep does not place a tap in space,
// they time it. They mean the meter to be read as the marker crosses the middle and are off
// by a timing error drawn around that moment, whose spread in milliseconds shrinks with
// skill. The faster meter of later levels turns the same error into a wider miss, so the
// meter's speed-up shows in what the player achieves.
//
// The game reads the marker on a frame, a fixed time after the tap; the player taps on
// the frame that makes the reading fall nearest the moment they meant. Rounding to frames
// adds an error of its own, uniform over one step; the drawn error is narrowed by as much
// (the two spreads add in square), so a run at 1/30 s and one at 1/120 s miss alike.
#pragma once

#include <vector>

namespace sd {
class Random;
}

namespace sd::balance {

// The spread (one standard deviation) of the timing error, from 200 ms at skill 0 to
// 15 ms at skill 1.
inline constexpr double kWidestSpreadMs = 200.0;
inline constexpr double kNarrowestSpreadMs = 15.0;
double timingSpreadMs(double skill);

// The meter as the player sees it between two frames.
struct MeterView {
    float x = 0.0f;         // the marker's local x
    float velocity = 0.0f;  // signed, bar units a second of game time
    float halfSweep = 316.0f;
    float turnDistance = 0.4f;  // the marker turns this close to an end
};

// The marker's x after each of the next `frames` frames of `step` game seconds: the
// meter's own movement, frame by frame.
std::vector<float> markerPath(const MeterView& m, float step, int frames);

// Frames from a tap's frame to the frame the marker is read in, `delay` game seconds later
// as the game's waits count them.
int framesToRead(float step, float delay);

struct TapPlan {
    int waitFrames = 0;  // frames to let pass before the tap
    float readAt = 0.0f;  // where the marker will be read
    double meantSeconds = 0.0;  // from now to the moment the player meant
};

// When to tap for the next crossing of the middle at least `leadSeconds` away, with an
// error drawn from `random`.
TapPlan planTap(const MeterView& m, float step, float delay, double skill, Random& random);

// The least time the player leaves before the crossing they aim at.
inline constexpr double kLeadSeconds = 0.35;

}  // namespace sd::balance
