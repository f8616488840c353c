// A signed-distance font atlas, baked from DejaVu Sans Bold when the game is built (see
// FontBake.h and Font.cmake), so text stays sharp at any size, can carry an outline, and
// costs nothing to rasterise at start-up.
//
// Distances are stored as bytes: kOnEdge at the glyph's edge, falling by kOnEdge / kPadding
// per pixel of the bake size outward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sd::render {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down, em
    float advance = 0;                     // em
    bool visible = false;
};

struct BakedGlyph {
    std::uint32_t codepoint = 0;
    Glyph glyph;
};

struct BakedKerning {
    std::uint32_t left = 0, right = 0;
    float em = 0;
};

// A baked font as plain data, owned elsewhere (the generated source, or a FontBake).
// The atlas is stored row-filtered: each byte is the difference to the byte above it
// (mod 256), which leaves the smooth distance field mostly small numbers that compress
// well in the download.
struct BakedFont {
    float bakePixels = 48.0f;
    float ascent = 0.8f, descent = 0.2f, lineGap = 0.0f;  // em
    int atlasWidth = 0, atlasHeight = 0;
    const std::uint8_t* filteredAtlas = nullptr;  // atlasWidth x atlasHeight bytes
    const BakedGlyph* glyphs = nullptr;
    std::size_t glyphCount = 0;
    const BakedKerning* kerning = nullptr;
    std::size_t kerningCount = 0;
};

class Font {
public:
    static constexpr int kOnEdge = 128;
    static constexpr float kPadding = 8.0f;  // pixels at the bake size

    // False, and nothing loaded, when the data is inconsistent (no atlas, a glyph whose
    // rectangle leaves it).
    bool load(const BakedFont& baked);

    const Glyph* glyph(std::uint32_t codepoint) const;
    float kerning(std::uint32_t a, std::uint32_t b) const;  // em
    float ascent() const { return ascent_; }                // em, above the baseline
    float descent() const { return descent_; }              // em, below (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    // The em width of one line of text.
    float width(std::string_view text) const;
    // The distance-field width of one em in atlas bytes per em (for outline thresholds).
    float distancePerEm() const { return bakePixels_ * (kOnEdge / kPadding) / 255.0f; }

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }

    // Decodes one UTF-8 code point at `i`, advancing it; a bad byte reads as '?'.
    static std::uint32_t nextCodepoint(std::string_view s, std::size_t& i);

private:
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
    float bakePixels_ = 48.0f;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<std::uint8_t> atlas_;
};

// The game's font, baked by the build (a generated source).
const BakedFont& bakedFont();

}  // namespace sd::render
