// The base glyphs the build bakes load and measure; a language's glyphs stack under them
// in one atlas and are found first; shaped runs come back as built; bad sections are
// refused; UTF-8 decodes safely.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/LanguagePack.h"
#include "render/Font.h"

using namespace sd;
using namespace sd::render;

namespace {

std::vector<std::uint8_t> packGlyphs(const std::string& code, std::vector<std::uint8_t>& file) {
    std::ifstream in(std::string(SLAPDUEL_LANG_DIR) + "/" + code + ".pack", std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto sections = readLanguagePack(Bytes(file.data(), file.size()));
    if (!sections || !sections->count("GLYF")) return {};
    const Bytes g = sections->at("GLYF");
    return {g.begin(), g.end()};
}

// A glyph's pixel, counted from its top left corner in the atlas.
std::uint8_t glyphPixel(const Font& f, const Glyph& g, int dx, int dy) {
    const long x = std::lround(g.u0 * static_cast<float>(f.atlasWidth())) + dx;
    const long y = std::lround(g.v0 * static_cast<float>(f.atlasHeight())) + dy;
    return f.atlas()[static_cast<std::size_t>(y * f.atlasWidth() + x)];
}

std::uint8_t atlasAt(const Font& f, float u, float v) {
    const int x = static_cast<int>(u * f.atlasWidth()), y = static_cast<int>(v * f.atlasHeight());
    return f.atlas()[static_cast<std::size_t>(y * f.atlasWidth() + x)];
}

}  // namespace

TEST(Font, BaseGlyphsLoadAndMeasure) {
    Font f;
    ASSERT_TRUE(f.load(baseGlyphs()));
    EXPECT_EQ(f.atlas().size(), static_cast<std::size_t>(f.atlasWidth() * f.atlasHeight()));
    EXPECT_GT(f.width("SLAP!"), f.width("SLAP"));
    EXPECT_NEAR(f.width("AV"), f.glyph('A')->advance + f.glyph('V')->advance + f.kerning('A', 'V'), 1e-5f);
    EXPECT_LT(f.kerning('A', 'V'), 0.0f);
    for (std::uint32_t cp = 33; cp < 127; ++cp) {
        const Glyph* g = f.glyph(cp);
        ASSERT_TRUE(f.has(cp)) << cp;
        EXPECT_TRUE(g->visible) << cp;
    }
    // The distances read back as distances: inside the stem of an I, nothing in the corner.
    const Glyph& i = *f.glyph('I');
    EXPECT_GT(atlasAt(f, (i.u0 + i.u1) / 2, (i.v0 + i.v1) / 2), Font::kOnEdge);
    EXPECT_EQ(atlasAt(f, i.u0, i.v0), 0);
    EXPECT_FALSE(f.glyph(' ')->visible);
    // Every language's own name is drawn, its joining letters shaped.
    for (std::uint32_t cp : {0x65e5u, 0xd55cu, 0x0420u, 0x1ebfu}) EXPECT_TRUE(f.has(cp)) << cp;  // 日 한 Р ế
    const ShapedRun* arabic = f.shaped("العربية");
    ASSERT_NE(arabic, nullptr);
    EXPECT_GT(arabic->advance, 0.5f);
    // A code point it lacks draws as '?', not as nothing.
    EXPECT_FALSE(f.has(0x4e00));
    EXPECT_EQ(f.glyph(0x4e00), f.glyph(0x3f));
}

TEST(Font, ALanguagesGlyphsStackUnderTheBaseOnes) {
    Font base, f;
    ASSERT_TRUE(base.load(baseGlyphs()));
    ASSERT_TRUE(f.load(baseGlyphs()));
    std::vector<std::uint8_t> file;
    const std::vector<std::uint8_t> ja = packGlyphs("ja", file);
    ASSERT_FALSE(ja.empty());
    ASSERT_TRUE(f.addLanguage(Bytes(ja.data(), ja.size())));
    EXPECT_TRUE(f.has(0x30b9));  // ス, Japanese only
    EXPECT_EQ(f.atlasWidth(), std::max(base.atlasWidth(), f.atlasWidth()));
    EXPECT_GT(f.atlasHeight(), base.atlasHeight());
    // The base glyphs keep their pixels, now in the top of the stacked atlas.
    const Glyph& a = *f.glyph('A');
    const Glyph& b = *base.glyph('A');
    EXPECT_LT(a.v1, static_cast<float>(base.atlasHeight()) / static_cast<float>(f.atlasHeight()) + 1e-6f);
    for (int d : {0, 3, 7}) EXPECT_EQ(glyphPixel(f, a, d, d + 2), glyphPixel(base, b, d, d + 2)) << d;
    const Glyph& su = *f.glyph(0x30b9);
    EXPECT_GT(su.v0, a.v1);
    EXPECT_GT(atlasAt(f, (su.u0 + su.u1) / 2, su.v0 + (su.v1 - su.v0) * 0.3f), 0);
    const std::uint64_t version = f.atlasVersion();
    // Taken away again: the base alone, as before.
    ASSERT_TRUE(f.addLanguage({}));
    EXPECT_FALSE(f.has(0x30b9));
    EXPECT_EQ(f.atlasHeight(), base.atlasHeight());
    EXPECT_EQ(f.atlas(), base.atlas());
    EXPECT_NE(f.atlasVersion(), version);
}

TEST(Font, ShapedRunsComeBackAsBuilt) {
    Font f;
    ASSERT_TRUE(f.load(baseGlyphs()));
    std::vector<std::uint8_t> file;
    const std::vector<std::uint8_t> hi = packGlyphs("hi", file);
    ASSERT_TRUE(f.addLanguage(Bytes(hi.data(), hi.size())));
    // "खेलें": a conjunct-free word whose vowel signs HarfBuzz places over and after the
    // consonants, fewer glyphs than code points are not required, but every glyph is drawn.
    const ShapedRun* play = f.shaped("खेलें");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->glyphs.empty());
    for (const PlacedGlyph& g : play->glyphs) {
        ASSERT_NE(g.glyph, nullptr);
        EXPECT_GE(g.x, -0.2f);
        EXPECT_LE(g.x, play->advance + 0.2f);
    }
}

TEST(Font, InconsistentSectionsAreRefused) {
    auto section = [](auto change) {
        ByteWriter w;
        struct S {
            float pixels = 32, ascent = 0.8f;
            int width = 4, height = 4;
            int glyphX = 0, glyphW = 2;
            std::uint32_t mapTo = 0, runGlyph = 0;
            bool truncate = false;
        } s;
        change(s);
        for (float v : {s.pixels, s.ascent, 0.2f, 0.0f}) w.f32(v);
        w.u16(static_cast<std::uint16_t>(s.width));
        w.u16(static_cast<std::uint16_t>(s.height));
        for (int i = 0; i < s.width * s.height; ++i) w.u8(0);
        w.u32(1);
        for (int v : {s.glyphX, 0, s.glyphW, 2}) w.u16(static_cast<std::uint16_t>(v));
        for (float v : {0.0f, -0.5f, 0.5f, 0.0f, 0.6f}) w.f32(v);
        w.u32(1);
        w.u32('A');
        w.u32(s.mapTo);
        w.u32(0);
        w.u32(1);
        w.u16(1);
        w.text("x");
        w.u16(1);
        w.u32(s.runGlyph);
        w.f32(0);
        w.f32(0);
        w.f32(0.6f);
        if (s.truncate) w.out.pop_back();
        return w.out;
    };
    Font ok;
    const auto good = section([](auto&) {});
    ASSERT_TRUE(ok.load(Bytes(good.data(), good.size())));
    EXPECT_TRUE(ok.has('A'));
    const std::vector<std::vector<std::uint8_t>> bad = {
        section([](auto& s) { s.truncate = true; }),
        section([](auto& s) { s.width = 0; }),
        section([](auto& s) { s.pixels = 0; }),
        section([](auto& s) { s.glyphX = 3; }),  // leaves the atlas
        section([](auto& s) { s.mapTo = 1; }),   // no such glyph
        section([](auto& s) { s.runGlyph = 7; }),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        Font f;
        EXPECT_FALSE(f.load(Bytes(bad[i].data(), bad[i].size()))) << i;
        EXPECT_TRUE(f.atlas().empty()) << i;
        EXPECT_EQ(f.glyph('A'), nullptr) << i;
        Font g;
        ASSERT_TRUE(g.load(Bytes(good.data(), good.size())));
        EXPECT_FALSE(g.addLanguage(Bytes(bad[i].data(), bad[i].size()))) << i;
        EXPECT_TRUE(g.has('A')) << i;  // the base alone
    }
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
