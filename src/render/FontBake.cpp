// Sections: the glyphs; shelf packing; the source text.
#include "render/FontBake.h"

#include <algorithm>
#include <cstdio>

#include <stb/stb_truetype.h>

namespace sd::render {

std::vector<std::uint32_t> latin1Codepoints() {
    std::vector<std::uint32_t> cps;
    for (std::uint32_t cp = 32; cp < 127; ++cp) cps.push_back(cp);
    for (std::uint32_t cp = 160; cp < 256; ++cp) cps.push_back(cp);
    cps.push_back(0x2022);
    return cps;
}

BakedFont FontBake::view() const {
    BakedFont f;
    f.bakePixels = bakePixels;
    f.ascent = ascent;
    f.descent = descent;
    f.lineGap = lineGap;
    f.atlasWidth = atlasWidth;
    f.atlasHeight = atlasHeight;
    f.filteredAtlas = filteredAtlas.data();
    f.glyphs = glyphs.data();
    f.glyphCount = glyphs.size();
    f.kerning = kerning.data();
    f.kerningCount = kerning.size();
    return f;
}

// ---- the glyphs

bool bakeFont(const unsigned char* ttf, std::size_t size, float bakePixels,
              const std::vector<std::uint32_t>& codepoints, FontBake& out, std::string& why) {
    stbtt_fontinfo info;
    const int offset = size >= 12 ? stbtt_GetFontOffsetForIndex(ttf, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, ttf, offset)) {
        why = "not a TrueType font";
        return false;
    }
    out = FontBake{};
    out.bakePixels = bakePixels;
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixels);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    out.ascent = asc * scale / bakePixels;
    out.descent = -desc * scale / bakePixels;
    out.lineGap = gap * scale / bakePixels;

    struct Bitmap {
        std::size_t glyph;
        int w, h;
        unsigned char* pixels;
    };
    std::vector<Bitmap> bitmaps;
    const int pad = static_cast<int>(Font::kPadding);
    const float distScale = Font::kOnEdge / Font::kPadding;
    for (std::uint32_t cp : codepoints) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &lsb);
        BakedGlyph b;
        b.codepoint = cp;
        b.glyph.advance = advance * scale / bakePixels;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* px = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), pad, Font::kOnEdge,
                                                  distScale, &w, &h, &xoff, &yoff);
        if (px && w > 0 && h > 0) {
            b.glyph.visible = true;
            b.glyph.x0 = xoff / bakePixels;
            b.glyph.y0 = yoff / bakePixels;
            b.glyph.x1 = (xoff + w) / bakePixels;
            b.glyph.y1 = (yoff + h) / bakePixels;
            bitmaps.push_back({out.glyphs.size(), w, h, px});
        } else if (px) {
            stbtt_FreeSDF(px, nullptr);
        }
        out.glyphs.push_back(b);
    }

    // ---- shelf packing, tallest first
    out.atlasWidth = 1024;
    std::vector<std::size_t> order(bitmaps.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bitmaps[a].h > bitmaps[b].h; });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(bitmaps.size());
    int x = 1, y = 1, shelf = 0;
    for (std::size_t i : order) {
        const Bitmap& b = bitmaps[i];
        if (x + b.w + 1 > out.atlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places[i] = {x, y};
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    // As tall as the shelves: WebGL2 and GLES 3 take any height, and every row is uploaded.
    out.atlasHeight = y + shelf + 1;
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(out.atlasWidth) * out.atlasHeight, 0);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        for (int row = 0; row < b.h; ++row)
            std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                      atlas.begin() + static_cast<std::ptrdiff_t>((places[i].y + row) * out.atlasWidth + places[i].x));
        Glyph& g = out.glyphs[b.glyph].glyph;
        g.u0 = static_cast<float>(places[i].x) / out.atlasWidth;
        g.v0 = static_cast<float>(places[i].y) / out.atlasHeight;
        g.u1 = static_cast<float>(places[i].x + b.w) / out.atlasWidth;
        g.v1 = static_cast<float>(places[i].y + b.h) / out.atlasHeight;
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    const std::size_t w = static_cast<std::size_t>(out.atlasWidth);
    out.filteredAtlas = atlas;
    for (std::size_t i = w; i < atlas.size(); ++i)
        out.filteredAtlas[i] = static_cast<std::uint8_t>(atlas[i] - atlas[i - w]);

    // Kerning for the printable ASCII pairs: enough for the game's texts.
    for (std::uint32_t a = 32; a < 127; ++a)
        for (std::uint32_t b = 32; b < 127; ++b) {
            const int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            if (k != 0) out.kerning.push_back({a, b, k * scale / bakePixels});
        }
    return true;
}

// ---- the source text

namespace {

// Hexadecimal floating literals: the very floats the bake computed, read back exactly.
std::string literal(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%af", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string bakedFontSource(const FontBake& bake, const std::string& from) {
    std::string s = "// Generated from " + from + " by bake_font; do not edit.\n"
                    "#include \"render/Font.h\"\n\nnamespace sd::render {\nnamespace {\n\n";
    s += "const std::uint8_t kAtlas[] = {";
    for (std::size_t i = 0; i < bake.filteredAtlas.size(); ++i) {
        if (i % 32 == 0) s += "\n";
        s += std::to_string(bake.filteredAtlas[i]) + ",";
    }
    s += "\n};\n\nconst BakedGlyph kGlyphs[] = {\n";
    for (const BakedGlyph& b : bake.glyphs) {
        const Glyph& g = b.glyph;
        s += "    {" + std::to_string(b.codepoint) + "u, {";
        for (float v : {g.u0, g.v0, g.u1, g.v1, g.x0, g.y0, g.x1, g.y1, g.advance}) s += literal(v) + ", ";
        s += g.visible ? "true}},\n" : "false}},\n";
    }
    s += "};\n\nconst BakedKerning kKerning[] = {\n";
    for (const BakedKerning& k : bake.kerning)
        s += "    {" + std::to_string(k.left) + "u, " + std::to_string(k.right) + "u, " + literal(k.em) + "},\n";
    if (bake.kerning.empty()) s += "    {0u, 0u, 0.0f},\n";  // an array may not be empty
    s += "};\n\n}  // namespace\n\nconst BakedFont& bakedFont() {\n    static const BakedFont font{";
    for (float v : {bake.bakePixels, bake.ascent, bake.descent, bake.lineGap}) s += literal(v) + ", ";
    s += std::to_string(bake.atlasWidth) + ", " + std::to_string(bake.atlasHeight) + ", kAtlas, kGlyphs, " +
         std::to_string(bake.glyphs.size()) + ", kKerning, " + std::to_string(bake.kerning.size()) +
         "};\n    return font;\n}\n\n}  // namespace sd::render\n";
    return s;
}

}  // namespace sd::render
