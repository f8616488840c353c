// The one random source of a run. Seedable; the same seed gives the same run on every
// platform (no standard-library distributions, whose results differ between libraries).
#pragma once

#include <cstdint>

namespace sd {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // Uniform integer in [min, max): the upper bound is excluded. Returns min when max <= min.
    int range(int min, int max);
    // Uniform single-precision real in [min, max]: both bounds can be drawn.
    float range(float min, float max);
    std::uint32_t next();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace sd
