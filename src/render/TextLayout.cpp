// Sections: words and their glyphs; lines; visual order; shrinking.
#include "render/TextLayout.h"

#include <algorithm>
#include <string>

namespace sd::render {

namespace {

enum class Dir { Left, Right, Neutral };

struct Unit {
    std::vector<PlacedGlyph> glyphs;  // em, visual order, from its left end
    float advance = 0;
    Dir dir = Dir::Neutral;
    bool spaceBefore = false;
};

bool strongLeft(std::uint32_t cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xc0 && cp < 0x590 && cp != 0xd7 && cp != 0xf7) ||
           (cp >= 0x900 && cp < 0x2000) || (cp >= 0x3040 && cp < 0xfb1d);
}

// Chinese and Japanese, where a line may break between any two characters; but not within
// a word in katakana (a loanword: "リトライ" shrinks rather than breaks).
bool breaksAnywhere(std::uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x309f) || (cp >= 0x3400 && cp <= 0x9fff) || (cp >= 0xf900 && cp <= 0xfaff) ||
           (cp >= 0xff00 && cp <= 0xffef);
}
bool noBreakBefore(std::uint32_t cp) {
    static constexpr std::u32string_view kClosers = U"、。，．・：；？！）」』】〕〉》ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?.,:;)]}…%";
    return kClosers.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}
bool noBreakAfter(std::uint32_t cp) {
    static constexpr std::u32string_view kOpeners = U"（「『【〔〈《([{";
    return kOpeners.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// ---- words and their glyphs

// One piece of a word: a shaped run, or one code point.
struct Piece {
    std::vector<PlacedGlyph> glyphs;
    float advance = 0;
    bool rtl = false;
    bool shaped = false;
};

void appendPlain(const Font& font, std::uint32_t cp, std::uint32_t prev, Piece& p) {
    const Glyph* g = font.glyph(cp);
    if (!g) return;
    const float kern = prev ? font.kerning(prev, cp) : 0.0f;
    p.glyphs.push_back({g, p.advance + kern, 0.0f});
    p.advance += kern + g->advance;
}

// A word (no spaces in it) as glyphs in visual order.
Unit wordUnit(const Font& font, std::string_view word) {
    std::vector<Piece> pieces;
    bool anyRight = false, anyLeft = false;
    std::uint32_t prevPlain = 0;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t at = i;
        std::uint32_t cp = Font::nextCodepoint(word, i);
        if (Font::needsShaping(cp)) {
            std::size_t end = i;
            while (end < word.size()) {
                std::size_t next = end;
                if (!Font::needsShaping(Font::nextCodepoint(word, next))) break;
                end = next;
            }
            const std::string_view run = word.substr(at, end - at);
            Piece p;
            p.rtl = Font::rightToLeft(cp);
            p.shaped = true;
            if (const ShapedRun* s = font.shaped(run)) {
                p.glyphs = s->glyphs;
                p.advance = s->advance;
            } else {
                // Not shaped when built (a text written at run time): its letters one by
                // one, in the order they are read.
                std::vector<std::uint32_t> cps;
                for (std::size_t k = 0; k < run.size();) cps.push_back(Font::nextCodepoint(run, k));
                if (p.rtl) std::reverse(cps.begin(), cps.end());
                for (std::uint32_t c : cps) appendPlain(font, c, 0, p);
            }
            (p.rtl ? anyRight : anyLeft) = true;
            pieces.push_back(std::move(p));
            prevPlain = 0;
            i = end;
            continue;
        }
        const bool rtl = Font::rightToLeft(cp);
        anyRight = anyRight || rtl;
        anyLeft = anyLeft || strongLeft(cp);
        // Plain left-to-right code points join one piece, so kerning works across them.
        if (pieces.empty() || pieces.back().shaped || pieces.back().rtl || rtl) {
            pieces.push_back({{}, 0, rtl, false});
            prevPlain = 0;
        }
        appendPlain(font, cp, prevPlain, pieces.back());
        prevPlain = rtl ? 0 : cp;
    }
    Unit u;
    u.dir = anyRight ? Dir::Right : anyLeft ? Dir::Left : Dir::Neutral;
    // Right to left: the pieces from the right, but a stretch of left-to-right ones (digits)
    // kept in its order.
    std::vector<const Piece*> order;
    if (u.dir == Dir::Right) {
        std::size_t end = pieces.size();
        while (end > 0) {
            std::size_t start = end - 1;
            if (!pieces[start].rtl)
                while (start > 0 && !pieces[start - 1].rtl) --start;
            for (std::size_t k = start; k < end; ++k) order.push_back(&pieces[k]);
            end = start;
        }
    } else {
        for (const Piece& p : pieces) order.push_back(&p);
    }
    for (const Piece* p : order) {
        for (PlacedGlyph g : p->glyphs) {
            g.x += u.advance;
            u.glyphs.push_back(g);
        }
        u.advance += p->advance;
    }
    return u;
}

// A paragraph's units: its words, and within Chinese and Japanese each character.
std::vector<Unit> units(const Font& font, std::string_view para) {
    std::vector<Unit> out;
    bool space = false;
    std::size_t i = 0;
    while (i < para.size()) {
        if (para[i] == ' ') {
            space = true;
            ++i;
            continue;
        }
        std::size_t end = para.find(' ', i);
        if (end == std::string_view::npos) end = para.size();
        const std::string_view word = para.substr(i, end - i);
        // Cut the word where a line may break inside it.
        std::size_t start = 0;
        std::uint32_t prev = 0;
        for (std::size_t k = 0; k < word.size();) {
            const std::size_t at = k;
            const std::uint32_t cp = Font::nextCodepoint(word, k);
            const bool cut = at > start && (breaksAnywhere(cp) || breaksAnywhere(prev)) && !noBreakBefore(cp) &&
                             !noBreakAfter(prev);
            if (cut) {
                out.push_back(wordUnit(font, word.substr(start, at - start)));
                out.back().spaceBefore = space && start == 0;
                start = at;
            }
            prev = cp;
        }
        out.push_back(wordUnit(font, word.substr(start)));
        out.back().spaceBefore = space && start == 0;
        space = false;
        i = end;
    }
    return out;
}

// ---- lines

float spaceWidth(const Font& font) {
    const Glyph* g = font.glyph(' ');
    return g ? g->advance : 0.3f;
}

// The units of one line in the order they are seen: right to left, from the right, with
// runs of left-to-right ones in their own order and neutral ones taking their neighbours'
// direction when both are left to right.
std::vector<const Unit*> visualOrder(const std::vector<const Unit*>& line, bool rtl) {
    if (!rtl) return line;
    std::vector<Dir> dirs;
    for (const Unit* u : line) dirs.push_back(u->dir);
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        if (line[i]->dir != Dir::Neutral) continue;
        bool leftBefore = false, leftAfter = false;
        for (std::size_t a = i; a > 0; --a)
            if (line[a - 1]->dir != Dir::Neutral) {
                leftBefore = line[a - 1]->dir == Dir::Left;
                break;
            }
        for (std::size_t b = i + 1; b < line.size(); ++b)
            if (line[b]->dir != Dir::Neutral) {
                leftAfter = line[b]->dir == Dir::Left;
                break;
            }
        dirs[i] = leftBefore && leftAfter ? Dir::Left : Dir::Right;
    }
    std::vector<const Unit*> out;
    std::size_t end = line.size();
    while (end > 0) {
        std::size_t start = end - 1;
        if (dirs[start] == Dir::Left)
            while (start > 0 && dirs[start - 1] == Dir::Left) --start;
        for (std::size_t k = start; k < end; ++k) out.push_back(line[k]);
        end = start;
    }
    return out;
}

TextLine placeLine(const Font& font, const std::vector<const Unit*>& line, bool rtl) {
    TextLine l;
    const std::vector<const Unit*> seen = visualOrder(line, rtl);
    const float space = spaceWidth(font);
    for (std::size_t k = 0; k < seen.size(); ++k) {
        // The gap a space leaves belongs to the later of the two units in reading order
        // (the units lie in one array in that order), whichever side it is seen on.
        if (k > 0 && std::max(seen[k - 1], seen[k])->spaceBefore) l.width += space;
        for (PlacedGlyph g : seen[k]->glyphs) {
            g.x += l.width;
            l.glyphs.push_back(g);
        }
        l.width += seen[k]->advance;
    }
    return l;
}

std::vector<TextLine> breakLines(const Font& font, std::string_view text, float maxWidthEm, bool wrap, bool rtl) {
    std::vector<TextLine> lines;
    const float space = spaceWidth(font);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        const std::vector<Unit> us = units(font, para);
        std::vector<const Unit*> line;
        float width = 0;
        for (const Unit& u : us) {
            const float gap = line.empty() || !u.spaceBefore ? 0.0f : space;
            if (wrap && !line.empty() && maxWidthEm > 0 && width + gap + u.advance > maxWidthEm) {
                lines.push_back(placeLine(font, line, rtl));
                line.clear();
                width = 0;
            }
            width += (line.empty() ? 0.0f : gap) + u.advance;
            line.push_back(&u);
        }
        lines.push_back(placeLine(font, line, rtl));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

// ---- shrinking

SetText setText(const Font& font, std::string_view text, float boxWidth, float boxHeight, const TextSetting& setting) {
    constexpr int kTries = 12;
    constexpr float kStep = 0.9f;
    SetText out;
    float size = setting.size;
    for (int attempt = 0;; ++attempt) {
        out.lines = breakLines(font, text, size > 0 ? boxWidth / size : 0.0f, setting.wrap, setting.rightToLeft);
        float widest = 0;
        for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
        out.size = size;
        out.width = widest * size;
        out.height = static_cast<float>(out.lines.size()) * font.lineHeight() * size;
        out.fits = (out.width <= boxWidth + 0.5f || boxWidth <= 0) && (out.height <= boxHeight * kHeightSlack || boxHeight <= 0);
        if (out.fits || !setting.shrinkToFit || attempt + 1 >= kTries) return out;
        size *= kStep;
    }
}

}  // namespace sd::render
