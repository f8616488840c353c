// The power meter's tone, for a player who times slaps by ear: while the game hands over a
// strength (Presentation::meterCue, game/MeterAids.h) a soft steady tone sounds, its
// pitch following the strength of the marker's place, two octaves from an end of the bar
// (kLowestHz) to its exact middle (kHighestHz), so it climbs as the marker nears the
// middle band and falls as it leaves. It stops when the cue does (the meter was read).
//
// One looped buffer, bent in pitch, on the OpenAL context current when it first sounds
// (OpenAlAudio's). Without one it plays silently, and still tells its listener every
// change: the audio layer's own account of what it sounds, which tests hear instead of a
// speaker. The browser has no OpenAL: there it only works out the pitch, and the page's
// audio sounds it (hosts/web/WebAudio.h).
#pragma once

#include <functional>
#include <optional>

namespace sd::desktop {

inline constexpr float kLowestHz = 220.0f;
inline constexpr float kHighestHz = 880.0f;

struct ToneChange {
    double at = 0.0;   // seconds, on the clock update() is given
    float hz = 0.0f;   // 0: silent
};

class MeterTone {
public:
    MeterTone() = default;
    ~MeterTone();
    MeterTone(const MeterTone&) = delete;
    MeterTone& operator=(const MeterTone&) = delete;

    // Once a frame: the cue's strength (0 to 1), or none for silence.
    void update(std::optional<float> strength, double now);
    float hz() const { return hz_; }
    void setListener(std::function<void(const ToneChange&)> listener) { listener_ = std::move(listener); }

    static float pitchFor(float strength);

private:
    bool ready();

    float hz_ = 0.0f;
    unsigned source_ = 0;
    unsigned buffer_ = 0;
    void* context_ = nullptr;  // the one the source and buffer were made on
    std::function<void(const ToneChange&)> listener_;
};

}  // namespace sd::desktop
