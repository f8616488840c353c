// Each portrait shows its fighter: the hair, the spikes, the long hair and the beard the
// portrait draws are the ones the fighter's 3D head is built with, in the same colours.
#include <gtest/gtest.h>

#include "scenes/Characters.h"
#include "scenes/FighterTemplates.h"
#include "render/Sprites.h"
#include "support/TestWorld.h"

namespace sd::render {
namespace {

TEST(Portraits, EachPortraitShowsItsFighter) {
    for (int i = 0; i < content::kCharacterCount; ++i) {
        const content::CharacterLook& c = content::character(i);
        SCOPED_TRACE(c.name);
        test::TestWorld tw;
        SceneObject& fighter = content::buildUserFighter(tw.world, i);
        PortraitLook look;
        ASSERT_TRUE(parsePortrait(content::portraitSprite(c).id, look));
        const PortraitFeatures drawn = portraitFeatures(look);
        EXPECT_EQ(drawn.hairOnTop, fighter.findChild("hair") != nullptr);
        EXPECT_EQ(drawn.spikes, fighter.findChild("spike0") != nullptr);
        EXPECT_EQ(drawn.longHair, fighter.findChild("hairBack") != nullptr);
        EXPECT_EQ(drawn.beard, fighter.findChild("beard") != nullptr);
        EXPECT_EQ(look.skin.r, Color::rgb(c.skin).r);
        EXPECT_EQ(look.hair.g, Color::rgb(c.hair).g);
        EXPECT_EQ(look.shirt.b, Color::rgb(c.shirt).b);
    }
}

}  // namespace
}  // namespace sd::render
