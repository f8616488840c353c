/*
 * Renders sounds from noise, sines, saws and filters, with fixed seeds so that the same id, rate
 * and variant give the same samples. synthesiseClip() picks a recipe; the recipe fills a Maker, a
 * mono buffer at the output rate, and hands it to finish(), which levels it and fades its ends.
 * Gains inside such a recipe therefore set only the balance between its layers, not the final
 * loudness. The looping crowd murmur does its own levelling, because faded ends would break its
 * seam. No rendered clip is kept between calls.
 */
#include "hosts/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

#include "hosts/audio/Dsp.h"

namespace sd::desktop {

namespace {

using dsp::kPi;
using dsp::noteHz;

// The buffer starts at zero so that layers can be summed into it. The rate is held as a double so
// that turning an index into seconds does not divide whole numbers.
struct Maker {
    double rate;
    std::vector<float> v;
    Maker(double r, double seconds) : rate(r), v(static_cast<std::size_t>(seconds * r), 0.0f) {}
    // Holds the index within 0 and v.size(), so a note running past the end is cut there. In a
    // clip of 0.5 s at 48000, a time of 0.6 s gives 24000, the end.
    std::size_t at(double seconds) const { return std::min(v.size(), static_cast<std::size_t>(std::max(0.0, seconds) * rate)); }
    double time(std::size_t i) const { return static_cast<double>(i) / rate; }
    // Adds fn(t) from `start` for `length` seconds.
    template <class Fn>
    void add(double start, double length, Fn&& fn) {
        // Sums into what is already there, so overlapping notes mix. fn is used only during this
        // call, which lets callers capture locals by reference.
        for (std::size_t i = at(start), end = at(start + length); i < end; ++i) v[i] += fn(time(i) - start);
    }
};

// Peak 0.9, with fades of a millisecond and a half at both ends so no clip clicks.
Clip finish(Maker m, int rate) {
    // Starts just above zero so that a silent buffer does not divide by zero below.
    float peak = 1e-9f;
    for (float s : m.v) peak = std::max(peak, std::fabs(s));
    // About 73 samples at 48000, but at most a quarter of the clip so that the two fades cannot
    // meet. Under four samples the fade is zero, and neither division by it is reached.
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(0.0015 * m.rate) + 1, m.v.size() / 4);
    Clip c;
    c.sampleRate = rate;
    c.samples.resize(m.v.size());
    for (std::size_t i = 0; i < m.v.size(); ++i) {
        float g = 0.9f / peak;
        if (i < fade) g *= static_cast<float>(i) / static_cast<float>(fade);
        if (i + fade > m.v.size()) g *= static_cast<float>(m.v.size() - i) / static_cast<float>(fade);
        c.samples[i] = m.v[i] * g;
    }
    return c;
}

// A straight rise over `attack` seconds times an exponential fall with time constant `decay`, both
// running from t = 0. With 0.001 and 0.05, t = 0.0005 gives about 0.5 and t = 0.05 about 0.37.
// Both times must be above zero.
float attackDecay(double t, double attack, double decay) {
    return static_cast<float>(std::min(1.0, t / attack) * std::exp(-t / decay));
}

// ---- slaps

Clip slap(int rate, int variant, bool weak) {
    // Each variant draws its own noise: seeds 31, 38, 45 and 52 for strong slaps, 131, 138 and 145
    // for weak ones.
    dsp::Noise n(static_cast<std::uint32_t>(31 + variant * 7 + (weak ? 100 : 0)));
    // Spreads the variants' pitch evenly, from 0.93 for variant 0 to 1.07 for variant 3.
    const double vary = 1.0 + 0.07 * (variant - 1.5) / 1.5;
    Maker m(rate, weak ? 0.3 : 0.26);
    dsp::Biquad low, high, skin;
    low.bandPass((weak ? 1200.0 : 1700.0) * vary, 1.1, rate);
    high.bandPass((weak ? 2300.0 : 2800.0) * vary, 1.4, rate);
    skin.highPass(weak ? 700.0 : 900.0, 0.7, rate);
    float prev = 0.0f;
    // Time constant of the fast part. The tail uses 2.6 times this, about 88 ms for a strong slap
    // and 130 ms for a weak one.
    const double decay = weak ? 0.05 : 0.034;
    for (std::size_t i = 0; i < m.v.size(); ++i) {
        const double t = m.time(i);
        const float x = n.next();
        // The crack: a millisecond of the brightest noise, at the very start.
        const float crack = (x - prev) * static_cast<float>(std::exp(-t / 0.0007)) * (weak ? 0.2f : 0.6f);
        // The crack is the step between neighbouring noise samples, which favours the highest
        // frequencies, so the last sample is kept for the next turn.
        prev = x;
        // The body: skin-on-skin noise between 1 and 4 kHz, a fast part and a ringing tail.
        const float body = (low.run(x) * (weak ? 1.3f : 1.0f) + high.run(x) * (weak ? 0.5f : 0.8f)) *
                           (attackDecay(t, 0.0006, decay) + 0.35f * attackDecay(t, 0.0006, decay * 2.6));
        // A little weight in the low mids, where a phone's speaker still plays.
        const double f = (weak ? 240.0 : 300.0) * vary * (1.0 - 0.35 * std::min(1.0, t / 0.05));
        const float weight = dsp::sine(f * t) * attackDecay(t, 0.0015, 0.022) * (weak ? 0.22f : 0.16f);
        // The weight is added after the high-pass, whose corner at 700 or 900 Hz would take most
        // of it away.
        m.v[i] = skin.run(crack + body * 3.2f) + weight;
    }
    return finish(std::move(m), rate);
}

// One noise stream feeds two layers: a high-passed burst gone in a few milliseconds, and a narrow
// band around 5200 Hz that lasts about five times as long.
Clip snap(int rate) {
    dsp::Noise n(77u);
    Maker m(rate, 0.05);
    dsp::Biquad hp, ping;
    hp.highPass(3200.0, 0.8, rate);
    ping.bandPass(5200.0, 9.0, rate);
    for (std::size_t i = 0; i < m.v.size(); ++i) {
        const double t = m.time(i);
        const float x = n.next();
        m.v[i] = hp.run(x) * attackDecay(t, 0.0002, 0.0025) + ping.run(x) * attackDecay(t, 0.0003, 0.012) * 2.5f;
    }
    return finish(std::move(m), rate);
}

Clip thump(int rate) {
    dsp::Noise n(5u);
    Maker m(rate, 0.36);
    dsp::Biquad knock;
    knock.bandPass(380.0, 1.0, rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < m.v.size(); ++i) {
        const double t = m.time(i);
        // Phase is accumulated in turns, so the pitch at each moment is exactly the swept one: 100
        // Hz falling to 65 Hz over 0.12 s. The harmonics are multiples of this same phase and stay
        // locked to it.
        phase += (100.0 - 35.0 * std::min(1.0, t / 0.12)) / m.rate;
        // Its fundamental is below what a phone's speaker plays; the harmonics at 200-500 Hz
        // carry it there, and the ear hears the low note they belong to.
        const float low = dsp::sine(phase) * attackDecay(t, 0.002, 0.09) * 0.45f;
        const float harmonics = (dsp::sine(2.0 * phase) * 0.8f + dsp::sine(3.0 * phase) * 0.6f + dsp::sine(4.0 * phase) * 0.4f +
                                 dsp::sine(5.0 * phase) * 0.25f) *
                                attackDecay(t, 0.002, 0.06);
        m.v[i] = low + harmonics + knock.run(n.next()) * attackDecay(t, 0.0005, 0.02) * 2.5f;
    }
    return finish(std::move(m), rate);
}

// ---- voices

struct Glide {
    // Must be greater than spread, since a voice that enters late has only the remaining time for
    // its glide.
    double seconds;
    // In Hz, at a voice's entry and at the clip's end, before detuning.
    double pitch0, pitch1;
    // Centres in Hz of the first and second formants, each from its a value to its b value.
    // Callers fill this struct by position, so the order of the fields matters.
    double f1a, f1b, f2a, f2b;
    int voices;
    double spread;  // seconds over which the voices come in
};

// Voices on a PolyBLEP buzz, through two moving formants and a presence band.
Clip voices(int rate, const Glide& g, std::uint32_t seed, double pitchScale = 1.0) {
    Maker m(rate, g.seconds);
    dsp::Noise n(seed);
    for (int voice = 0; voice < g.voices; ++voice) {
        // All the voices draw from one noise stream in turn, so an extra draw here changes every
        // later value. Each voice lies within 12% of the glide's pitch.
        const double detune = pitchScale * (1.0 + n.next() * 0.12);
        const double delay = n.unit() * g.spread;
        const double vibratoHz = 4.5 + 2.0 * n.unit();
        dsp::Saw saw;
        dsp::Biquad f1, f2, f3;
        f3.bandPass(2600.0, 5.0, rate);
        for (std::size_t i = m.at(delay); i < m.v.size(); ++i) {
            const double t = m.time(i) - delay;
            const double u = std::clamp(t / (g.seconds - delay), 0.0, 1.0);
            // Eases the glide in and out: a quarter of the way through, u = 0.25 gives 0.16, and
            // the middle stays at 0.5.
            const double shaped = u * u * (3.0 - 2.0 * u);
            // Designing a filter costs a sine and a cosine, so the formants move only once in 32
            // samples, under a millisecond at 48000.
            if ((i & 31) == 0) {
                f1.bandPass(g.f1a + (g.f1b - g.f1a) * shaped, 6.0, rate);
                f2.bandPass(g.f2a + (g.f2b - g.f2a) * shaped, 8.0, rate);
            }
            const double pitch =
                (g.pitch0 + (g.pitch1 - g.pitch0) * shaped) * detune * (1.0 + 0.012 * std::sin(2.0 * kPi * vibratoHz * t));
            const float source = saw.next(pitch, m.rate) + n.next() * 0.12f;
            // Reaches zero at u = 1, which is the clip's end for every voice, however late it
            // entered.
            const float env = static_cast<float>(std::min(1.0, t / 0.07) * std::pow(1.0 - u, 0.8));
            m.v[i] += (f1.run(source) + f2.run(source) * 0.6f + f3.run(source) * 0.12f) * env;
        }
    }
    return finish(std::move(m), rate);
}

Clip crowdCheer(int rate) {
    Clip cheer = voices(rate, {2.6, 210, 260, 520, 760, 1750, 1250, 11, 0.35}, 41u);
    // Claps through it.
    dsp::Noise n(43u);
    Maker claps(rate, cheer.seconds());
    for (int k = 0; k < 60; ++k) {
        // Claps start between 0.1 and 2.3 s, clear of the clip's ends. Each has a filter of its
        // own, so no ringing carries over from another clap.
        const double at = 0.1 + n.unit() * 2.2;
        dsp::Biquad bp;
        bp.bandPass(1300.0 + 700.0 * n.unit(), 1.5, rate);
        claps.add(at, 0.03, [&](double t) { return bp.run(n.next()) * attackDecay(t, 0.0005, 0.006); });
    }
    // The cheer is already levelled to 0.9 here, so this factor sets the claps against a known
    // level. The sum can pass full scale, hence the second finish().
    for (std::size_t i = 0; i < cheer.samples.size(); ++i) cheer.samples[i] += claps.v[i] * 3.0f;
    Maker all(rate, cheer.seconds());
    all.v = cheer.samples;
    return finish(std::move(all), rate);
}

// Murmur that loops: its last half second is faded into its first.
Clip crowdBed(int rate) {
    // Renders 4.4 s for a loop of 4 s; the extra 0.4 s is what gets blended into the start.
    const double loop = 4.0, overlap = 0.4;
    Maker m(rate, loop + overlap);
    dsp::Noise n(59u);
    for (int voice = 0; voice < 12; ++voice) {
        const double pitch = 140.0 + 160.0 * n.unit();
        dsp::Saw saw;
        dsp::Biquad f1, f2;
        // Until a voice's first syllable its filters still have zero coefficients, so it is silent
        // whatever the envelope says.
        double nextSyllable = n.unit() * 0.3, syllableStart = 0.0, syllableLength = 0.2;
        for (std::size_t i = 0; i < m.v.size(); ++i) {
            const double t = m.time(i);
            if (t >= nextSyllable) {
                syllableStart = t;
                syllableLength = 0.12 + 0.2 * n.unit();
                // The gap of at least 50 ms lets the envelope reach zero before the filters jump
                // to the next vowel, which hides the jump.
                nextSyllable = t + syllableLength + 0.05 + 0.25 * n.unit();
                f1.bandPass(300.0 + 500.0 * n.unit(), 5.0, rate);
                f2.bandPass(900.0 + 1300.0 * n.unit(), 7.0, rate);
            }
            const double s = (t - syllableStart) / syllableLength;
            const float env = s < 1.0 ? static_cast<float>(std::sin(kPi * s)) : 0.0f;
            // A slow drift of 5% in pitch, offset by the voice's index so that the voices do not
            // drift together.
            const float src = saw.next(pitch * (1.0 + 0.05 * std::sin(t * 3.1 + voice)), m.rate);
            m.v[i] += (f1.run(src) + 0.5f * f2.run(src)) * env;
        }
    }
    const std::size_t n0 = m.at(loop), over = m.v.size() - n0;
    // Sine and cosine weights keep the power even, as their squares sum to 1. At i = 0 the result
    // is v[n0] alone, the sample that naturally follows v[n0 - 1], so the jump back to the start
    // continues the sound.
    for (std::size_t i = 0; i < over; ++i) {
        const double a = static_cast<double>(i) / static_cast<double>(over);
        const float in = static_cast<float>(std::sin(0.5 * kPi * a)), out = static_cast<float>(std::cos(0.5 * kPi * a));
        m.v[i] = m.v[i] * in + m.v[n0 + i] * out;
    }
    m.v.resize(n0);
    // No fades at the ends: the loop's seam is the crossfade.
    float peak = 1e-9f;
    // Measured after the blend and the cut, since the blend can change the peak.
    for (float s : m.v) peak = std::max(peak, std::fabs(s));
    Clip c;
    c.sampleRate = rate;
    c.samples = std::move(m.v);
    for (float& s : c.samples) s *= 0.9f / peak;
    return c;
}

// ---- tunes, all in the music's key (C major)

// A brassy note: a PolyBLEP saw through a low-pass that opens with the note.
void brass(Maker& m, double start, double length, double hz, float level, double vibrato = 0.0) {
    dsp::Saw saw;
    dsp::Biquad lp;
    // Counts samples within the note, so the filter is designed on the very first one and then
    // every 16.
    std::size_t k = 0;
    m.add(start, length, [&](double t) {
        if ((k++ & 15) == 0) lp.lowPass(hz * (1.5 + 5.0 * std::min(1.0, t / 0.06) * std::exp(-t / 0.5)), 0.9, m.rate);
        const double f = hz * (1.0 + vibrato * std::sin(2.0 * kPi * 5.5 * t));
        // Rises over 15 ms and falls to zero over the last 40 ms, so neighbouring notes join
        // without clicks.
        const float env = static_cast<float>(std::min(1.0, t / 0.015) * std::min(1.0, (length - t) / 0.04));
        return lp.run(saw.next(f, m.rate)) * env * level;
    });
}

Clip lose(int rate) {
    const double notes[4] = {-2, -3, -4, -5};  // G4 F#4 F4 E4: down to the key's third
    Maker m(rate, 0.4 * 3 + 1.0);
    // Taking off 12 semitones plays the line an octave below the names above: -2 becomes -14,
    // about 196 Hz. The first three notes leave 20 ms before the next; the last is held with
    // vibrato.
    for (int k = 0; k < 4; ++k) brass(m, 0.4 * k, k == 3 ? 1.0 : 0.38, noteHz(notes[k] - 12.0), 1.0f, k == 3 ? 0.02 : 0.0);
    return finish(std::move(m), rate);
}

Clip win(int rate) {
    Maker m(rate, 1.5);
    const double steps[3] = {3, 7, 10};  // C5 E5 G5, then a C major chord
    for (int k = 0; k < 3; ++k) brass(m, 0.11 * k, 0.12, noteHz(steps[k]), 1.0f);
    // Starts 20 ms after the third note ends. The chord's notes are quieter than the single ones
    // because three of them sum.
    for (double s : {3.0, 7.0, 15.0}) brass(m, 0.36, 1.1, noteHz(s), 0.6f, 0.006);
    return finish(std::move(m), rate);
}

Clip upgrade(int rate) {
    const int notes[5] = {3, 7, 10, 15, 19};  // C5 E5 G5 C6 E6
    const double step = 0.075;
    // Shorter than the notes' full 0.7 s: the last starts at 0.3 s and is cut at 0.725 s, when it
    // has decayed to about a tenth.
    Maker m(rate, step * 5 + 0.35);
    for (int k = 0; k < 5; ++k) {
        const double hz = noteHz(notes[k]);
        m.add(step * k, 0.7, [&, k](double t) {
            const float env = attackDecay(t, 0.004, k == 4 ? 0.18 : 0.09);
            return (dsp::sine(hz * t) + 0.35f * dsp::sine(2 * hz * t) + 0.2f * dsp::sine(3.01 * hz * t)) * env;
        });
    }
    return finish(std::move(m), rate);
}

// Partials of a struck bell, out of tune with each other as a bell's are.
void bellStrike(Maker& m, double start, double hz, float level) {
    // These three tables are read by the same index. The higher a partial, the sooner it dies, so
    // the strike starts bright and mellows.
    const double ratio[5] = {1.0, 2.32, 2.76, 5.4, 8.93};
    const float amp[5] = {1.0f, 0.5f, 0.6f, 0.3f, 0.15f};
    const double decay[5] = {1.1, 0.7, 0.6, 0.35, 0.2};
    // Partials at or above 0.4 of the rate are left out, as they could fold back as false tones.
    // For 880 Hz the top one is about 7858 Hz: kept at 48000, dropped at 16000.
    for (int p = 0; p < 5; ++p)
        if (hz * ratio[p] < m.rate * 0.4)
            m.add(start, 1.6, [&, p](double t) { return dsp::sine(hz * ratio[p] * t) * attackDecay(t, 0.001, decay[p]) * amp[p] * level; });
}

Clip bell(int rate) {
    Maker m(rate, 2.1);
    // Strikes start 0.2 s apart and ring over each other, the last one loudest.
    for (int k = 0; k < 3; ++k) bellStrike(m, 0.2 * k, 880.0, k == 2 ? 1.0f : 0.8f);
    return finish(std::move(m), rate);
}

Clip click(int rate, int variant) {
    dsp::Noise n(static_cast<std::uint32_t>(91 + variant));
    Maker m(rate, 0.045);
    dsp::Biquad bp;
    bp.bandPass(variant ? 3400.0 : 2900.0, 2.0, rate);
    const double hz = variant ? 1900.0 : 1700.0;
    for (std::size_t i = 0; i < m.v.size(); ++i) {
        const double t = m.time(i);
        // The factor 1 - 2t bends the phase so that the pitch sinks through the click, by 18% at
        // its end.
        m.v[i] = bp.run(n.next()) * attackDecay(t, 0.0002, 0.003) * 2.0f +
                 dsp::sine(hz * t * (1.0 - 2.0 * t)) * attackDecay(t, 0.0005, 0.01);
    }
    return finish(std::move(m), rate);
}

Clip coin(int rate, bool last) {
    Maker m(rate, last ? 0.6 : 0.12);
    const double hz = last ? 1760.0 : 2350.0;
    const double decay = last ? 0.3 : 0.04;
    // Lasts the whole clip, leaving finish() to fade what still sounds at the end.
    m.add(0.0, m.v.size() / m.rate, [&](double t) {
        return (dsp::sine(hz * t) + 0.6f * dsp::sine(hz * 1.5 * t) + (last ? 0.4f * dsp::sine(hz * 2.41 * t) : 0.0f)) *
               attackDecay(t, 0.001, decay);
    });
    // The strike is written for 1.6 s, but add() cuts it at this clip's 0.6 s.
    if (last) bellStrike(m, 0.0, 1318.0, 0.4f);
    return finish(std::move(m), rate);
}

Clip tossThump(int rate) {
    dsp::Noise n(17u);
    Maker m(rate, 0.5);
    dsp::Biquad body;
    body.bandPass(260.0, 1.0, rate);
    for (std::size_t i = 0; i < m.v.size(); ++i) {
        const double t = m.time(i);
        // The tanh flattens the sine's peaks, which adds harmonics. The envelope multiplies
        // afterwards, so the tone keeps its shape as it fades.
        const float thud = std::tanh(2.5f * dsp::sine((150.0 - 50.0 * std::min(1.0, t / 0.08)) * t)) * attackDecay(t, 0.001, 0.05);
        // Decays over 0.22 s against the thud's 0.05 s, so the ring is what remains.
        const float ring = (dsp::sine(2630.0 * t) + 0.7f * dsp::sine(3950.0 * t)) * attackDecay(t, 0.001, 0.22) * 0.35f;
        m.v[i] = thud + body.run(n.next()) * attackDecay(t, 0.0005, 0.02) * 2.0f + ring;
    }
    return finish(std::move(m), rate);
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. A new clip needs its id here and
// a branch in synthesiseClip().
const std::vector<std::string>& clipIds() {
    static const std::vector<std::string> ids = {"slap",   "slowslap", "snap",  "thump",    "oo",       "amazed",
                                                 "aww",    "crowd",    "crowdooh", "crowdbed", "lose", "win",
                                                 "upgrade", "bell",    "click", "coin",     "ching",    "tossthump"};
    return ids;
}

// An unknown id also gives 1, so the clamp in synthesiseClip() always has a valid range.
int variantCount(const std::string& id) {
    if (id == "slap") return 4;
    if (id == "slowslap") return 3;
    if (id == "oo" || id == "amazed" || id == "aww" || id == "click") return 2;
    return 1;
}

Clip synthesiseClip(const std::string& id, int rate, int variant) {
    // A variant out of range takes the nearest one: 9 for "oo" becomes 1, and -1 becomes 0.
    const int v = std::clamp(variant, 0, variantCount(id) - 1);
    // Used by the small voice groups only: their second variant is about a semitone higher and has
    // another seed, 32 instead of 21 for "oo".
    const double shift = v == 0 ? 1.0 : 1.06;
    const auto seed = static_cast<std::uint32_t>(v * 11);
    if (id == "slap") return slap(rate, v, false);
    if (id == "slowslap") return slap(rate, v, true);
    if (id == "snap") return snap(rate);
    if (id == "thump") return thump(rate);
    if (id == "oo") return voices(rate, {1.0, 210, 170, 320, 300, 900, 750, 6, 0.08}, 21u + seed, shift);
    if (id == "amazed") return voices(rate, {1.3, 190, 330, 450, 800, 950, 1250, 6, 0.08}, 22u + seed, shift);
    if (id == "aww") return voices(rate, {1.2, 270, 160, 780, 480, 1200, 880, 6, 0.08}, 23u + seed, shift);
    if (id == "crowd") return crowdCheer(rate);
    if (id == "crowdooh") return voices(rate, {1.5, 190, 240, 330, 360, 760, 860, 10, 0.2}, 29u);
    if (id == "crowdbed") return crowdBed(rate);
    if (id == "lose") return lose(rate);
    if (id == "win") return win(rate);
    if (id == "upgrade") return upgrade(rate);
    if (id == "bell") return bell(rate);
    if (id == "click") return click(rate, v);
    if (id == "coin") return coin(rate, false);
    if (id == "ching") return coin(rate, true);
    if (id == "tossthump") return tossThump(rate);
    // The empty clip keeps its default rate of 48000, not the rate asked for.
    return {};
}

}  // namespace sd::desktop
