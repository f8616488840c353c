// The font baked by the build loads, measures, matches a fresh bake of the font file, and
// bad data is refused; UTF-8 decodes safely.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "render/Font.h"
#include "render/FontBake.h"

using namespace sd::render;

namespace {

// The file the build bakes by default; the desktop build requires it.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Returns the whole file as bytes. A path that can't be opened gives an empty vector, because the
// iterator of a failed stream equals the end iterator at once, so the caller has to check for
// empty.
std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Font, BakedFontLoadsAndMeasures) {
    Font f;
    ASSERT_TRUE(f.load(bakedFont()));
    EXPECT_GT(f.atlasWidth(), 0);
    EXPECT_EQ(f.atlas().size(), static_cast<std::size_t>(f.atlasWidth() * f.atlasHeight()));
    EXPECT_GT(f.width("SLAP!"), f.width("SLAP"));
    // Width is the sum of the advances plus the kerning between neighbours: two W's have one pair
    // between them, so one kerning term.
    EXPECT_NEAR(f.width("WW"), 2 * f.width("W") + f.kerning('W', 'W'), 1e-5f);
    EXPECT_EQ(f.width(""), 0.0f);
    // Printable ASCII without the space, which has a glyph but nothing to draw and is checked
    // further down.
    for (std::uint32_t cp = 33; cp < 127; ++cp) {
        const Glyph* g = f.glyph(cp);
        ASSERT_NE(g, nullptr) << cp;
        EXPECT_TRUE(g->visible) << cp;
    }
    // The distances read back as distances: inside the stem of an I, nothing in the corner.
    auto at = [&](float u, float v) {
        // Turns atlas coordinates from 0 to 1 into a texel index by truncating. Both must stay
        // below 1, or the index runs into the next row or past the end.
        const int x = static_cast<int>(u * f.atlasWidth()), y = static_cast<int>(v * f.atlasHeight());
        return f.atlas()[static_cast<std::size_t>(y * f.atlasWidth() + x)];
    };
    const Glyph& i = *f.glyph('I');
    // The middle of the I's box falls on its stem, so the stored value must lie above the edge
    // value. The box's corner is far enough from the outline to read 0.
    EXPECT_GT(at((i.u0 + i.u1) / 2, (i.v0 + i.v1) / 2), Font::kOnEdge);
    EXPECT_EQ(at(i.u0, i.v0), 0);
    EXPECT_EQ(f.atlas()[0], 0);
    EXPECT_FALSE(f.glyph(' ')->visible);
    EXPECT_TRUE(f.glyph(0xe9)->visible);  // é
    // A code point the atlas lacks draws as '?', not as nothing.
    EXPECT_EQ(f.glyph(0x4e2d), f.glyph('?'));
}

TEST(Font, BuildBakeMatchesABakeOfTheFontFile) {
    const std::vector<unsigned char> ttf = readFile(kFontFile);
    ASSERT_FALSE(ttf.empty()) << kFontFile;
    FontBake bake;
    std::string why;
    // Bakes with the pixel size recorded in the built font and the same code points; any other
    // input would give a different atlas and make the exact comparisons below meaningless.
    ASSERT_TRUE(bakeFont(ttf.data(), ttf.size(), bakedFont().bakePixels, latin1Codepoints(), bake, why)) << why;
    Font fresh, built;
    ASSERT_TRUE(fresh.load(bake.view()));
    ASSERT_TRUE(built.load(bakedFont()));
    EXPECT_EQ(fresh.atlas(), built.atlas());
    EXPECT_EQ(fresh.lineHeight(), built.lineHeight());
    EXPECT_EQ(fresh.distancePerEm(), built.distancePerEm());
    for (std::uint32_t cp : latin1Codepoints()) {
        const Glyph* a = fresh.glyph(cp);
        const Glyph* b = built.glyph(cp);
        ASSERT_TRUE(a && b) << cp;
        EXPECT_EQ(std::make_tuple(a->u0, a->v0, a->u1, a->v1, a->x0, a->y0, a->x1, a->y1, a->advance, a->visible),
                  std::make_tuple(b->u0, b->v0, b->u1, b->v1, b->x0, b->y0, b->x1, b->y1, b->advance, b->visible))
            << cp;
    }
    // The loop below walks only the fresh pairs, so a surplus pair in the built font would show up
    // only in this count.
    ASSERT_EQ(bake.kerning.size(), bakedFont().kerningCount);
    for (const BakedKerning& k : bake.kerning) EXPECT_EQ(built.kerning(k.left, k.right), k.em);
}

TEST(Font, InconsistentDataIsRefused) {
    const std::uint8_t atlas[4] = {0, 0, 0, 0};
    // The right edge, 1.5, lies beyond the atlas, whose coordinates end at 1. In the next glyph
    // the top, 0.6, lies below the bottom, 0.4.
    const BakedGlyph outside[] = {{'A', {0.5f, 0.0f, 1.5f, 1.0f, 0, 0, 1, 1, 1, true}}};
    const BakedGlyph upsideDown[] = {{'A', {0.5f, 0.6f, 0.7f, 0.4f, 0, 0, 1, 1, 1, true}}};
    // Starts from a 2 by 2 atlas matching the four bytes above and applies one change. The result
    // points into the local arrays, so it must not outlive them.
    auto with = [&](auto change) {
        BakedFont b;
        b.atlasWidth = 2;
        b.atlasHeight = 2;
        b.filteredAtlas = atlas;
        change(b);
        return b;
    };
    const BakedFont cases[] = {
        with([](BakedFont& b) { b.filteredAtlas = nullptr; }),
        with([](BakedFont& b) { b.atlasWidth = 0; }),
        with([](BakedFont& b) { b.atlasHeight = -4; }),
        with([](BakedFont& b) { b.bakePixels = 0.0f; }),
        with([](BakedFont& b) { b.glyphCount = 3; }),  // and no glyphs
        with([&](BakedFont& b) { b.glyphs = outside, b.glyphCount = 1; }),
        with([&](BakedFont& b) { b.glyphs = upsideDown, b.glyphCount = 1; }),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Font f;
        // A good font is loaded first, so the checks after the refusal also prove that a failed
        // load clears the old atlas and glyphs instead of keeping them.
        ASSERT_TRUE(f.load(bakedFont()));
        EXPECT_FALSE(f.load(cases[i])) << i;
        EXPECT_TRUE(f.atlas().empty()) << i;
        EXPECT_EQ(f.glyph('A'), nullptr) << i;
        EXPECT_EQ(f.width("A"), 0.0f) << i;
    }
    FontBake bake;
    std::string why;
    // The remaining thirteen bytes are zero.
    const unsigned char junk[16] = {1, 2, 3};
    EXPECT_FALSE(bakeFont(junk, sizeof junk, 48.0f, latin1Codepoints(), bake, why));
    EXPECT_FALSE(bakeFont(junk, 0, 48.0f, latin1Codepoints(), bake, why));
    EXPECT_FALSE(why.empty());
}

// Worked by hand: c3 a9 gives 3 * 64 + 0x29 = 0xe9. After a bad continuation byte only the lead
// byte is replaced, so the '(' is still decoded as itself.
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
        // The loop has no step of its own: nextCodepoint moves i forward, and must do so by at
        // least one byte even on bad input, or this would never end.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(Font::nextCodepoint(c.text, i));
        EXPECT_EQ(got, c.expect) << c.text;
    }
}
