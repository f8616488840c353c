// The game's glyphs: signed-distance atlases baked when the game is built (tools/langpack),
// so text stays sharp at any size, can carry an outline, and costs nothing to rasterise at
// start-up. The base glyphs (printable ASCII from DejaVu Sans Bold, and what every
// language's own name needs for the chooser) are built into the game; a language's pack
// adds the glyphs its texts need, and the font draws from both, the pack's first.
//
// Scripts that join or reorder (Arabic, Devanagari) are shaped when the pack is built:
// each run of such letters in the pack's texts is stored as the glyphs HarfBuzz placed for
// it, found again by its text. Everything else is drawn a code point at a time.
//
// Distances are stored as bytes: kOnEdge at the glyph's edge, falling by kOnEdge over
// kPaddingEm of an em outward, the same in every pack.
//
// A glyph section ("GLYF", engine/LanguagePack.h):
//   f32 bakePixels, ascent, descent, lineGap   (ems: the size a text is drawn at)
//   u16 atlasWidth, atlasHeight, atlas bytes row-filtered (each the difference to the byte
//       above it, mod 256: the smooth field becomes small numbers that compress well)
//   u32 n, n x {u16 x, y, w, h (atlas pixels; w 0: nothing drawn), f32 x0, y0, x1, y1, advance}
//   u32 n, n x {u32 codepoint, u32 glyph}
//   u32 n, n x {u32 left glyph, u32 right glyph, f32 ems}
//   u32 n, n x {u16 length, text, u16 glyphs, glyphs x {u32 glyph, f32 x, f32 y}, f32 advance}
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/LanguagePack.h"

namespace sd::render {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down, em
    float advance = 0;                     // em
    bool visible = false;
};

// A glyph of a shaped run, placed from the run's start (em, y down).
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    float x = 0, y = 0;
};

struct ShapedRun {
    std::vector<PlacedGlyph> glyphs;
    float advance = 0;
};

class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&&) = default;
    Font& operator=(Font&&) = default;

    static constexpr int kOnEdge = 128;
    static constexpr float kPaddingEm = 0.1875f;

    // The base glyphs; false, and nothing loaded, when the section is inconsistent (a
    // glyph whose rectangle leaves the atlas, a reference to a glyph there is not).
    bool load(Bytes section);
    // A language's glyphs over the base ones (replacing any before); an empty section
    // takes them away. False, and the base alone, when it is inconsistent.
    bool addLanguage(Bytes section);

    const Glyph* glyph(std::uint32_t codepoint) const;
    // True when the font has the code point itself rather than '?' for it.
    bool has(std::uint32_t codepoint) const;
    const ShapedRun* shaped(std::string_view run) const;
    float kerning(std::uint32_t a, std::uint32_t b) const;  // em, by code point
    // The base font's, whatever language's glyphs join it.
    float ascent() const { return ascent_; }                // em, above the baseline
    float descent() const { return descent_; }              // em, below (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    // The em width of one line of plain left-to-right text.
    float width(std::string_view text) const;
    // The distance-field width of one em in atlas bytes per em (for outline thresholds).
    float distancePerEm() const { return kOnEdge / kPaddingEm / 255.0f; }

    // Both atlases stacked, the base one on top.
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    // Changes whenever the atlas does: what the renderer uploads again.
    std::uint64_t atlasVersion() const { return atlasVersion_; }

    // Decodes one UTF-8 code point at `i`, advancing it; a bad byte reads as '?'.
    static std::uint32_t nextCodepoint(std::string_view s, std::size_t& i);
    // Letters whose shapes depend on their neighbours (Arabic joining, Devanagari
    // conjuncts): a run of them is drawn as shaped when the pack was built. Digits are
    // not among them: numbers are written at run time.
    static bool needsShaping(std::uint32_t cp) {
        const bool arabic = (cp >= 0x0600 && cp <= 0x06ff && !(cp >= 0x0660 && cp <= 0x066c) &&
                             !(cp >= 0x06f0 && cp <= 0x06f9)) ||
                            (cp >= 0x0750 && cp <= 0x077f) || (cp >= 0x08a0 && cp <= 0x08ff) ||
                            (cp >= 0xfb50 && cp <= 0xfdff) || (cp >= 0xfe70 && cp <= 0xfeff);
        const bool devanagari = (cp >= 0x0900 && cp <= 0x097f && !(cp >= 0x0966 && cp <= 0x096f)) ||
                                (cp >= 0xa8e0 && cp <= 0xa8ff);
        const bool joiner = cp == 0x200c || cp == 0x200d;
        return arabic || devanagari || joiner;
    }
    // In order: run(text) for each run of such letters, each(cp) for every other code point.
    template <typename Run, typename Each>
    static void forEachPiece(std::string_view text, Run run, Each each) {
        std::size_t runStart = 0, runEnd = 0;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t at = i;
            const std::uint32_t cp = nextCodepoint(text, i);
            if (needsShaping(cp)) {
                if (runEnd != at) runStart = at;
                runEnd = i;
                continue;
            }
            if (runEnd > runStart) run(text.substr(runStart, runEnd - runStart));
            runStart = runEnd = 0;
            each(cp);
        }
        if (runEnd > runStart) run(text.substr(runStart, runEnd - runStart));
    }
    static bool rightToLeft(std::uint32_t cp) {
        return (cp >= 0x0590 && cp <= 0x08ff && !(cp >= 0x0660 && cp <= 0x066c) && !(cp >= 0x06f0 && cp <= 0x06f9)) ||
               (cp >= 0xfb1d && cp <= 0xfdff) || (cp >= 0xfe70 && cp <= 0xfeff);
    }

private:
    struct Face {
        float ascent = 0, descent = 0, lineGap = 0;
        int atlasWidth = 0, atlasHeight = 0;
        std::vector<std::uint8_t> atlas;
        std::vector<Glyph> glyphs;  // u and v in atlas pixels until stacked
        std::unordered_map<std::uint32_t, std::uint32_t> cmap;
        std::unordered_map<std::uint64_t, float> kerning;  // by glyph pair
        // Their glyphs point into `glyphs`, which a move keeps.
        std::unordered_map<std::string, ShapedRun> runs;
    };
    static bool parse(Bytes section, Face& face);
    void stack();
    const Glyph* own(std::uint32_t codepoint) const;

    Face base_, language_;
    bool hasLanguage_ = false;
    float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<std::uint8_t> atlas_;
    std::uint64_t atlasVersion_ = 0;
};

// The base glyph section, built into the game (a generated source).
Bytes baseGlyphs();

}  // namespace sd::render
