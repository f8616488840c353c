// The power meter's scale, in the bar's local units: the marker sweeps from -316 to +316,
// and the strength index drops by one every fifth of that half sweep away from the middle.
// The meter, the renderer that draws its bar and the headless bot that aims at it read these.
#pragma once

namespace sd {

inline constexpr float kMeterHalfSweep = 316.0f;
inline constexpr int kMeterStrengthSteps = 5;  // slapIndex = power x 5, truncated: 0 to 5

}  // namespace sd
