// A signed-distance font atlas rasterised with stb_truetype from the font embedded in the
// binary, so text stays sharp at any size and can carry an outline.
//
// Distances are stored as bytes: kOnEdge at the glyph's edge, falling by kDistanceScale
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

class Font {
public:
    static constexpr int kOnEdge = 128;
    static constexpr float kPadding = 8.0f;  // pixels at the bake size

    // Bakes the printable Latin-1 glyphs. False when the font data does not parse.
    bool load(const unsigned char* data, std::size_t size, float bakePixels = 48.0f);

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
    std::vector<unsigned char> data_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
    float bakePixels_ = 48.0f;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<std::uint8_t> atlas_;
};

// The font compiled into the binary (DejaVu Sans Bold).
const unsigned char* embeddedFontData();
std::size_t embeddedFontSize();

}  // namespace sd::render
