#include "hosts/audio/Music.h"

#include <cmath>

namespace sd::desktop {

namespace {

constexpr int kEighthsPerBar = 8;
constexpr int kEighths = Music::kBars * kEighthsPerBar;
constexpr double kAttackSeconds = 0.004;
constexpr float kMaster = 0.42f;  // the parts' peaks together stay under full scale

// Chords by root in semitones above C, minor or not; one a bar, four sections of eight.
struct Chord {
    int root;
    bool minor;
};
constexpr Chord C{0, false}, Dm{2, true}, F{5, false}, G{7, false}, Am{9, true};
constexpr Chord kChords[Music::kBars] = {
    C, G, Am, F, C, G, Am, F,   // the tune
    F, C, G, Am, F, C, Dm, G,   // to the subdominant
    C, G, Am, F, C, G, F, G,    // the tune again
    Am, F, C, G, Am, F, G, G,   // the bridge
};

// The lead in scale steps above its chord's root (C5 is step 0 of C); -1 rests.
constexpr int kRest = -1;
constexpr int kMotifs[5][kEighthsPerBar] = {
    {0, kRest, 2, 4, 2, kRest, 1, 0},
    {4, kRest, 4, 2, 3, 2, 1, kRest},
    {2, 2, kRest, 4, 5, 4, 2, kRest},
    {0, kRest, kRest, 2, kRest, kRest, 4, kRest},
    {4, 2, 0, kRest, kRest, kRest, kRest, kRest},  // the close of a section
};
int motifOf(int bar) {
    const int section = bar / 8, inSection = bar % 8;
    if (inSection == 7) return 4;
    if (section == 3) return 3;
    if (section == 1) return inSection % 2 == 0 ? 2 : 1;
    return inSection % 2;
}

int rootStep(int root) {
    constexpr int steps[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    return steps[root % 12];
}
// Semitones above C of a C-major scale step (any octave).
int stepSemitones(int step) {
    constexpr int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    return scale[step - octave * 7] + 12 * octave;
}
// Semitones from A4 of C in an octave (C4 = -9).
constexpr double c4 = -9.0;

constexpr float kBassPartials[6] = {1.0f, 0.5f, 0.33f, 0.22f, 0.14f, 0.08f};
constexpr float kChordPartials[3] = {1.0f, 0.35f, 0.15f};
constexpr float kLeadPartials[5] = {1.0f, 0.0f, 0.11f, 0.0f, 0.04f};
constexpr double kHatHz[4] = {5310.0, 6020.0, 6750.0, 7990.0};

}  // namespace

Music::Music(int sampleRate) : rate_(sampleRate) { restart(); }

void Music::restart() {
    position_ = 0;
    lastEighth_ = -1;
    nextStepAt_ = 0.0;
    bass_ = {};
    chord_ = {};
    lead_ = {};
    kick_ = {};
    hat_ = {};
    snareTone_ = {};
    snareLevel_ = 0.0f;
    snareBand_.bandPass(1900.0, 0.9, rate_);
    snareLow1_.lowPass(6000.0, 0.7, rate_);
    snareLow2_.lowPass(6000.0, 0.7, rate_);
}

void Music::trigger(Tone& t, double hz, float peak, double decaySeconds) {
    t.hz = hz;
    t.peak = peak;
    t.attack = static_cast<int>(kAttackSeconds * rate_);
    t.decay = static_cast<float>(std::exp(-1.0 / (decaySeconds * rate_)));
}

float Music::tone(Tone& t, const float* partials, int count) {
    if (t.attack > 0) {
        t.level += (t.peak - t.level) / static_cast<float>(t.attack);
        --t.attack;
    } else {
        t.level *= t.decay;
    }
    // Below this a tone is gone (a hat is a few ten-thousandths of full scale by then).
    if (t.level < 2e-4f) return 0.0f;
    float s = 0.0f;
    for (int p = 0; p < count; ++p)
        if (partials[p] != 0.0f && t.hz * (p + 1) < kBandEdgeHz) s += partials[p] * dsp::sine(t.phase * (p + 1));
    t.phase += t.hz / rate_;
    if (t.phase >= 1.0) t.phase -= std::floor(t.phase);
    return s * t.level;
}

void Music::step(int eighth) {
    const int bar = eighth / kEighthsPerBar, at = eighth % kEighthsPerBar;
    const Chord chord = kChords[bar];
    const int third = chord.minor ? 3 : 4;
    // Bass on the beats and the "and" of two and four, root, fifth and octave.
    constexpr int bassOffsets[kEighthsPerBar] = {0, kRest, 12, 7, 0, kRest, 7, 12};
    if (bassOffsets[at] != kRest) trigger(bass_, dsp::noteHz(c4 - 24.0 + chord.root + bassOffsets[at]), 0.5f, 0.24);
    // Chords on the offbeats, kept within one octave from C4.
    if (at % 2 == 1) {
        const int tones[3] = {chord.root, chord.root + third, chord.root + 7};
        for (int k = 0; k < 3; ++k) trigger(chord_[static_cast<std::size_t>(k)], dsp::noteHz(c4 + tones[k] % 12), 0.15f, 0.12);
    }
    // The lead, but for the bridge's first half.
    const int m = kMotifs[motifOf(bar)][at];
    if (m != kRest && !(bar >= 24 && bar < 28 && at % 4 != 0)) {
        const int step = rootStep(chord.root) + m;
        trigger(lead_, dsp::noteHz(c4 + 12.0 + stepSemitones(step)), 0.22f, 0.28);
    }
    // Kick on one and three (and the bridge's push on the last eighth), snare on two and
    // four, hats on every eighth, the offbeats louder.
    if (at == 0 || at == 4 || (bar >= 24 && at == 7)) {
        trigger(kick_, 110.0, 0.55f, 0.14);
    }
    if (at == 2 || at == 6) {
        trigger(snareTone_, 185.0, 0.12f, 0.07);
        snareLevel_ = 0.3f;
    }
    for (std::size_t k = 0; k < hat_.size(); ++k) trigger(hat_[k], kHatHz[k], at % 2 ? 0.022f : 0.012f, 0.035);
}

void Music::render(float* out, int frames, float gain) {
    const double eighthSamples = rate_ * 30.0 / kBeatsPerMinute;
    const float snareDecay = static_cast<float>(std::exp(-1.0 / (0.09 * rate_)));
    const float noHarmonics[1] = {1.0f};
    for (int i = 0; i < frames; ++i, ++position_) {
        if (static_cast<double>(position_) >= nextStepAt_) {
            lastEighth_ = (lastEighth_ + 1) % kEighths;
            nextStepAt_ += eighthSamples;
            step(lastEighth_);
        }
        float s = tone(bass_, kBassPartials, 6);
        for (Tone& c : chord_) s += tone(c, kChordPartials, 3);
        s += tone(lead_, kLeadPartials, 5);
        // The kick's pitch falls as it sounds.
        kick_.hz = 45.0 + 65.0 * kick_.level / std::max(kick_.peak, 1e-3f);
        s += tone(kick_, noHarmonics, 1);
        for (Tone& h : hat_) s += tone(h, noHarmonics, 1);
        s += tone(snareTone_, noHarmonics, 1);
        if (snareLevel_ > 1e-5f) {
            s += snareLow2_.run(snareLow1_.run(snareBand_.run(noise_.next()))) * snareLevel_ * 2.0f;
            snareLevel_ *= snareDecay;
        }
        out[i] += s * kMaster * gain;
    }
}

}  // namespace sd::desktop
