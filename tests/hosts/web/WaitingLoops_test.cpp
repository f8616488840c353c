// What waits for the browser's audio unlock: the looping tracks asked for, once each, unless
// stopped or gone with their scene; never a one-shot effect.
#include "hosts/web/WaitingLoops.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace sd::web {
namespace {

TEST(WaitingLoops, LoopsAskedForBeforeTheUnlockAreTheOnesThatStart) {
    test::TestWorld tw;
    auto source = [&](const char* name, bool loop) -> AudioSource& {
        AudioSource& a = tw.world.create(name).addAudio(name);
        a.loop = loop;
        return a;
    };
    AudioSource& music = source("music", true);
    AudioSource& slap = source("slap", false);
    AudioSource& stopped = source("stopped", true);
    AudioSource& gone = source("gone", true);
    WaitingLoops w;
    for (AudioSource* a : {&music, &music, &slap, &stopped, &gone}) w.ask(*a);
    w.cancel(stopped);
    tw.world.destroy(gone.object());
    tw.frames(1);
    EXPECT_EQ(w.take(), std::vector<AudioSource*>{&music}) << "once, and only the live, unstopped loop";
    EXPECT_TRUE(w.take().empty()) << "taken once";
}

}  // namespace
}  // namespace sd::web
