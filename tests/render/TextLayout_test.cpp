// Setting texts: lines break at spaces, and in Chinese and Japanese between characters but
// not before their closing marks nor within katakana; a text too big shrinks until it fits;
// right to left, words run from the right, a run of Latin words keeps its own order and a
// number takes its neighbours' direction; joining letters come as shaped.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/LanguagePack.h"
#include "render/TextLayout.h"

using namespace sd;
using namespace sd::render;

namespace {

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.load(baseGlyphs()));
    }
    void addPack(const std::string& code) {
        std::ifstream in(std::string(SLAPDUEL_LANG_DIR) + "/" + code + ".pack", std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const auto sections = readLanguagePack(Bytes(file.data(), file.size()));
        ASSERT_TRUE(sections && sections->count("GLYF"));
        ASSERT_TRUE(font.addLanguage(sections->at("GLYF")));
    }
    // The lines' texts, by the glyphs of these code points, as the lines hold them.
    std::vector<std::string> lineTexts(const SetText& set, const std::u32string& alphabet) {
        std::vector<std::string> out;
        for (const TextLine& l : set.lines) {
            std::string s;
            for (const PlacedGlyph& g : l.glyphs)
                for (char32_t c : alphabet)
                    if (font.glyph(c) == g.glyph) s += c < 0x80 ? std::string(1, static_cast<char>(c)) : "#";
            out.push_back(s);
        }
        return out;
    }
    // Where each of these code points' glyphs is drawn in the first line, in em.
    float xOf(const SetText& set, std::uint32_t cp) {
        for (const PlacedGlyph& g : set.lines.front().glyphs)
            if (g.glyph == font.glyph(cp)) return g.x;
        ADD_FAILURE() << "no glyph for " << cp;
        return -1;
    }
    Font font;
    std::vector<std::uint8_t> file;
};

TextSetting at(float size, bool rtl = false, bool shrink = true) {
    TextSetting s;
    s.size = size;
    s.rightToLeft = rtl;
    s.shrinkToFit = shrink;
    return s;
}

}  // namespace

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndShrinkToFit) {
    const SetText one = setText(font, "TAP TO SLAP", 1000, 100, at(50));
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_TRUE(one.fits);
    EXPECT_EQ(one.size, 50);
    const SetText two = setText(font, "TAP TO SLAP", one.width * 0.7f, 200, at(50));
    EXPECT_EQ(lineTexts(two, U"TAPOSL"), (std::vector<std::string>{"TAPTO", "SLAP"}));
    EXPECT_EQ(two.size, 50);
    // No room for two lines: smaller, on one.
    const SetText shrunk = setText(font, "TAP TO SLAP", one.width * 0.7f, 60, at(50));
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LT(shrunk.size, 50);
    EXPECT_LE(shrunk.width, one.width * 0.7f + 0.5f);
    // Without shrinking, it says it does not fit.
    EXPECT_FALSE(setText(font, "TAP TO SLAP", 100, 60, at(50, false, false)).fits);
    // Explicit line breaks are kept.
    EXPECT_EQ(setText(font, "A\nB", 1000, 1000, at(50)).lines.size(), 2u);
}

TEST_F(TextLayoutTest, ChineseAndJapaneseBreakBetweenCharactersButNotEverywhere) {
    addPack("ja");
    // 勝利！: never before the closing mark; リトライ: a word in katakana shrinks whole.
    const float wide = setText(font, "勝利！", 0, 0, at(50)).width;
    const SetText win = setText(font, "勝利！", wide * 0.8f, 200, at(50));
    ASSERT_EQ(win.lines.size(), 2u);
    EXPECT_EQ(win.lines[0].glyphs.size(), 1u);
    EXPECT_EQ(win.lines[1].glyphs.size(), 2u);
    const float retry = setText(font, "リトライ", 0, 0, at(50)).width;
    const SetText word = setText(font, "リトライ", retry * 0.6f, 200, at(50));
    EXPECT_EQ(word.lines.size(), 1u);
    EXPECT_LT(word.size, 50);
}

TEST_F(TextLayoutTest, RightToLeftWordsRunFromTheRight) {
    addPack("ar");
    // Two Arabic words: the first read is drawn on the right.
    const SetText two = setText(font, "اكتمل المستوى", 0, 0, at(50, true));
    const ShapedRun* first = font.shaped("اكتمل");
    const ShapedRun* second = font.shaped("المستوى");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(two.lines.size(), 1u);
    const TextLine& line = two.lines.front();
    ASSERT_EQ(line.glyphs.size(), first->glyphs.size() + second->glyphs.size());
    EXPECT_EQ(line.glyphs.front().glyph, second->glyphs.front().glyph);  // the second word leftmost
    EXPECT_EQ(line.glyphs.back().glyph, first->glyphs.back().glyph);
    EXPECT_NEAR(line.width, first->advance + second->advance + font.glyph(' ')->advance, 1e-4f);
    // A run of Latin words keeps its order; a number between Arabic words goes with them.
    const SetText mixed = setText(font, "ضد Big Bruno", 0, 0, at(50, true));
    EXPECT_LT(xOf(mixed, 'B'), xOf(mixed, 'r'));
    EXPECT_LT(xOf(mixed, 'r'), mixed.lines.front().width - font.shaped("ضد")->advance);
    const SetText number = setText(font, "المستوى \u0664", 0, 0, at(50, true));
    EXPECT_LT(xOf(number, 0x664), 0.5f);  // the number read last, on the left
    // Left to right the same words stay in reading order.
    const SetText ltr = setText(font, "Big Bruno", 0, 0, at(50));
    EXPECT_LT(xOf(ltr, 'B'), xOf(ltr, 'r'));
}
