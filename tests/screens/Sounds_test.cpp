// Every effect plays from its own field, and only while the stored "sound" reads 0.
#include "screens/Sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace sd {
namespace {

class SoundsTest : public ::testing::Test {
protected:
    SoundsTest() {
        World& w = tw.world;
        w.openBuildScope();
        s = &w.create("sounds").add<Sounds>();
        for (SceneObject** field : {&s->slapSound, &s->croudcheersSound, &s->ooSound, &s->slowslapsound,
                                    &s->amazedSound, &s->awwsound, &s->onloseSound, &s->upgradeSound}) {
            *field = &w.create("effect" + std::to_string(effects++));
            (*field)->addAudio("clip");
        }
        w.closeBuildScope();
        tw.frames(1);
    }
    // Each operation with the field (as its object's name) it must play.
    std::vector<std::pair<void (Sounds::*)(), std::string>> table() const {
        return {{&Sounds::playSlapSound, s->slapSound->name},
                {&Sounds::playcrowdCheersSound, s->croudcheersSound->name},
                {&Sounds::playooSound, s->ooSound->name},
                {&Sounds::playslowslapSound, s->slowslapsound->name},
                {&Sounds::playamzedSound, s->amazedSound->name},
                {&Sounds::playawwsound, s->awwsound->name},
                {&Sounds::onplayerloseSound, s->onloseSound->name},
                {&Sounds::onplayerupgradeSound, s->upgradeSound->name}};
    }

    // Through a local pointer: g++ 12 with the address sanitizer miscompiles (s->*op)() on
    // a fixture member inside these loops.
    void play(void (Sounds::*op)()) {
        Sounds* sounds = s;
        (sounds->*op)();
    }

    test::TestWorld tw;
    Sounds* s = nullptr;
    int effects = 0;
};

TEST_F(SoundsTest, BecomesLiveAtBegin) { EXPECT_EQ(Sounds::sounds, s); }

TEST_F(SoundsTest, EachOperationPlaysItsOwnEffectWhenSoundIsOn) {
    for (const auto& [op, name] : table()) {
        tw.audio.played.clear();
        play(op);
        EXPECT_EQ(tw.audio.played, std::vector<std::string>{name});
    }
}

// Only 0 means on: 1 is off, and any other stored value silences as well.
TEST_F(SoundsTest, AnyStoredValueButZeroSilencesEveryEffect) {
    for (int stored : {1, 2, -1}) {
        tw.settings.setInt("sound", stored);
        for (auto& [op, name] : table()) play(op);
        EXPECT_TRUE(tw.audio.played.empty()) << "sound = " << stored;
        EXPECT_TRUE(tw.audio.stopped.empty());
    }
}

TEST_F(SoundsTest, MissingEffectObjectIsSkipped) {
    s->ooSound = nullptr;
    s->playooSound();
    EXPECT_TRUE(tw.audio.played.empty());
}

}  // namespace
}  // namespace sd
