// The embedded font bakes, measures and decodes UTF-8 safely.
#include <gtest/gtest.h>

#include "render/Font.h"

using namespace sd::render;

TEST(Font, EmbeddedFontBakesAndMeasures) {
    Font f;
    ASSERT_TRUE(f.load(embeddedFontData(), embeddedFontSize()));
    EXPECT_GT(f.atlasWidth(), 0);
    EXPECT_EQ(f.atlas().size(), static_cast<std::size_t>(f.atlasWidth() * f.atlasHeight()));
    EXPECT_GT(f.width("SLAP!"), f.width("SLAP"));
    EXPECT_NEAR(f.width("WW"), 2 * f.width("W") + f.kerning('W', 'W'), 1e-5f);
    EXPECT_EQ(f.width(""), 0.0f);
    ASSERT_NE(f.glyph('A'), nullptr);
    EXPECT_TRUE(f.glyph('A')->visible);
    EXPECT_FALSE(f.glyph(' ')->visible);
    // A code point the atlas lacks draws as '?', not as nothing.
    EXPECT_EQ(f.glyph(0x4e2d), f.glyph('?'));
}

TEST(Font, Utf8Decoding) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expect;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xc3\xa9", {0xe9}},                  // é
        {"\xe2\x80\xa2x", {0x2022, 'x'}},      // bullet
        {"\xc3", {'?'}},                       // cut short
        {"\xc3(", {'?', '('}},                 // a bad continuation byte
        {"\xff", {'?'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        for (std::size_t i = 0; i < c.text.size();) got.push_back(Font::nextCodepoint(c.text, i));
        EXPECT_EQ(got, c.expect) << c.text;
    }
}
