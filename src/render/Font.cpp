/*
 * Copies a baked font into its own tables and measures text with them. Once load returns, the
 * baked data is no longer needed. Text is decoded one code point at a time, then looked up for its
 * advance and its kerning with the one before; both undecodable bytes and characters the font
 * lacks end up as '?'.
 */
#include "render/Font.h"

#include <algorithm>

namespace sd::render {

// Resets first, so a failed load also drops the font held before.
bool Font::load(const BakedFont& baked) {
    *this = Font{};
    const std::size_t w = baked.atlasWidth > 0 ? static_cast<std::size_t>(baked.atlasWidth) : 0;
    const std::size_t h = baked.atlasHeight > 0 ? static_cast<std::size_t>(baked.atlasHeight) : 0;
    // A null table is accepted when its count is 0; the negated comparison also rejects a NaN
    // size.
    if (w == 0 || h == 0 || !baked.filteredAtlas || (baked.glyphCount && !baked.glyphs) ||
        (baked.kerningCount && !baked.kerning) || !(baked.bakePixels > 0.0f))
        return false;
    auto inUnit = [](float a, float b) { return a >= 0.0f && a <= b && b <= 1.0f; };
    for (std::size_t i = 0; i < baked.glyphCount; ++i) {
        const Glyph& g = baked.glyphs[i].glyph;
        if (g.visible && !(inUnit(g.u0, g.u1) && inUnit(g.v0, g.v1))) return false;
    }

    atlas_.resize(w * h);
    std::copy(baked.filteredAtlas, baked.filteredAtlas + w, atlas_.begin());
    // Undoes the row filter from the top down, because each byte needs the restored one above it:
    // 250 above and a difference of 10 give 4, modulo 256.
    for (std::size_t i = w; i < atlas_.size(); ++i)
        atlas_[i] = static_cast<std::uint8_t>(baked.filteredAtlas[i] + atlas_[i - w]);
    atlasWidth_ = baked.atlasWidth;
    atlasHeight_ = baked.atlasHeight;
    bakePixels_ = baked.bakePixels;
    ascent_ = baked.ascent;
    descent_ = baked.descent;
    lineGap_ = baked.lineGap;
    glyphs_.reserve(baked.glyphCount);
    for (std::size_t i = 0; i < baked.glyphCount; ++i) glyphs_[baked.glyphs[i].codepoint] = baked.glyphs[i].glyph;
    kerning_.reserve(baked.kerningCount);
    for (std::size_t i = 0; i < baked.kerningCount; ++i) {
        const BakedKerning& k = baked.kerning[i];
        // The left code point fills the high half of the key, so the order of a pair matters.
        kerning_[(static_cast<std::uint64_t>(k.left) << 32) | k.right] = k.em;
    }
    return true;
}

const Glyph* Font::glyph(std::uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

float Font::kerning(std::uint32_t a, std::uint32_t b) const {
    auto it = kerning_.find((static_cast<std::uint64_t>(a) << 32) | b);
    return it != kerning_.end() ? it->second : 0.0f;
}

float Font::width(std::string_view text) const {
    float w = 0.0f;
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = nextCodepoint(text, i);
        // A prev of 0 marks the start, where nothing is kerned.
        if (const Glyph* g = glyph(cp)) w += g->advance + (prev ? kerning(prev, cp) : 0.0f);
        prev = cp;
    }
    return w;
}

// Needs i below the text's size. Each call advances i by at least one, so a decoding loop ends.
std::uint32_t Font::nextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end consumes one byte only.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return '?';
    }
    if (extra == 0) {
        ++i;
        return c;
    }
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 1f, leaving 3, and 3 x 64 + 41
    // gives 233.
    std::uint32_t cp = c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + k);
        // Skips the lead byte alone, so the byte that broke the sequence is decoded next.
        if ((n & 0xc0) != 0x80) {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (n & 0x3f);
    }
    i += extra + 1;
    return cp;
}

}  // namespace sd::render
