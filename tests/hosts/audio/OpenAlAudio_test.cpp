// The OpenAL output on OpenAL Soft's silent backend: it mixes ahead of what plays, and while
// suspended (a window out of focus or minimised) it pauses and mixes nothing, then goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/World.h"
#include "hosts/audio/OpenAlAudio.h"

using namespace sd;

namespace {
struct QuietLog : Log {
    void write(const std::string&) override {}
};
}  // namespace

TEST(OpenAlAudio, SuspendedItMixesNothingAndGoesOnWhenBack) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    QuietLog log;
    desktop::OpenAlAudio audio(&log);
    if (!audio.available()) GTEST_SKIP() << "no OpenAL device, not even a silent one";
    EXPECT_TRUE(audio.sampleRate() == 44100 || audio.sampleRate() == 48000) << audio.sampleRate();
    MemorySettings settings;
    World world(Services{.log = &log, .audio = &audio}, settings, 1);
    SceneObject& o = world.create("track");
    AudioSource& track = o.addAudio("switchtrack");
    track.loop = true;
    track.play();
    audio.pump(world);
    const double first = audio.mixedSeconds();
    EXPECT_GT(first, 0.02) << "a frame's worth and more, queued";
    EXPECT_TRUE(track.isPlaying());

    audio.setSuspended(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    for (int i = 0; i < 5; ++i) audio.pump(world);
    EXPECT_EQ(audio.mixedSeconds(), first);
    audio.setSuspended(false);
    // The silent backend plays in real time: a little later the queue wants topping up.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    audio.pump(world);
    EXPECT_GT(audio.mixedSeconds(), first) << "it goes on";
    EXPECT_TRUE(track.isPlaying());
    track.stop();
    EXPECT_FALSE(track.isPlaying());
}
