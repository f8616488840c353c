// Baking a signed-distance atlas from a TrueType font with stb_truetype: what the build
// does once (tools/bake_font.cpp) so the game never rasterises a glyph at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/Font.h"

namespace sd::render {

// The characters the game's texts use: printable Latin-1 and the bullet.
std::vector<std::uint32_t> latin1Codepoints();

struct FontBake {
    float bakePixels = 48.0f;
    float ascent = 0, descent = 0, lineGap = 0;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<std::uint8_t> filteredAtlas;
    std::vector<BakedGlyph> glyphs;
    std::vector<BakedKerning> kerning;

    // Points into this bake: valid while it lives unchanged.
    BakedFont view() const;
};

// False (and `why`) when the font data does not parse.
bool bakeFont(const unsigned char* ttf, std::size_t size, float bakePixels,
              const std::vector<std::uint32_t>& codepoints, FontBake& out, std::string& why);

// A C++ source that defines bakedFont() with this bake; `from` names the font in its header.
std::string bakedFontSource(const FontBake& bake, const std::string& from);

}  // namespace sd::render
