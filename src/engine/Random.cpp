/*
 * Steps a 64-bit state and scrambles it into 32-bit numbers, from which both ranges draw. A range
 * may use up several numbers, so the order and kind of calls shape the run.
 */
#include "engine/Random.h"

#include <algorithm>

namespace sd {

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    // An odd increment is needed for the state's full period.
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

std::uint32_t Random::next() {
    // PCG32 (XSH RR).
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, which is undefined, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    std::uint32_t r;
    // With a span of 10 the limit is 4294967290, so the top six values are redrawn.
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::range(float min, float max) {
    constexpr std::uint32_t kSteps = 1u << 24;  // exact in single precision
    std::uint32_t limit = UINT32_MAX - (UINT32_MAX % (kSteps + 1));
    std::uint32_t r;
    do {
        r = next();
    } while (r >= limit);
    float u = static_cast<float>(r % (kSteps + 1)) / static_cast<float>(kSteps);  // [0, 1]
    // Rounding may overshoot a bound, hence the clamp.
    float v = min + (max - min) * u;
    if (min <= max) return std::clamp(v, min, max);
    return std::clamp(v, max, min);
}

}  // namespace sd
