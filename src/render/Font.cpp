/*
 * Reads baked font sections and answers glyph, shaped-run, kerning and width queries from a base
 * face and an optional language face. parse fills one face with texture coordinates in pixels;
 * stack then joins the faces' atlases into one texture and turns those coordinates into fractions
 * of it. load comes first and drops any language, and addLanguage may follow each time the
 * language changes. Glyph and run look-ups try the language face before the base one.
 */
#include "render/Font.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace sd::render {

// ---- reading a section

bool Font::parse(Bytes section, Face& f) {
    ByteReader r(section);
    const float bakePixels = r.f32();
    f.ascent = r.f32();
    f.descent = r.f32();
    f.lineGap = r.f32();
    f.atlasWidth = r.u16();
    f.atlasHeight = r.u16();
    const std::size_t w = static_cast<std::size_t>(f.atlasWidth);
    const Bytes filtered = r.bytes(w * static_cast<std::size_t>(f.atlasHeight));
    // The negated comparison makes a NaN bake size fail too.
    if (!r.ok() || w == 0 || f.atlasHeight == 0 || !(bakePixels > 0.0f)) return false;
    // Each atlas row after the first is stored as its difference from the row above, so adding up
    // from the top restores the pixels. The sum wraps at a byte: 250 above and a stored 10 give 4.
    f.atlas.resize(filtered.size());
    std::copy(filtered.begin(), filtered.begin() + static_cast<std::ptrdiff_t>(w), f.atlas.begin());
    for (std::size_t i = w; i < f.atlas.size(); ++i)
        f.atlas[i] = static_cast<std::uint8_t>(filtered[i] + f.atlas[i - w]);

    const std::uint32_t glyphs = r.u32();
    // A glyph record takes 28 bytes, four u16 and five f32, so a count larger than the remaining
    // bytes can hold is refused before the vector is sized by it.
    if (glyphs > r.left() / 28) return false;
    f.glyphs.resize(glyphs);
    for (Glyph& g : f.glyphs) {
        const int x = r.u16(), y = r.u16(), gw = r.u16(), gh = r.u16();
        g.x0 = r.f32();
        g.y0 = r.f32();
        g.x1 = r.f32();
        g.y1 = r.f32();
        g.advance = r.f32();
        g.visible = gw > 0 && gh > 0;
        if (x + gw > f.atlasWidth || y + gh > f.atlasHeight) return false;
        g.u0 = static_cast<float>(x);
        g.v0 = static_cast<float>(y);
        g.u1 = static_cast<float>(x + gw);
        g.v1 = static_cast<float>(y + gh);
    }
    auto glyphIndex = [&](std::uint32_t i) { return i < glyphs; };
    const std::uint32_t mapped = r.u32();
    for (std::uint32_t i = 0; i < mapped && r.ok(); ++i) {
        const std::uint32_t cp = r.u32(), g = r.u32();
        if (!glyphIndex(g)) return false;
        f.cmap[cp] = g;
    }
    const std::uint32_t kerned = r.u32();
    for (std::uint32_t i = 0; i < kerned && r.ok(); ++i) {
        const std::uint32_t a = r.u32(), b = r.u32();
        const float em = r.f32();
        if (!glyphIndex(a) || !glyphIndex(b)) return false;
        f.kerning[(static_cast<std::uint64_t>(a) << 32) | b] = em;
    }
    const std::uint32_t runs = r.u32();
    for (std::uint32_t i = 0; i < runs && r.ok(); ++i) {
        std::string text(r.text(r.u16()));
        ShapedRun run;
        run.glyphs.resize(r.u16());
        for (PlacedGlyph& p : run.glyphs) {
            const std::uint32_t g = r.u32();
            p.x = r.f32();
            p.y = r.f32();
            if (!glyphIndex(g)) return false;
            // Points into this face's own glyph vector, which must not grow after this. Moving the
            // face keeps the vector's storage and so these pointers; in a copy they would still
            // point into the original.
            p.glyph = &f.glyphs[g];
        }
        run.advance = r.f32();
        f.runs[std::move(text)] = std::move(run);
    }
    // Left-over bytes fail the section just as missing ones do.
    return r.ok() && r.atEnd();
}

bool Font::load(Bytes section) {
    *this = Font{};
    Face face;
    if (!parse(section, face)) return false;
    base_ = std::move(face);
    stack();
    return true;
}

bool Font::addLanguage(Bytes section) {
    Face face;
    // An empty section means no language and succeeds. A section that fails to parse also takes
    // away the language held before, which leaves the base face alone.
    const bool ok = section.empty() || parse(section, face);
    hasLanguage_ = ok && !section.empty();
    language_ = hasLanguage_ ? std::move(face) : Face{};
    // The base glyphs' coordinates are made anew from their pixels.
    for (Glyph& g : base_.glyphs) {
        // Uses the old texture size, so this must come before stack changes it. The base atlas
        // sits at the top with no row offset, so multiplying is enough to get its pixels back.
        g.u0 *= static_cast<float>(atlasWidth_);
        g.u1 *= static_cast<float>(atlasWidth_);
        g.v0 *= static_cast<float>(atlasHeight_);
        g.v1 *= static_cast<float>(atlasHeight_);
    }
    stack();
    return ok;
}

// One texture for both: the pack's atlas under the base one, the coordinates of every glyph
// made fractions of the whole.
void Font::stack() {
    Face* faces[] = {&base_, hasLanguage_ ? &language_ : nullptr};
    // A base of 512 x 256 and a pack of 1024 x 128 make a texture of 1024 x 384, with the pack's
    // glyphs starting at row 256. Rows narrower than the texture are padded with zeros.
    atlasWidth_ = std::max(base_.atlasWidth, hasLanguage_ ? language_.atlasWidth : 0);
    atlasHeight_ = base_.atlasHeight + (hasLanguage_ ? language_.atlasHeight : 0);
    atlas_.assign(static_cast<std::size_t>(atlasWidth_) * static_cast<std::size_t>(atlasHeight_), 0);
    int top = 0;
    for (Face* f : faces) {
        if (!f) continue;
        for (int row = 0; row < f->atlasHeight; ++row)
            std::copy_n(f->atlas.begin() + static_cast<std::ptrdiff_t>(row * f->atlasWidth), f->atlasWidth,
                        atlas_.begin() + static_cast<std::ptrdiff_t>((top + row) * atlasWidth_));
        for (Glyph& g : f->glyphs) {
            g.u0 /= static_cast<float>(atlasWidth_);
            g.u1 /= static_cast<float>(atlasWidth_);
            g.v0 = (g.v0 + static_cast<float>(top)) / static_cast<float>(atlasHeight_);
            g.v1 = (g.v1 + static_cast<float>(top)) / static_cast<float>(atlasHeight_);
        }
        top += f->atlasHeight;
    }
    // Lines keep the base font's height in every language: a text has the room an English
    // one has (a script's font is scaled when its pack is built to look as big).
    ascent_ = base_.ascent;
    descent_ = base_.descent;
    lineGap_ = base_.lineGap;
    ++atlasVersion_;
}

// ---- looking glyphs up

const Glyph* Font::own(std::uint32_t codepoint) const {
    if (hasLanguage_)
        if (auto it = language_.cmap.find(codepoint); it != language_.cmap.end()) return &language_.glyphs[it->second];
    if (auto it = base_.cmap.find(codepoint); it != base_.cmap.end()) return &base_.glyphs[it->second];
    return nullptr;
}

const Glyph* Font::glyph(std::uint32_t codepoint) const {
    if (const Glyph* g = own(codepoint)) return g;
    // Still nullptr when neither face has a question mark, so callers must check, as width does.
    return own('?');
}

bool Font::has(std::uint32_t codepoint) const { return own(codepoint) != nullptr; }

const ShapedRun* Font::shaped(std::string_view run) const {
    const std::string key(run);
    if (hasLanguage_)
        if (auto it = language_.runs.find(key); it != language_.runs.end()) return &it->second;
    auto it = base_.runs.find(key);
    return it != base_.runs.end() ? &it->second : nullptr;
}

float Font::kerning(std::uint32_t a, std::uint32_t b) const {
    auto ia = base_.cmap.find(a), ib = base_.cmap.find(b);
    if (ia == base_.cmap.end() || ib == base_.cmap.end()) return 0.0f;
    // Pairs come from the base face only. When the language face has either character, its glyph
    // is the one looked up, and the base pair does not apply to it.
    if (hasLanguage_ && (language_.cmap.count(a) || language_.cmap.count(b))) return 0.0f;
    auto it = base_.kerning.find((static_cast<std::uint64_t>(ia->second) << 32) | ib->second);
    return it != base_.kerning.end() ? it->second : 0.0f;
}

float Font::width(std::string_view text) const {
    float w = 0.0f;
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = nextCodepoint(text, i);
        // prev starts at 0, so the first character gets no kerning.
        if (const Glyph* g = glyph(cp)) w += g->advance + (prev ? kerning(prev, cp) : 0.0f);
        prev = cp;
    }
    return w;
}

std::uint32_t Font::nextCodepoint(std::string_view s, std::size_t& i) { return nextUtf8(s, i); }

}  // namespace sd::render
