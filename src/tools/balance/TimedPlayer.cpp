#include "tools/balance/TimedPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"

namespace sd::balance {

namespace {

// A uniform draw in (0, 1], from 24 bits.
double unit(Random& r) { return (static_cast<double>(r.next() >> 8) + 1.0) / 16777216.0; }

// Box-Muller: one standard normal draw.
double normal(Random& r) {
    const double u = unit(r);
    const double v = unit(r);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

}  // namespace

double timingSpreadMs(double skill) {
    const double s = std::clamp(skill, 0.0, 1.0);
    return kNarrowestSpreadMs + (kWidestSpreadMs - kNarrowestSpreadMs) * (1.0 - s);
}

std::vector<float> markerPath(const MeterView& m, float step, int frames) {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(std::max(frames, 0)));
    float x = m.x;
    float direction = m.velocity > 0.0f ? 1.0f : (m.velocity < 0.0f ? -1.0f : 0.0f);
    const float travel = step * std::fabs(m.velocity);
    for (int i = 0; i < frames; ++i) {
        if (direction != 0.0f) {
            const float target = direction * m.halfSweep;
            const float left = std::fabs(target - x);
            x = left <= travel || left == 0.0f ? target : x + direction * travel;
            if (std::fabs(target - x) <= m.turnDistance) direction = -direction;
        }
        out.push_back(x);
    }
    return out;
}

int framesToRead(float step, float delay) {
    // A routine started in the tap's frame counts the frames after it, and the marker has
    // moved in the reading frame before it is read.
    double elapsed = 0.0;
    int n = 0;
    do {
        ++n;
        elapsed += static_cast<double>(step);
    } while (elapsed + 1e-9 < static_cast<double>(delay) && n < 1000000);
    return n;
}

TapPlan planTap(const MeterView& m, float step, float delay, double skill, Random& random) {
    TapPlan plan;
    const int toRead = 1 + framesToRead(step, delay);  // the tap is seen in the first frame
    const double spread = timingSpreadMs(skill) / 1000.0;
    const double frameSpread2 = static_cast<double>(step) * step / 12.0;
    const double drawn = std::sqrt(std::max(spread * spread - frameSpread2, 0.0)) * normal(random);
    if (m.velocity == 0.0f || step <= 0.0f) {
        plan.readAt = m.x;
        return plan;
    }
    // Long enough for a full sweep there and back after the lead, and the error's tail.
    const double sweep = 4.0 * m.halfSweep / std::fabs(m.velocity);
    const int frames = static_cast<int>(std::ceil((kLeadSeconds + sweep + 1.0 + std::fabs(drawn)) / step)) + toRead;
    const std::vector<float> path = markerPath(m, step, frames);
    double crossing = -1.0;
    for (int j = 1; j < frames; ++j) {
        const float a = path[static_cast<std::size_t>(j - 1)];
        const float b = path[static_cast<std::size_t>(j)];
        const double t = static_cast<double>(j) * step;
        if (t < kLeadSeconds || (a < 0.0f) == (b < 0.0f) || a == b) continue;
        crossing = (j + std::fabs(a) / std::fabs(b - a)) * static_cast<double>(step);
        break;
    }
    if (crossing < 0.0) crossing = kLeadSeconds;  // a meter too slow to cross: read soon
    plan.meantSeconds = crossing + drawn;
    int j = static_cast<int>(std::lround(plan.meantSeconds / step));
    j = std::clamp(j, toRead, frames);
    plan.waitFrames = j - toRead;
    plan.readAt = path[static_cast<std::size_t>(j - 1)];
    return plan;
}

}  // namespace sd::balance
