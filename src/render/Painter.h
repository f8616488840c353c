// Immediate-mode 2D drawing in reference-frame units (origin top left, y down), batched into
// one vertex stream and drawn with one GLES 3.0 shader: flat-coloured triangles and
// distance-field text share it. Shapes are tessellated on the CPU; edges are smoothed by the
// multisampled target the renderer draws into.
//
// State: a transform (uniform scale about a point, then an offset) and a tint, pushed and
// popped around subtrees (a pressed button shrinks with its children), and a clip rect.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Widget.h"
#include "render/Font.h"
#include "render/TextLayout.h"

namespace sd {
class Language;
}

namespace sd::render {

class ProgramStore;

struct PainterVertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
    float mode;       // 0 flat colour, 1 distance-field text
    float threshold;  // text: the distance value of the edge
};

struct TextStyle {
    float size = 48.0f;
    Color color{};
    TextAlign align = TextAlign::Center;
    float outline = 0.0f;  // em
    Color outlineColor{0.05f, 0.05f, 0.08f, 1.0f};
    bool wrap = true;
    bool shrinkToFit = true;
};

class Painter {
public:
    Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    // GL resources; needs a current context. The font must outlive the painter.
    void init(const Font* font, ProgramStore* programs = nullptr);
    // The font's atlas again, after it changed (a language's glyphs came or went).
    void uploadAtlas();
    // Starts a frame that maps `area` (reference units: the screen, which may reach past
    // the frame) onto the whole framebuffer of this many pixels.
    void begin(int framebufferWidth, int framebufferHeight, Rect area);
    // What the frame covers, reference units.
    const Rect& area() const { return area_; }
    float pixelsPerUnit() const { return fbW_ / area_.w; }
    void flush();

    // ---- state
    struct State {
        float scale = 1.0f;
        Vec2 offset{};
        Color tint{};
        float desaturate = 0.0f;
    };
    void push();
    void pop();
    // Scales everything drawn next by s about the point c (reference units).
    void scaleAbout(Vec2 c, float s);
    void multiplyTint(Color c);
    // Moves colours toward grey by t (0..1), for disabled controls.
    void desaturate(float t) { state_.desaturate = std::max(state_.desaturate, t); }
    void pushClip(Rect r);
    void popClip();
    float scale() const { return state_.scale; }

    // ---- shapes
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc);
    void rect(Rect r, Color color);
    // Corner colours: top left, top right, bottom right, bottom left.
    void rectGradient(Rect r, Color tl, Color tr, Color br, Color bl);
    void horizontalGradient(Rect r, const Color* stops, int count);
    void roundRect(Rect r, float radius, Color color);
    void roundRectOutline(Rect r, float radius, float thickness, Color color);
    void ellipse(Vec2 c, float rx, float ry, Color color);
    void circle(Vec2 c, float r, Color color) { ellipse(c, r, r, color); }
    void ring(Vec2 c, float r0, float r1, Color color) { arc(c, r0, r1, 0.0f, 6.2831853f, color); }
    // Angles in radians, 0 at +x, increasing clockwise on screen (y down).
    void arc(Vec2 c, float r0, float r1, float a0, float a1, Color color);
    void pie(Vec2 c, float r, float a0, float a1, Color color);
    // A polygon that is star-shaped about its first point's centroid: fanned from the centroid.
    void polygon(const std::vector<Vec2>& points, Color color);
    void polyline(const std::vector<Vec2>& points, float thickness, Color color, bool closed = false);
    void line(Vec2 a, Vec2 b, float thickness, Color color) { polyline({a, b}, thickness, color); }

    // ---- text
    // The language texts are translated into, for the frame; none: as written.
    void setLanguage(Language* language) { language_ = language; }
    bool rightToLeft() const;
    // An English text as the player reads it; valid until the next call.
    std::string_view translated(std::string_view english, std::string_view context = {});
    // A number written the language's way (its digits), or as in English.
    std::string number(long long n) const;
    // Lays out and draws text inside a rect (wrapping on spaces, centred vertically).
    void text(std::string_view s, Rect box, const TextStyle& style);
    // One line with its baseline-centre at p.
    void textLine(std::string_view s, Vec2 centre, const TextStyle& style);
    float textWidth(std::string_view s, float size) const;
    const Font* font() const { return font_; }

    // For tests: the vertices queued since the last flush.
    const std::vector<PainterVertex>& pending() const { return vertices_; }

private:
    Vec2 apply(Vec2 p) const { return {p.x * state_.scale + state_.offset.x, p.y * state_.scale + state_.offset.y}; }
    void vertex(Vec2 p, Color c, float u = 0, float v = 0, float mode = 0, float threshold = 0);
    void glyphs(const TextLine& line, float x, float baseline, float size, Color color, float threshold);
    void drawLine(const TextLine& line, float x, float baseline, float size, const TextStyle& style);
    void applyClip();

    const Font* font_ = nullptr;
    Language* language_ = nullptr;
    std::string translated_;
    std::uint64_t uploadedAtlas_ = 0;
    std::vector<PainterVertex> vertices_;
    State state_;
    std::vector<State> stack_;
    std::vector<Rect> clips_;  // framebuffer pixels
    int fbW_ = 1, fbH_ = 1;
    Rect area_{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, atlas_ = 0;
    int uScale_ = -1, uOffset_ = -1;
};

Color withAlpha(Color c, float a);
Color mix(Color a, Color b, float t);
Color shade(Color c, float factor);  // < 1 darker, > 1 lighter

}  // namespace sd::render
