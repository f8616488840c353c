// Baking glyph sections (render/Font.h) from TrueType and OpenType fonts with
// stb_truetype: what the build's language-pack tool does once, so the game never
// rasterises a glyph at start-up. Several fonts may serve one section, each code point
// drawn from the first that has it; runs a shaper placed are kept as it placed them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sd::render {

struct FontFile {
    std::string path;
    int index = 0;       // the face within a collection
    float scale = 1.0f;  // drawn this much larger than its own height would make it
    std::vector<unsigned char> data;
};

// A glyph of a shaped run: the font's glyph, placed from the run's start in font units
// (y up, as shapers give it).
struct RunGlyph {
    int glyph = 0;
    float x = 0, y = 0;
};

class GlyphBake {
public:
    GlyphBake();
    ~GlyphBake();
    GlyphBake(const GlyphBake&) = delete;
    GlyphBake& operator=(const GlyphBake&) = delete;

    // False (and `why`) when the data is not a font. The first font added sets the
    // section's ascent and descent.
    bool addFont(FontFile file, std::string& why);
    const FontFile& font(int i) const;
    // The first font with a glyph for the code point; -1 when none has one.
    int fontFor(std::uint32_t codepoint) const;
    // The font's units in ems of the game (the size a text is drawn at).
    float emsPerUnit(int font) const;

    // The code point, drawn from the first font that has it; false when none does.
    bool map(std::uint32_t codepoint);
    // A run as a shaper placed it in `font`, advancing the pen by `advance` font units.
    void addRun(std::string text, int font, const std::vector<RunGlyph>& glyphs, float advance);
    // Kerning for every ordered pair of these mapped code points of one font.
    void kernAmong(const std::vector<std::uint32_t>& codepoints);

    // Bakes every glyph asked for and packs them: the section's bytes.
    std::vector<std::uint8_t> build(float bakePixels) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Loaded;
    std::uint32_t glyph(int font, int glyphIndex);

    std::vector<std::unique_ptr<Loaded>> fonts_;
    std::vector<std::pair<int, int>> glyphs_;            // (font, glyph index) of each section glyph
    std::map<std::pair<int, int>, std::uint32_t> seen_;  // and back
    std::map<std::uint32_t, std::uint32_t> cmap_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, float> kerning_;  // section glyphs, font units
    struct Run {
        int font;
        std::vector<std::pair<std::uint32_t, RunGlyph>> glyphs;
        float advance;
    };
    std::map<std::string, Run> runs_;
};

}  // namespace sd::render
