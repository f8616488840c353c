// Every effect plays from its own field, and only while the stored "sound" reads 0.
#include "rules/screens/Sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/MatchParts.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// Each operation with the field it plays; the board names every effect after its field.
const std::pair<void (Sounds::*)(), std::string> kPlays[] = {
    {&Sounds::playSlapSound, "slapSound"},         {&Sounds::playcrowdCheersSound, "croudcheersSound"},
    {&Sounds::playooSound, "ooSound"},             {&Sounds::playslowslapSound, "slowslapsound"},
    {&Sounds::playamzedSound, "amazedSound"},      {&Sounds::playawwsound, "awwsound"},
    {&Sounds::onplayerloseSound, "onloseSound"},   {&Sounds::onplayerupgradeSound, "upgradeSound"},
};

class SoundsTest : public ::testing::Test {
protected:
    SoundsTest() {
        tw.world.openBuildScope();
        s = &test::soundBoard(tw.world);
        tw.world.closeBuildScope();
        tw.frames(1);
    }

    // Through a local pointer: g++ 12 with the address sanitizer miscompiles (s->*op)() on
    // a fixture member inside these loops.
    void play(void (Sounds::*op)()) {
        Sounds* sounds = s;
        (sounds->*op)();
    }

    test::TestWorld tw;
    Sounds* s = nullptr;
};

TEST_F(SoundsTest, EachOperationPlaysItsOwnEffectWhenSoundIsOn) {
    for (const auto& [op, name] : kPlays) {
        tw.audio.played.clear();
        play(op);
        EXPECT_EQ(tw.audio.played, std::vector<std::string>{name});
    }
}

// Only 0 means on: 1 is off, and any other stored value silences as well.
TEST_F(SoundsTest, AnyStoredValueButZeroSilencesEveryEffect) {
    for (int stored : {1, 2, -1}) {
        tw.settings.setInt("sound", stored);
        for (const auto& [op, name] : kPlays) play(op);
        EXPECT_TRUE(tw.audio.played.empty()) << "sound = " << stored;
        EXPECT_TRUE(tw.audio.stopped.empty());
    }
}

}  // namespace
}  // namespace sd
