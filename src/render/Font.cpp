#include "render/Font.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_truetype.h>

namespace sd::render {

namespace {
bool wanted(std::uint32_t cp) { return (cp >= 32 && cp < 127) || (cp >= 160 && cp < 256) || cp == 0x2022; }
}  // namespace

bool Font::load(const unsigned char* data, std::size_t size, float bakePixels) {
    data_.assign(data, data + size);
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) return false;
    bakePixels_ = bakePixels;
    float scale = stbtt_ScaleForPixelHeight(&info, bakePixels);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = asc * scale / bakePixels;
    descent_ = -desc * scale / bakePixels;
    lineGap_ = gap * scale / bakePixels;

    struct Bitmap {
        std::uint32_t cp;
        int w, h, xoff, yoff;
        unsigned char* pixels;
    };
    std::vector<Bitmap> bitmaps;
    std::vector<std::uint32_t> codepoints;
    for (std::uint32_t cp = 32; cp < 256; ++cp)
        if (wanted(cp)) codepoints.push_back(cp);
    codepoints.push_back(0x2022);

    const int pad = static_cast<int>(kPadding);
    const float distScale = kOnEdge / kPadding;
    for (std::uint32_t cp : codepoints) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &lsb);
        Glyph g;
        g.advance = advance * scale / bakePixels;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* px = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), pad, kOnEdge,
                                                  distScale, &w, &h, &xoff, &yoff);
        if (px && w > 0 && h > 0) {
            g.visible = true;
            g.x0 = xoff / bakePixels;
            g.y0 = yoff / bakePixels;
            g.x1 = (xoff + w) / bakePixels;
            g.y1 = (yoff + h) / bakePixels;
            bitmaps.push_back({cp, w, h, xoff, yoff, px});
        } else if (px) {
            stbtt_FreeSDF(px, nullptr);
        }
        glyphs_[cp] = g;
    }

    // Shelf packing, tallest first.
    atlasWidth_ = 1024;
    std::vector<std::size_t> order(bitmaps.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bitmaps[a].h > bitmaps[b].h; });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(bitmaps.size());
    int x = 1, y = 1, shelf = 0;
    for (std::size_t i : order) {
        const Bitmap& b = bitmaps[i];
        if (x + b.w + 1 > atlasWidth_) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places[i] = {x, y};
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    int needed = y + shelf + 1;
    atlasHeight_ = 64;
    while (atlasHeight_ < needed) atlasHeight_ *= 2;
    atlas_.assign(static_cast<std::size_t>(atlasWidth_) * atlasHeight_, 0);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        for (int row = 0; row < b.h; ++row)
            std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                      atlas_.begin() + static_cast<std::ptrdiff_t>((places[i].y + row) * atlasWidth_ + places[i].x));
        Glyph& g = glyphs_[b.cp];
        g.u0 = static_cast<float>(places[i].x) / atlasWidth_;
        g.v0 = static_cast<float>(places[i].y) / atlasHeight_;
        g.u1 = static_cast<float>(places[i].x + b.w) / atlasWidth_;
        g.v1 = static_cast<float>(places[i].y + b.h) / atlasHeight_;
        stbtt_FreeSDF(b.pixels, nullptr);
    }

    // Kerning for the printable ASCII pairs: enough for the game's texts.
    for (std::uint32_t a = 32; a < 127; ++a)
        for (std::uint32_t b = 32; b < 127; ++b) {
            int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            if (k != 0) kerning_[(static_cast<std::uint64_t>(a) << 32) | b] = k * scale / bakePixels;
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
        if (const Glyph* g = glyph(cp)) w += g->advance + (prev ? kerning(prev, cp) : 0.0f);
        prev = cp;
    }
    return w;
}

std::uint32_t Font::nextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return '?';
    }
    if (extra == 0) {
        ++i;
        return c;
    }
    std::uint32_t cp = c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + k);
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
