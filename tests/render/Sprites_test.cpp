// Sprite ids: portraits parse their colours and style; every id the game draws by name is known.
#include <gtest/gtest.h>

#include "render/Sprites.h"

using namespace sd;
using namespace sd::render;

// The same look object is filled by several parses in a row, so the test also covers what a second
// parse does with values left over from the first.
TEST(Sprites, PortraitIdsParse) {
    PortraitLook look;
    // Upper and lower case hex digits are both accepted, and each pair is one channel divided by
    // 255, so 10 gives 16 / 255, about 0.063.
    ASSERT_TRUE(parsePortrait("portrait:skin=ff0000,hair=00FF00,shirt=0000ff,eyes=102030,style=2,beard=1", look));
    EXPECT_FLOAT_EQ(look.skin.r, 1.0f);
    EXPECT_FLOAT_EQ(look.hair.g, 1.0f);
    EXPECT_FLOAT_EQ(look.shirt.b, 1.0f);
    EXPECT_NEAR(look.eyes.r, 0x10 / 255.0f, 1e-6f);
    EXPECT_EQ(look.style, PortraitHair::Bald);
    EXPECT_TRUE(look.beard);

    // Missing or bad fields keep their defaults; a style out of range is clamped.
    PortraitLook defaults;
    // The first parse left a beard, so the false expected below shows that an omitted field goes
    // back to its default.
    ASSERT_TRUE(parsePortrait("portrait:skin=zzzzzz,style=9", look));
    EXPECT_FLOAT_EQ(look.skin.r, defaults.skin.r);
    EXPECT_FLOAT_EQ(look.hair.r, defaults.hair.r);
    EXPECT_EQ(look.style, PortraitHair::Long);
    EXPECT_FALSE(look.beard);

    EXPECT_FALSE(parsePortrait("portrait/3", look));
    EXPECT_FALSE(parsePortrait("", look));
}

TEST(Sprites, EveryNamedDrawingIsKnown) {
    // This list is kept by hand, so an id added to the game is covered only once it is added here.
    const char* ids[] = {"coin/head", "coin/tail", "toss/youwin", "toss/youlose", "toss/caption", "sound/on",
                         "sound/off", "icon/coin", "icon/heart", "icon/fist", "icon/pause", "icon/play",
                         "icon/upgrade", "icon/home", "icon/retry", "icon/next", "icon/star", "meter/bar",
                         "meter/hand", "badge/quarterfinal", "badge/semifinal", "badge/final", "panel/result", "panel/versus",
                         "ad/overlay", "portrait:skin=e0b090,style=1"};
    for (const char* id : ids) EXPECT_TRUE(knownSprite(id)) << id;
    EXPECT_FALSE(knownSprite("icon/nothing"));
    EXPECT_FALSE(knownSprite(""));
}
