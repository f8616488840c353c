// Sections: fonts; glyphs and runs; baking and packing.
#include "render/FontBake.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <stb/stb_truetype.h>

#include "engine/LanguagePack.h"
#include "render/Font.h"

namespace sd::render {

// stbtt_InitFont keeps a pointer into file.data rather than a copy, so info lives beside the bytes
// it reads, and they must not be changed or reallocated after addFont. Each Loaded sits behind a
// unique_ptr, so growing fonts_ moves none of them.
struct GlyphBake::Loaded {
    FontFile file;
    stbtt_fontinfo info{};
    float unitsToEms = 0.0f;  // at a drawn size of 1
};

GlyphBake::GlyphBake() = default;
GlyphBake::~GlyphBake() = default;

// ---- fonts

bool GlyphBake::addFont(FontFile file, std::string& why) {
    auto f = std::make_unique<Loaded>();
    f->file = std::move(file);
    const std::vector<unsigned char>& d = f->file.data;
    // stb_truetype takes no length, so anything shorter than the 12-byte header of a font file is
    // turned away before it is read. A face index the file does not have also gives -1.
    const int offset = d.size() >= 12 ? stbtt_GetFontOffsetForIndex(d.data(), f->file.index) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->info, d.data(), offset)) {
        why = f->file.path + " is not a font (or has no face " + std::to_string(f->file.index) + ")";
        return false;
    }
    // The scale for a height of 1 is 1 / (ascent - descent), so an em here is the font's full
    // height: with ascent 1900, descent -500 and file.scale 1, a unit is 1/2400 em.
    f->unitsToEms = stbtt_ScaleForPixelHeight(&f->info, 1.0f) * f->file.scale;
    fonts_.push_back(std::move(f));
    return true;
}

const FontFile& GlyphBake::font(int i) const { return fonts_[static_cast<std::size_t>(i)]->file; }

// Fonts are asked in the order they were added, so that order is their priority. Glyph index 0 is
// the font's missing-glyph shape and counts as not having the code point.
int GlyphBake::fontFor(std::uint32_t codepoint) const {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (stbtt_FindGlyphIndex(&fonts_[i]->info, static_cast<int>(codepoint)) != 0) return static_cast<int>(i);
    return -1;
}

float GlyphBake::emsPerUnit(int font) const { return fonts_[static_cast<std::size_t>(font)]->unitsToEms; }

// ---- glyphs and runs

std::uint32_t GlyphBake::glyph(int font, int glyphIndex) {
    // A glyph reached both by a code point and by a run, or by two code points, gets one slot. The
    // slot number is its position in glyphs_, which build writes out in the same order, so the
    // numbers held by cmap_, kerning_ and runs_ stay valid in the section.
    const auto key = std::make_pair(font, glyphIndex);
    if (auto it = seen_.find(key); it != seen_.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(glyphs_.size());
    glyphs_.push_back(key);
    seen_[key] = index;
    return index;
}

bool GlyphBake::map(std::uint32_t codepoint) {
    // A code point keeps the glyph it was first given, even if fonts are added later.
    if (cmap_.count(codepoint)) return true;
    const int f = fontFor(codepoint);
    if (f < 0) return false;
    cmap_[codepoint] = glyph(f, stbtt_FindGlyphIndex(&fonts_[static_cast<std::size_t>(f)]->info, static_cast<int>(codepoint)));
    return true;
}

void GlyphBake::addRun(std::string text, int font, const std::vector<RunGlyph>& glyphs, float advance) {
    // Positions and advance stay in font units here; build scales them by the run's font. Adding
    // the same text again replaces the earlier run, but glyphs already registered for it are still
    // baked.
    Run run{font, {}, advance};
    for (const RunGlyph& g : glyphs) run.glyphs.emplace_back(glyph(font, g.glyph), g);
    runs_[std::move(text)] = std::move(run);
}

void GlyphBake::kernAmong(const std::vector<std::uint32_t>& codepoints) {
    for (std::uint32_t a : codepoints)
        for (std::uint32_t b : codepoints) {
            // Only code points already given to map take part; others are passed over, so map has
            // to come first.
            auto ia = cmap_.find(a), ib = cmap_.find(b);
            if (ia == cmap_.end() || ib == cmap_.end()) continue;
            const auto [fa, ga] = glyphs_[ia->second];
            const auto [fb, gb] = glyphs_[ib->second];
            // A kerning table only knows its own font's glyphs, so a pair drawn from two fonts has
            // none.
            if (fa != fb) continue;
            const Loaded& f = *fonts_[static_cast<std::size_t>(fa)];
            const int k = stbtt_GetGlyphKernAdvance(&f.info, ga, gb);
            // Stored in ems already, unlike the runs, so build writes it unscaled. Pairs with no
            // kerning are left out.
            if (k != 0) kerning_[{ia->second, ib->second}] = static_cast<float>(k) * f.unitsToEms;
        }
}

// ---- baking and packing

namespace {

// One dimension of the squared Euclidean distance transform (Felzenszwalb and
// Huttenlocher): f sampled at n points, the result in d.
void distance1d(const std::vector<float>& f, int n, std::vector<float>& d) {
    // Finds d[q] = min over p of (q - p)^2 + f[p] as the lower envelope of one parabola per
    // sample. v holds the positions of the parabolas in the envelope, and z[k] to z[k + 1] is the
    // stretch where the k-th is lowest. With f = {far, far, 0, far} the result is {4, 1, 0, 1}. n
    // must be at least 1.
    constexpr float kFar = 1e20f;
    std::vector<int> v(static_cast<std::size_t>(n));
    std::vector<float> z(static_cast<std::size_t>(n) + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float sv = 0;
        for (;;) {
            const int p = v[static_cast<std::size_t>(k)];
            // Where the parabolas of q and p cross. If that is not right of where p's stretch
            // begins, p is nowhere lowest and is dropped, and q is tried against the one before
            // it. k never goes below 0.
            sv = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) - (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
                 static_cast<float>(2 * q - 2 * p);
            if (sv > z[static_cast<std::size_t>(k)] || k == 0) break;
            --k;
        }
        if (sv <= z[static_cast<std::size_t>(k)] && k == 0) {
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            continue;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = sv;
        z[static_cast<std::size_t>(k) + 1] = kFar;
    }
    // Second sweep: q only grows, so k only moves forward through the stretches and the whole pass
    // stays linear in n.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[static_cast<std::size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
    }
}

// Squared distance from each pixel to the nearest pixel where `on` holds.
std::vector<float> distanceTo(const std::vector<bool>& on, int w, int h) {
    constexpr float kFar = 1e20f;
    std::vector<float> grid(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = on[i] ? 0.0f : kFar;
    // One pair of buffers serves columns and rows, so they take the longer side; distance1d is
    // told how much of them is in use.
    std::vector<float> f(static_cast<std::size_t>(std::max(w, h))), d(f.size());
    // Squared distance splits by axis: the columns first give each pixel its vertical distance
    // squared, then the rows add the horizontal part and take the minimum. If `on` holds nowhere,
    // every value stays near kFar.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * w + x)];
        distance1d(f, h, d);
        for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y * w + x)] = d[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[static_cast<std::size_t>(x)] = grid[static_cast<std::size_t>(y * w + x)];
        distance1d(f, w, d);
        for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y * w + x)] = d[static_cast<std::size_t>(x)];
    }
    return grid;
}

// The distance field of a glyph with cubic outlines (CFF fonts, whose cubics stb_truetype's
// own field leaves out): rasterised at kOversample times the size, each pixel's signed
// distance to the nearest edge taken there. The same box and encoding as stbtt_GetGlyphSDF.
unsigned char* rasterSdf(const stbtt_fontinfo& info, float scale, int glyph, int pad, float distScale, int& w, int& h,
                         int& xoff, int& yoff) {
    constexpr int kOversample = 4;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without an outline, such as a space, has an empty box; build then keeps only its
    // advance.
    if (x1 <= x0 || y1 <= y0) return nullptr;
    w = x1 - x0 + 2 * pad;
    h = y1 - y0 + 2 * pad;
    xoff = x0 - pad;
    yoff = y0 - pad;
    const int W = w * kOversample, H = h * kOversample;
    const float big = scale * kOversample;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, big, big, &bx0, &by0, &bx1, &by1);
    std::vector<unsigned char> cover(static_cast<std::size_t>(W) * H, 0);
    // Where the enlarged glyph's box starts within the padded grid. With x0 = 2 and pad = 6, xoff
    // is -4; if the enlarged box starts at 9, ox is 9 + 16 = 25.
    const int ox = bx0 - xoff * kOversample, oy = by0 - yoff * kOversample;
    const int bw = std::min(bx1 - bx0, W - ox), bh = std::min(by1 - by0, H - oy);
    if (ox < 0 || oy < 0 || bw <= 0 || bh <= 0) return nullptr;
    // The stride is the whole grid's width W, so the bitmap lands in place with the padding around
    // it left at 0.
    stbtt_MakeGlyphBitmap(&info, cover.data() + oy * W + ox, bw, bh, W, big, big, glyph);
    std::vector<bool> inside(cover.size()), outside(cover.size());
    for (std::size_t i = 0; i < cover.size(); ++i) {
        // Half coverage or more counts as inside, so every pixel is on exactly one side and the
        // edge runs between pixels.
        inside[i] = cover[i] >= 128;
        outside[i] = !inside[i];
    }
    const std::vector<float> toInside = distanceTo(inside, W, H);
    const std::vector<float> toOutside = distanceTo(outside, W, H);
    // The caller releases this with std::free.
    auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The sample nearest the middle of each output pixel: output column 3 reads
            // oversampled column 3 * 4 + 2 = 14.
            const std::size_t i = static_cast<std::size_t>((y * kOversample + kOversample / 2) * W + x * kOversample + kOversample / 2);
            // Pixel centres to the edge between pixels: half a pixel nearer.
            const float d = inside[i] ? std::sqrt(toOutside[i]) - 0.5f : -(std::sqrt(toInside[i]) - 0.5f);
            // d is in oversampled pixels, so it is divided back to baked ones. At 32 baked pixels
            // per em distScale is 128 / 6, and d = 6 gives 1.5 pixels, or 32 above the edge value:
            // 160.
            const float v = Font::kOnEdge + d / kOversample * distScale;
            out[y * w + x] = static_cast<unsigned char>(std::clamp(v, 0.0f, 255.0f));
        }
    return out;
}

}  // namespace

// Renders every registered glyph to a distance field, packs the fields into one atlas and writes
// the section in the order given in render/Font.h. At least one font must have been added, since
// the first supplies the vertical metrics, and bakePixels must be above 0.
std::vector<std::uint8_t> GlyphBake::build(float bakePixels) const {
    // Rounded up so that the falloff, which reaches 0 at kPaddingEm from the edge, fits within the
    // margin: at 32 pixels per em it is exactly 6.
    const int pad = static_cast<int>(std::ceil(Font::kPaddingEm * bakePixels));
    const float distScale = Font::kOnEdge / (Font::kPaddingEm * bakePixels);
    struct Baked {
        int w = 0, h = 0, x = 0, y = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, advance = 0;
        std::vector<unsigned char> pixels;
    };
    std::vector<Baked> baked(glyphs_.size());
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const auto [fi, gi] = glyphs_[i];
        const Loaded& f = *fonts_[static_cast<std::size_t>(fi)];
        const float scale = f.unitsToEms * bakePixels;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f.info, gi, &advance, &lsb);
        Baked& b = baked[i];
        b.advance = static_cast<float>(advance) * f.unitsToEms;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        const bool cubic = f.info.cff.size > 0;
        unsigned char* px = cubic ? rasterSdf(f.info, scale, gi, pad, distScale, w, h, xoff, yoff)
                                  : stbtt_GetGlyphSDF(&f.info, scale, gi, pad, Font::kOnEdge, distScale, &w, &h, &xoff, &yoff);
        if (px && w > 0 && h > 0) {
            // Left at 0 when there is no field, which is how the section marks a glyph that draws
            // nothing but still advances.
            b.w = w;
            b.h = h;
            // The quad covers the padding as well as the glyph, matching the atlas rectangle pixel
            // for pixel. stb_truetype's boxes already run y down from the baseline, as Glyph
            // wants.
            b.x0 = static_cast<float>(xoff) / bakePixels;
            b.y0 = static_cast<float>(yoff) / bakePixels;
            b.x1 = static_cast<float>(xoff + w) / bakePixels;
            b.y1 = static_cast<float>(yoff + h) / bakePixels;
            b.pixels.assign(px, px + static_cast<std::ptrdiff_t>(w) * h);
        }
        // Each field goes back to the allocator it came from: malloc in rasterSdf, stb_truetype's
        // own otherwise.
        if (px && cubic) std::free(px);
        else if (px) stbtt_FreeSDF(px, nullptr);
    }

    // Shelves, tallest first, on an atlas about as wide as it is tall.
    double area = 0;
    for (const Baked& b : baked) area += static_cast<double>(b.w + 1) * (b.h + 1);
    // Doubles until the square holds the glyphs with 30% to spare for uneven shelves: an area of
    // 50000 asks for 65000, so 256 (65536) is enough. Past 1024 only the height grows.
    int width = 128;
    while (width < 1024 && static_cast<double>(width) * width < area * 1.3) width *= 2;
    std::vector<std::size_t> order(baked.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Only the order of placing is sorted; baked keeps its order because the section's references
    // count on it. Being stable, the sort gives the same atlas for the same input.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return baked[a].h > baked[b].h; });
    // Starting at 1 and stepping one pixel past each glyph keeps an empty pixel around every
    // rectangle, so filtered sampling does not pick up a neighbour.
    int x = 1, y = 1, shelf = 0;
    for (std::size_t i : order) {
        Baked& b = baked[i];
        if (b.w == 0) continue;
        if (x + b.w + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        b.x = x;
        b.y = y;
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    const int height = y + shelf + 1;
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(width) * height, 0);
    for (const Baked& b : baked)
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.pixels.begin() + static_cast<std::ptrdiff_t>(row * b.w), b.w,
                        atlas.begin() + static_cast<std::ptrdiff_t>((b.y + row) * width + b.x));
    std::vector<std::uint8_t> filtered = atlas;
    // Differences are taken from the untouched atlas, so a reader going down the rows can add each
    // restored byte to the one below. A 3 under a 250 is stored as 9, and 250 + 9 wraps back to 3.
    // The first row is stored as it is.
    for (std::size_t i = static_cast<std::size_t>(width); i < atlas.size(); ++i)
        filtered[i] = static_cast<std::uint8_t>(atlas[i] - atlas[i - static_cast<std::size_t>(width)]);

    ByteWriter w;
    const Loaded& first = *fonts_.front();
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&first.info, &asc, &desc, &gap);
    w.f32(bakePixels);
    w.f32(static_cast<float>(asc) * first.unitsToEms);
    // stb_truetype gives the descent as negative below the baseline; the section wants it
    // positive.
    w.f32(static_cast<float>(-desc) * first.unitsToEms);
    w.f32(static_cast<float>(gap) * first.unitsToEms);
    w.u16(static_cast<std::uint16_t>(width));
    w.u16(static_cast<std::uint16_t>(height));
    w.bytes(filtered);
    w.u32(static_cast<std::uint32_t>(baked.size()));
    for (const Baked& b : baked) {
        w.u16(static_cast<std::uint16_t>(b.x));
        w.u16(static_cast<std::uint16_t>(b.y));
        w.u16(static_cast<std::uint16_t>(b.w));
        w.u16(static_cast<std::uint16_t>(b.h));
        for (float v : {b.x0, b.y0, b.x1, b.y1, b.advance}) w.f32(v);
    }
    w.u32(static_cast<std::uint32_t>(cmap_.size()));
    // cmap_, kerning_ and runs_ are ordered maps, so equal contents are written in the same order.
    for (const auto& [cp, g] : cmap_) {
        w.u32(cp);
        w.u32(g);
    }
    w.u32(static_cast<std::uint32_t>(kerning_.size()));
    for (const auto& [pair, em] : kerning_) {
        w.u32(pair.first);
        w.u32(pair.second);
        w.f32(em);
    }
    w.u32(static_cast<std::uint32_t>(runs_.size()));
    for (const auto& [text, run] : runs_) {
        // Runs are still in font units, so each is scaled by the font it was shaped in.
        const float k = fonts_[static_cast<std::size_t>(run.font)]->unitsToEms;
        w.u16(static_cast<std::uint16_t>(text.size()));
        w.text(text);
        w.u16(static_cast<std::uint16_t>(run.glyphs.size()));
        for (const auto& [index, g] : run.glyphs) {
            w.u32(index);
            w.f32(g.x * k);
            // Shapers give y upward, the section y downward.
            w.f32(-g.y * k);
        }
        w.f32(run.advance * k);
    }
    return std::move(w.out);
}

}  // namespace sd::render
