#include "hosts/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace sd::desktop {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kRate = kClipSampleRate;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed) {}
    double next() {  // -1..1
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<double>(s_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t s_;
};

// A band-pass filter (constant peak gain) whose centre may move between samples.
class BandPass {
public:
    void set(double freq, double q) {
        double w = 2 * kPi * std::clamp(freq, 20.0, kRate * 0.45) / kRate;
        double alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

std::vector<double> buffer(double seconds) { return std::vector<double>(static_cast<std::size_t>(seconds * kRate), 0.0); }

Clip finish(std::vector<double> v, double peak = 0.9) {
    double m = 1e-9;
    for (double s : v) m = std::max(m, std::fabs(s));
    Clip c;
    c.samples.reserve(v.size());
    // Short fades at both ends so no clip clicks.
    const std::size_t fade = std::min<std::size_t>(64, v.size() / 4);
    for (std::size_t i = 0; i < v.size(); ++i) {
        double g = 1.0;
        if (i < fade) g = static_cast<double>(i) / fade;
        if (i + fade > v.size()) g = std::min(g, static_cast<double>(v.size() - i) / fade);
        c.samples.push_back(static_cast<std::int16_t>(std::lround(v[i] / m * peak * g * 32767.0)));
    }
    return c;
}

Clip slap(bool slow) {
    const double len = slow ? 0.34 : 0.2;
    auto v = buffer(len);
    Noise n(slow ? 7u : 3u);
    double lp = 0.0, prev = 0.0;
    const double tau = slow ? 0.06 : 0.025;
    const double thumpHz = slow ? 105.0 : 170.0;
    const double lpK = slow ? 0.25 : 0.85;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = i / kRate;
        double env = std::exp(-t / tau) * std::min(1.0, t / 0.0008);
        double x = n.next();
        lp += (x - lp) * lpK;
        double hp = slow ? lp : (lp - prev);  // the sharp slap keeps only the crack
        prev = lp;
        double thump = std::sin(2 * kPi * thumpHz * t * (1.0 - t * 1.5)) * std::exp(-t / (tau * 1.6));
        v[i] = hp * env * (slow ? 1.0 : 1.6) + thump * (slow ? 0.9 : 0.55);
    }
    return finish(std::move(v));
}

Clip crowd() {
    const double len = 2.6;
    auto v = buffer(len);
    Noise n(11u);
    BandPass bands[4];
    const double centres[4] = {450, 900, 1500, 2600};
    for (int k = 0; k < 4; ++k) bands[k].set(centres[k], 2.5);
    double murmur = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = i / kRate;
        double swell = std::pow(std::sin(kPi * std::min(1.0, t / len)), 1.5);
        murmur += (n.next() - murmur) * 0.0006;  // slow wandering loudness of many voices
        double x = n.next();
        double s = 0;
        for (int k = 0; k < 4; ++k) s += bands[k].run(x) * (k == 0 ? 1.0 : 0.6);
        v[i] = s * swell * (0.8 + murmur * 6.0);
    }
    return finish(std::move(v), 0.75);
}

// Voices whose pitch and two formants glide from start to end values.
struct Glide {
    double seconds;
    double pitch0, pitch1;
    double f1a, f1b, f2a, f2b;
    int voices;
};

Clip voices(const Glide& g, std::uint32_t seed) {
    auto v = buffer(g.seconds);
    Noise n(seed);
    for (int voice = 0; voice < g.voices; ++voice) {
        double detune = 1.0 + (n.next() * 0.12);
        double delay = std::fabs(n.next()) * 0.08;
        double phase = 0.0;
        BandPass f1, f2, f3;
        f3.set(2500, 6);
        for (std::size_t i = 0; i < v.size(); ++i) {
            double t = i / kRate - delay;
            if (t < 0) continue;
            double u = std::clamp(t / (g.seconds - delay), 0.0, 1.0);
            double shaped = u * u * (3 - 2 * u);
            double pitch = (g.pitch0 + (g.pitch1 - g.pitch0) * shaped) * detune * (1.0 + 0.01 * std::sin(2 * kPi * 5.5 * t));
            if (i % 32 == 0) {
                f1.set(g.f1a + (g.f1b - g.f1a) * shaped, 8);
                f2.set(g.f2a + (g.f2b - g.f2a) * shaped, 10);
            }
            phase += pitch / kRate;
            phase -= std::floor(phase);
            double source = (2.0 * phase - 1.0) + n.next() * 0.15;  // a bright buzz with breath
            double env = std::min(1.0, t / 0.08) * std::pow(1.0 - u, 0.7);
            v[i] += (f1.run(source) * 1.0 + f2.run(source) * 0.6 + f3.run(source) * 0.15) * env;
        }
    }
    return finish(std::move(v), 0.8);
}

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Clip lose() {
    const int notes[4] = {-2, -4, -6, -8};  // G4 F4 Eb4 Db4, the sad trombone's steps
    const double step = 0.36;
    auto v = buffer(step * 3 + 0.9);
    for (int k = 0; k < 4; ++k) {
        double start = k * step, dur = k == 3 ? 0.9 : step;
        double hz = noteHz(notes[k]);
        double phase = 0;
        for (std::size_t i = static_cast<std::size_t>(start * kRate); i < v.size(); ++i) {
            double t = i / kRate - start;
            if (t > dur) break;
            double wob = k == 3 ? 1.0 + 0.025 * std::sin(2 * kPi * 6 * t) : 1.0;
            phase += hz * wob * (1.0 - 0.03 * t / dur) / kRate;
            double env = std::min(1.0, t / 0.02) * (1.0 - t / dur);
            double s = std::sin(2 * kPi * phase) + 0.5 * std::sin(4 * kPi * phase) + 0.3 * std::sin(6 * kPi * phase);
            v[i] += s * env;
        }
    }
    return finish(std::move(v), 0.7);
}

Clip upgrade() {
    const int notes[5] = {3, 7, 10, 15, 19};  // C5 E5 G5 C6 E6
    const double step = 0.075;
    auto v = buffer(step * 5 + 0.35);
    for (int k = 0; k < 5; ++k) {
        double start = k * step, hz = noteHz(notes[k]);
        for (std::size_t i = static_cast<std::size_t>(start * kRate); i < v.size(); ++i) {
            double t = i / kRate - start;
            double env = std::exp(-t / (k == 4 ? 0.18 : 0.09)) * std::min(1.0, t / 0.004);
            double s = std::sin(2 * kPi * hz * t) + 0.35 * std::sin(2 * kPi * 2 * hz * t) + 0.2 * std::sin(2 * kPi * 3.01 * hz * t);
            v[i] += s * env;
        }
    }
    return finish(std::move(v), 0.7);
}

Clip switchTrack() {
    // Two bars at 128 bpm in C major pentatonic; the length is whole beats, so it loops.
    const double beat = 60.0 / 128.0;
    const int beats = 8;
    auto v = buffer(beat * beats);
    const int melody[16] = {3, 7, 10, 7, 12, 10, 7, 5, 3, 5, 7, 10, 15, 12, 10, 7};  // eighth notes
    const int bass[4] = {-21, -16, -19, -14};  // C3 F3 D3 G3, half a bar each
    Noise n(5u);
    auto add = [&](double start, double dur, const std::function<double(double)>& wave) {
        for (std::size_t i = static_cast<std::size_t>(start * kRate); i < v.size(); ++i) {
            double t = i / kRate - start;
            if (t > dur) break;
            v[i] += wave(t);
        }
    };
    for (int k = 0; k < 16; ++k) {
        double hz = noteHz(melody[k]);
        add(k * beat / 2, beat / 2 * 0.95, [&](double t) {
            double ph = std::fmod(hz * t, 1.0);
            double tri = 4.0 * std::fabs(ph - 0.5) - 1.0;
            return tri * 0.35 * std::exp(-t / 0.18) * std::min(1.0, t / 0.005);
        });
    }
    for (int k = 0; k < 4; ++k) {
        double hz = noteHz(bass[k]);
        add(k * beat * 2, beat * 2 * 0.97, [&](double t) {
            double sq = std::sin(2 * kPi * hz * t) > 0 ? 1.0 : -1.0;
            return sq * 0.12 * std::min(1.0, t / 0.01) * std::max(0.0, 1.0 - t / (beat * 2));
        });
    }
    for (int k = 0; k < beats * 2; ++k) {
        bool kick = k % 2 == 0;
        add(k * beat / 2, 0.12, [&, kick](double t) {
            if (kick) return std::sin(2 * kPi * 60 * t * (1.5 - t * 4)) * std::exp(-t / 0.05) * 0.5;
            return n.next() * std::exp(-t / 0.02) * 0.15;
        });
    }
    Clip c = finish(std::move(v), 0.7);
    return c;
}
}  // namespace

const std::vector<std::string>& clipIds() {
    static const std::vector<std::string> ids = {"slap", "slowslap", "crowd", "oo", "amazed", "aww", "lose", "upgrade", "switchtrack"};
    return ids;
}

Clip synthesiseClip(const std::string& id) {
    if (id == "slap") return slap(false);
    if (id == "slowslap") return slap(true);
    if (id == "crowd") return crowd();
    if (id == "oo") return voices({1.0, 210, 170, 320, 300, 900, 750, 6}, 21u);
    if (id == "amazed") return voices({1.3, 190, 330, 450, 800, 950, 1250, 6}, 22u);
    if (id == "aww") return voices({1.2, 270, 160, 780, 480, 1200, 880, 6}, 23u);
    if (id == "lose") return lose();
    if (id == "upgrade") return upgrade();
    if (id == "switchtrack") return switchTrack();
    return {};
}

}  // namespace sd::desktop
