// The synthesised clips: every id the game's scenes ask for exists, every clip is audible
// and never clips, and the sound switch's track loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "hosts/audio/ClipSynth.h"
#include "scenes/Scenes.h"
#include "rules/match/Gameplay.h"
#include "engine/World.h"

using namespace sd::desktop;

namespace {

struct QuietLog : sd::Log {
    void write(const std::string&) override {}
};

// Both scenes built, with a copy of every template the match can make, and the clip of
// every audio source among them.
std::set<std::string> clipsTheScenesAskFor() {
    // The log and settings are declared before the world that uses them, so they outlive it.
    QuietLog log;
    sd::MemorySettings settings;
    sd::World world(sd::Services{.log = &log}, settings, 1);
    sd::content::registerScenes(world);
    std::set<std::string> ids;
    // Adds to one set, so a clip shared by several sources is listed once. It runs once for each
    // scene, before the next load replaces the menu's objects.
    auto collect = [&] {
        for (sd::SceneObject* o : world.objects())
            if (o->audio()) ids.insert(o->audio()->clip);
    };
    world.loadSceneNow(sd::content::kMenuScene);
    world.frame(1.0f / 60.0f);
    collect();
    world.loadSceneNow(sd::content::kMatchScene);
    world.frame(1.0f / 60.0f);
    if (sd::Gameplay* g = sd::Gameplay::gameplay(world)) {
        // A template's audio sources are not among the world's objects until a copy is made, so
        // each is instantiated before the second collect.
        for (const sd::Template& t : g->environments) world.instantiate(t);
        for (const sd::Template& t : g->enemycharacter) world.instantiate(t);
        world.instantiate(g->refree);
        world.instantiate(g->coinsonHead);
    }
    collect();
    return ids;
}

}  // namespace

TEST(ClipSynth, EveryClipTheScenesAskForIsSynthesised) {
    const std::set<std::string> asked = clipsTheScenesAskFor();
    // An empty set would let the loop below pass without checking anything.
    EXPECT_TRUE(asked.count("slap") && asked.count("switchtrack")) << "the scenes were not walked";
    for (const std::string& id : asked) {
        EXPECT_NE(std::find(clipIds().begin(), clipIds().end(), id), clipIds().end()) << id;
        EXPECT_FALSE(synthesiseClip(id).samples.empty()) << id;
    }
}

TEST(ClipSynth, EveryClipIsAudibleAndInRange) {
    for (const std::string& id : clipIds()) {
        Clip c = synthesiseClip(id);
        // Stops the test at an empty clip, which would otherwise divide by zero in the loudness
        // below.
        ASSERT_FALSE(c.samples.empty()) << id;
        EXPECT_GT(c.seconds(), 0.1) << id;
        EXPECT_LT(c.seconds(), 6.0) << id;
        int peak = 0;
        double energy = 0;
        for (auto s : c.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed squares, averaged and rooted below: samples of 3000 and -1000 give a root
            // mean square of about 2236.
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
    // When the track loops, its last sample is followed by its first. With both under 200 in size,
    // that jump stays under 400, too small for a click.
    EXPECT_LT(std::abs(track.samples.front()), 200);
    EXPECT_LT(std::abs(track.samples.back()), 200);
    // An unknown id gives an empty clip, which is why the checks for emptiness above can catch a
    // missing one.
    EXPECT_TRUE(synthesiseClip("nosuchclip").samples.empty());
}
