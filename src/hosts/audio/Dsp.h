// The few signal pieces the clips and the music are made of: a noise source, second-order
// filters, a sine read from a table and a band-limited sawtooth (PolyBLEP), so no tone
// folds harmonics back below the rate it is made at.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sd::desktop::dsp {

constexpr double kPi = std::numbers::pi;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    // -1..1
    float next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / 8388608.0f - 1.0f;
    }
    // 0..1
    float unit() { return 0.5f * (next() + 1.0f); }

private:
    std::uint32_t s_;
};

// A second-order filter (the cookbook's shapes), direct form I.
class Biquad {
public:
    void lowPass(double hz, double q, double rate) { design(hz, q, rate, 0); }
    void highPass(double hz, double q, double rate) { design(hz, q, rate, 1); }
    // Peak gain 1 at the centre.
    void bandPass(double hz, double q, double rate) { design(hz, q, rate, 2); }
    float run(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void design(double hz, double q, double rate, int kind) {
        const double w = 2.0 * kPi * std::clamp(hz, 10.0, rate * 0.45) / rate;
        const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        if (kind == 0) b0 = b2 = (1.0 - c) / 2.0, b1 = 1.0 - c;
        if (kind == 1) b0 = b2 = (1.0 + c) / 2.0, b1 = -(1.0 + c);
        if (kind == 2) b0 = alpha, b1 = 0.0, b2 = -alpha;
        const double a0 = 1.0 + alpha;
        b0_ = static_cast<float>(b0 / a0);
        b1_ = static_cast<float>(b1 / a0);
        b2_ = static_cast<float>(b2 / a0);
        a1_ = static_cast<float>(-2.0 * c / a0);
        a2_ = static_cast<float>((1.0 - alpha) / a0);
    }
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One cycle of a sine, and a guard point, made once when the program starts.
inline constexpr int kSineTableSize = 2048;
struct SineTable {
    std::array<float, kSineTableSize + 1> at{};
    SineTable() {
        // By turning a unit vector: a loop no compiler folds into a table of data.
        double c = 1.0, s = 0.0;
        const double dc = std::cos(2.0 * kPi / kSineTableSize), ds = std::sin(2.0 * kPi / kSineTableSize);
        for (int i = 0; i <= kSineTableSize; ++i) {
            at[static_cast<std::size_t>(i)] = static_cast<float>(s);
            const double nc = c * dc - s * ds;
            s = s * dc + c * ds;
            c = nc;
        }
    }
};
inline const SineTable kSine;

// sin(2 pi turns), from the table; turns from 0 up (truncating is cheaper than a floor).
inline float sine(double turns) {
    const double u = (turns - static_cast<double>(static_cast<long long>(turns))) * kSineTableSize;
    const int i = static_cast<int>(u);
    const float f = static_cast<float>(u - i);
    const float a = kSine.at[static_cast<std::size_t>(i)];
    return a + (kSine.at[static_cast<std::size_t>(i) + 1] - a) * f;
}

// A sawtooth whose corner is smoothed over one sample each side (PolyBLEP): its harmonics
// fall away before the rate's half instead of folding back as a buzz.
class Saw {
public:
    float next(double hz, double rate) {
        const double dt = hz / rate;
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        double v = 2.0 * phase_ - 1.0;
        if (phase_ < dt) {
            const double t = phase_ / dt;
            v -= t + t - t * t - 1.0;
        } else if (phase_ > 1.0 - dt) {
            const double t = (phase_ - 1.0) / dt;
            v -= t * t + t + t + 1.0;
        }
        return static_cast<float>(v);
    }

private:
    double phase_ = 0.0;
};

inline double noteHz(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace sd::desktop::dsp
