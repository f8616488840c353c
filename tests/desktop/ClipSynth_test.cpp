// The synthesised clips: every id the game plays exists, is audible, never clips, and the
// sound switch's track loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/desktop/ClipSynth.h"

using namespace sd::desktop;

TEST(ClipSynth, EveryClipIsAudibleAndInRange) {
    // A clip added or removed must change this count; the loop then covers the new one by itself.
    ASSERT_EQ(clipIds().size(), 9u);
    for (const std::string& id : clipIds()) {
        Clip c = synthesiseClip(id);
        // Stops here on an empty clip, which would otherwise divide by zero in the mean below.
        ASSERT_FALSE(c.samples.empty()) << id;
        EXPECT_GT(c.seconds(), 0.1) << id;
        EXPECT_LT(c.seconds(), 6.0) << id;
        int peak = 0;
        double energy = 0;
        for (auto s : c.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed as double: three squares of 32000 already exceed a 32-bit int.
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LT(peak, 32000) << id;
        EXPECT_GT(std::sqrt(energy / c.samples.size()), 1000.0) << id << " is too quiet";
    }
}

TEST(ClipSynth, SlapsDifferAndTheTrackLoopsCleanly) {
    Clip sharp = synthesiseClip("slap"), dull = synthesiseClip("slowslap");
    EXPECT_LT(sharp.seconds(), dull.seconds());
    Clip track = synthesiseClip("switchtrack");
    ASSERT_GT(track.samples.size(), 2u);
    // With both ends under 200, the jump from last sample back to first stays below 400.
    EXPECT_LT(std::abs(track.samples.front()), 200);
    EXPECT_LT(std::abs(track.samples.back()), 200);
    // An unknown id yields an empty clip rather than an exception.
    EXPECT_TRUE(synthesiseClip("nosuchclip").samples.empty());
}
