// Setting a text in a box: breaking it into lines, placing its glyphs in the order they
// are seen, and shrinking it until it fits. The painter draws what this returns, and the
// fit checks of every language read the same, with no GL.
//
// Lines break at spaces, and between the characters of Chinese and Japanese (never before
// their closing punctuation or a small kana, nor after an opening bracket, nor within a
// word in katakana). A word is
// drawn a code point at a time with the base font's kerning, but for its runs of letters
// that join or reorder, which are drawn as shaped when their pack was built.
//
// Right to left, each line's words go from the right: a word of Arabic letters as shaped,
// a run of left-to-right words (a name in Latin letters) in its own order, numbers and
// punctuation with the words around them; this is the bidirectional algorithm at the
// level of words, which is all the game's texts need.
#pragma once

#include <string_view>
#include <vector>

#include "render/Font.h"

namespace sd::render {

struct TextLine {
    std::vector<PlacedGlyph> glyphs;  // em, from the line's left end, on its baseline
    float width = 0;                  // em
};

struct SetText {
    std::vector<TextLine> lines;
    float size = 0;    // the size it was set at
    float width = 0;   // of its widest line, at that size
    float height = 0;  // of its lines, at that size
    bool fits = true;  // within the box at that size
};

struct TextSetting {
    float size = 48.0f;
    bool wrap = true;
    bool shrinkToFit = true;
    bool rightToLeft = false;
};

// How far a text may rise past its box's height: its lines' room holds the descent below
// the last baseline, which capitals do not use.
constexpr float kHeightSlack = 1.15f;

// A box of zero width or height does not limit that way.
SetText setText(const Font& font, std::string_view text, float boxWidth, float boxHeight, const TextSetting& setting);

}  // namespace sd::render
