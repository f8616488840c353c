// The game's music, made as it plays: a tune in C major at 116 beats a minute, 32 bars
// (a little over a minute) before it comes round again, in four sections of eight bars
// (the tune, a turn to the subdominant, the tune again, a bridge on the relative minor).
// Bass, offbeat chords, a lead, kick, snare and hats.
//
// Every tone is a sum of sine partials kept under kBandEdgeHz and every noise is filtered
// under it too, so nothing folds back at any output rate. Notes are enveloped and the
// oscillators run on across notes and across the loop, so it never clicks where it comes
// round.
#pragma once

#include <array>
#include <cstdint>

#include "hosts/audio/Dsp.h"

namespace sd::desktop {

class Music {
public:
    static constexpr double kBandEdgeHz = 9000.0;
    static constexpr double kBeatsPerMinute = 116.0;
    static constexpr int kBars = 32;
    static double loopSeconds() { return kBars * 4 * 60.0 / kBeatsPerMinute; }

    explicit Music(int sampleRate);
    void restart();
    // Adds the next `frames` samples, times `gain`, into out.
    void render(float* out, int frames, float gain);
    double seconds() const { return static_cast<double>(position_) / rate_; }

private:
    struct Tone {
        double hz = 0.0;
        double phase = 0.0;
        float level = 0.0f;   // envelope now
        float target = 0.0f;  // envelope heads here after the attack
        float decay = 0.0f;   // per-sample factor after the attack
        int attack = 0;       // samples of attack left
        float peak = 0.0f;
    };
    void step(int eighth);
    void trigger(Tone& t, double hz, float peak, double decaySeconds);
    float tone(Tone& t, const float* partials, int count);

    double rate_;
    std::int64_t position_ = 0;
    int lastEighth_ = -1;
    double nextStepAt_ = 0.0;  // the sample the next eighth starts on
    Tone bass_;
    std::array<Tone, 3> chord_{};
    Tone lead_;
    Tone kick_;
    std::array<Tone, 4> hat_{};
    Tone snareTone_;
    float snareLevel_ = 0.0f;
    dsp::Noise noise_{3u};
    dsp::Biquad snareBand_, snareLow1_, snareLow2_;
};

}  // namespace sd::desktop
