#include "hosts/headless/HeadlessServices.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace sd::headless {
namespace {

TEST(HeadlessServicesTest, AudioPlaysForTheClipsLengthOrUntilStoppedWhenLooping) {
    Trace trace;
    trace.setKeepLines(true);
    TraceAudio audio(trace);
    test::TestWorld tw;
    audio.setClock(&tw.world.time());
    audio.setClipSeconds("long", 2.0);
    SceneObject& o = tw.world.create("slapSound");
    AudioSource& shortClip = o.addAudio("slap");  // not listed: one second
    SceneObject& crowd = tw.world.create("crowdSound");
    AudioSource& loop = crowd.addAudio("long");
    loop.loop = true;

    audio.play(shortClip);
    audio.play(loop);
    tw.advance(0.9f);
    EXPECT_TRUE(audio.isPlaying(shortClip));
    tw.advance(0.2f);
    EXPECT_FALSE(audio.isPlaying(shortClip));
    // By now 4.1 s have passed, more than two lengths of the 2 s clip, so only its loop flag keeps
    // it playing.
    tw.advance(3.0f);
    EXPECT_TRUE(audio.isPlaying(loop));
    audio.stop(loop);
    EXPECT_FALSE(audio.isPlaying(loop));
    ASSERT_EQ(trace.lines().size(), 2u);
    EXPECT_NE(trace.lines()[0].find("\"kind\":\"sound\",\"name\":\"slapSound\""), std::string::npos);
}

TEST(HeadlessServicesTest, DeviceTakesOnlyHttpsLinks) {
    Trace trace;
    trace.setKeepLines(true);
    TraceDevice device(trace, true);
    device.openUrl("https://example.invalid/app");
    device.openUrl("http://example.invalid/app");
    device.openUrl("file:///etc/passwd");
    device.openUrl("; rm -rf /");
    // Refused links are written as well, marked as refused, so a trace shows the attempt. With no
    // clock set, time and frame are 0.
    ASSERT_EQ(trace.lines().size(), 4u);
    EXPECT_EQ(trace.lines()[0], R"({"t":0.0,"frame":0,"kind":"link","url":"https://example.invalid/app"})");
    for (int i = 1; i < 4; ++i) EXPECT_NE(trace.lines()[i].find("\"refused\":true"), std::string::npos);
    EXPECT_TRUE(device.internetReachable());
    EXPECT_FALSE(TraceDevice(trace, false).internetReachable());
}

}  // namespace
}  // namespace sd::headless
