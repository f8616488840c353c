/*
 * Turns 2D shapes and text into coloured triangles, collected in one vertex list and drawn in
 * batches by a single shader program. Each frame starts with begin, which clears the list, the
 * transform and tint state and the clips. Shapes and glyphs then pass through vertex, which
 * applies the current state on the CPU, so one batch can mix transforms and tints and still paint
 * in call order. flush uploads and draws the list. A clip applies to a whole batch, so changing it
 * flushes first. init must have built the program before then, or flush discards what was queued.
 */
#include "render/Painter.h"

#include "engine/Language.h"

#include <algorithm>
#include <cmath>

#include "render/Gl.h"
#include "render/GlUtil.h"

namespace sd::render {

namespace {
constexpr float kTwoPi = 6.2831853f;

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParams;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPos * uScale + uOffset, 0.0, 1.0);
}
)";

// Both kinds of vertex share this program, so text and shapes need no switch between them. With
// vParams.x below 0.5 the colour is used as it is; otherwise the atlas holds a distance, and
// vParams.y is the distance at which the glyph's edge lies. fwidth makes the soft edge follow the
// size on screen, and the floor of 0.004 keeps the two smoothstep limits apart where the distance
// is flat.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
out vec4 fragColor;
void main() {
    if (vParams.x < 0.5) {
        fragColor = vColor;
        return;
    }
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float a = smoothstep(vParams.y - w, vParams.y + w, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Clamping comes before the conversion, so a channel that a tint pushed outside 0..1 saturates
// instead of wrapping. 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// The count grows with the square root of the radius, which keeps the gap between chord and curve
// about even at different sizes. A full turn at 50 pixels gives 7.07 * 2.2 * 2 = 31.1, so 32
// segments; a quarter turn gives 8. Even a tiny sweep gets 6.
int segmentsFor(float radiusPixels, float sweep) {
    int n = static_cast<int>(std::ceil(std::sqrt(std::max(radiusPixels, 1.0f)) * 2.2f * sweep / kTwoPi * 2.0f));
    return std::clamp(n, 6, 96);
}
}  // namespace

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// Up to 1 the factor darkens by multiplying; above 1 it blends toward white, reached at 2. A
// channel of 0.4 with f = 1.5 becomes 0.7. Alpha is kept.
Color shade(Color c, float f) {
    if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(f - 1.0f, 1.0f);
    return {lerp(c.r, 1.0f, t), lerp(c.g, 1.0f, t), lerp(c.b, 1.0f, t), c.a};
}

Painter::~Painter() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (program_) glDeleteProgram(program_);
}

// Needs a current GL context. The font is kept by pointer and must outlive its use here; with a
// null font the shapes still draw and the text calls draw nothing.
void Painter::init(const Font* font, ProgramStore* programs) {
    font_ = font;
    program_ = buildProgram(kVertexShader, kFragmentShader, nullptr, programs);
    uScale_ = glGetUniformLocation(program_, "uScale");
    uOffset_ = glGetUniformLocation(program_, "uOffset");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, since each pointer records
    // the buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(PainterVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PainterVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PainterVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PainterVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PainterVertex, mode)));
    glBindVertexArray(0);

    uploadAtlas();
}

void Painter::uploadAtlas() {
    if (!font_ || font_->atlas().empty()) return;
    if (!atlas_) glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are tightly packed single bytes. With GL's default alignment of 4, a width of 510
    // would be read as 512 bytes a row and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->atlasWidth(), font_->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_->atlas().data());
    // There are no mipmaps, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadedAtlas_ = font_->atlasVersion();
}

// The area is the rectangle, in drawing units, that fills the whole framebuffer. An empty one
// falls back to the reference size, because flush and applyClip divide by its width and height.
// Vertices not yet flushed are dropped, and unmatched push or pushClip calls do not carry over.
void Painter::begin(int fbW, int fbH, Rect area) {
    fbW_ = std::max(fbW, 1);
    fbH_ = std::max(fbH, 1);
    area_ = area;
    if (area_.w <= 0.0f || area_.h <= 0.0f) area_ = {0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    vertices_.clear();
    state_ = {};
    stack_.clear();
    clips_.clear();
}

void Painter::flush() {
    if (vertices_.empty() || !program_) {
        vertices_.clear();
        return;
    }
    glViewport(0, 0, fbW_, fbH_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own source factor of one so that the target's coverage adds up properly.
    // Half-transparent paint over an opaque pixel leaves 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA it
    // would leave 0.75 and make the target partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    applyClip();
    glUseProgram(program_);
    // Maps the area to clip space, with y turned over because drawing units grow downward. For an
    // area starting at 0 and 100 wide, x = 25 becomes 25 * 0.02 - 1 = -0.5.
    glUniform2f(uScale_, 2.0f / area_.w, -2.0f / area_.h);
    glUniform2f(uOffset_, -1.0f - 2.0f * area_.x / area_.w, 1.0f + 2.0f * area_.y / area_.h);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(PainterVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Keeps the clip from cutting drawing done outside the painter. The clip stack is untouched,
    // so the next flush sets the scissor again.
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
}

void Painter::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& c = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    const float kx = fbW_ / area_.w, ky = fbH_ / area_.h;
    // Edges round outward so that partly covered pixels stay visible. The scissor counts from the
    // bottom: in a framebuffer 200 high showing an area 100 high, a clip at y = 10, 20 high, spans
    // rows 20 to 60 from the top, so it starts at 200 - 60 = 140.
    const int x0 = static_cast<int>(std::floor((c.x - area_.x) * kx));
    const int x1 = static_cast<int>(std::ceil((c.x + c.w - area_.x) * kx));
    const int yTop = static_cast<int>(std::floor((c.y - area_.y) * ky));
    const int yBottom = static_cast<int>(std::ceil((c.y + c.h - area_.y) * ky));
    glScissor(x0, fbH_ - yBottom, std::max(0, x1 - x0), std::max(0, yBottom - yTop));
}

// Saves the transform, tint and desaturation together. Clips have their own stack and are not
// restored by pop, so pushClip needs its own popClip.
void Painter::push() { stack_.push_back(state_); }
void Painter::pop() {
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
}

void Painter::scaleAbout(Vec2 c, float s) {
    // new(p) = old(c + (p - c) * s)
    Vec2 oc = apply(c);
    // The image of c was taken with the old scale; the new offset puts c back on that spot. From
    // scale 1 and offset 0, c.x = 100 with s = 2 gives offset -100, so 100 stays at 100 and 110
    // moves to 120.
    state_.scale *= s;
    state_.offset = {oc.x - c.x * state_.scale, oc.y - c.y * state_.scale};
}

void Painter::multiplyTint(Color c) {
    state_.tint = {state_.tint.r * c.r, state_.tint.g * c.g, state_.tint.b * c.b, state_.tint.a * c.a};
}

void Painter::pushClip(Rect r) {
    // Triangles already queued belong to the previous clip and must be drawn before it changes.
    flush();
    // The clip is stored after the current transform, so later scaling does not move it. It is cut
    // to its parent: 80..150 inside 0..100 leaves 80..100, and rectangles that do not meet leave
    // zero size, which draws nothing.
    Vec2 a = apply({r.x, r.y});
    Rect t{a.x, a.y, r.w * state_.scale, r.h * state_.scale};
    if (!clips_.empty()) {
        const Rect& p = clips_.back();
        float x0 = std::max(p.x, t.x), y0 = std::max(p.y, t.y);
        float x1 = std::min(p.x + p.w, t.x + t.w), y1 = std::min(p.y + p.h, t.y + t.h);
        t = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(t);
}

void Painter::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
}

void Painter::vertex(Vec2 p, Color c, float u, float v, float mode, float threshold) {
    Vec2 q = apply(p);
    const Color& t = state_.tint;
    // Desaturation comes before the tint, so a tint still colours a fully grey picture.
    if (state_.desaturate > 0.0f) {
        float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
        c = mix(c, {grey, grey, grey, c.a}, state_.desaturate);
    }
    vertices_.push_back({q.x, q.y, u, v, toByte(c.r * t.r), toByte(c.g * t.g), toByte(c.b * t.b),
                         toByte(c.a * t.a), mode, threshold});
}

void Painter::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) { triangle(a, b, c, color, color, color); }

void Painter::triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
    vertex(a, ca);
    vertex(b, cb);
    vertex(c, cc);
}

void Painter::rect(Rect r, Color color) { rectGradient(r, color, color, color, color); }

void Painter::rectGradient(Rect r, Color tl, Color tr, Color br, Color bl) {
    Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    triangle(a, b, c, tl, tr, br);
    triangle(a, c, d, tl, br, bl);
}

void Painter::horizontalGradient(Rect r, const Color* stops, int count) {
    if (count < 2) {
        if (count == 1) rect(r, stops[0]);
        return;
    }
    for (int i = 0; i + 1 < count; ++i) {
        // Stops are evenly spaced: three over a width of 300 make strips 0..150 and 150..300,
        // which share the middle colour at their seam.
        float x0 = r.x + r.w * i / (count - 1), x1 = r.x + r.w * (i + 1) / (count - 1);
        rectGradient({x0, r.y, x1 - x0, r.h}, stops[i], stops[i + 1], stops[i + 1], stops[i]);
    }
}

namespace {
// The outline of a rounded rect, clockwise from the top-left corner's start.
std::vector<Vec2> roundRectPath(Rect r, float radius, float pixelScale) {
    // At most half the shorter side: a 100 by 20 rectangle asked for radius 50 gets 10 and becomes
    // a pill.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    std::vector<Vec2> pts;
    if (radius <= 0.5f) {
        pts = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        return pts;
    }
    int n = std::max(3, segmentsFor(radius * pixelScale, kTwoPi / 4));
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    // A pill's corners meet: a point given twice would make a segment of no length, whose
    // outline joint spikes.
    auto add = [&pts](Vec2 p) {
        if (pts.empty() || std::fabs(p.x - pts.back().x) + std::fabs(p.y - pts.back().y) > 1e-3f) pts.push_back(p);
    };
    for (int corner = 0; corner < 4; ++corner) {
        // Angle 0 points right and y grows downward, so corner 0 runs from the top of the
        // top-right corner to its right side, and the others follow clockwise.
        float start = -kTwoPi / 4 + corner * kTwoPi / 4;
        for (int i = 0; i <= n; ++i) {
            float a = start + (kTwoPi / 4) * i / n;
            add({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    if (pts.size() > 1 && std::fabs(pts.front().x - pts.back().x) + std::fabs(pts.front().y - pts.back().y) <= 1e-3f)
        pts.pop_back();
    return pts;
}
}  // namespace

void Painter::roundRect(Rect r, float radius, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    if (radius <= 0.5f) {
        rect(r, color);
        return;
    }
    polygon(roundRectPath(r, radius, state_.scale * pixelsPerUnit()), color);
}

void Painter::roundRectOutline(Rect r, float radius, float thickness, Color color) {
    if (r.w <= 0 || r.h <= 0 || thickness <= 0) return;
    float h = thickness * 0.5f;
    // The path is inset by half the thickness so the stroke stays inside r. With thickness 4 it
    // runs 2 units in and covers 0..4 from the edge; the radius shrinks equally to keep the outer
    // curve.
    Rect mid{r.x + h, r.y + h, r.w - thickness, r.h - thickness};
    polyline(roundRectPath(mid, std::max(0.0f, radius - h), state_.scale * pixelsPerUnit()), thickness,
             color, true);
}

void Painter::ellipse(Vec2 c, float rx, float ry, Color color) {
    int n = segmentsFor(std::max(rx, ry) * state_.scale * pixelsPerUnit(), kTwoPi);
    Vec2 prev{c.x + rx, c.y};
    for (int i = 1; i <= n; ++i) {
        float a = kTwoPi * i / n;
        Vec2 p{c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
        triangle(c, prev, p, color);
        prev = p;
    }
}

void Painter::arc(Vec2 c, float r0, float r1, float a0, float a1, Color color) {
    // Ordering the angles keeps the sweep positive, as segmentsFor needs; a negative one would
    // always give the minimum of 6.
    if (a1 < a0) std::swap(a0, a1);
    int n = segmentsFor(r1 * state_.scale * pixelsPerUnit(), a1 - a0);
    for (int i = 0; i < n; ++i) {
        float t0 = a0 + (a1 - a0) * i / n, t1 = a0 + (a1 - a0) * (i + 1) / n;
        Vec2 i0{c.x + r0 * std::cos(t0), c.y + r0 * std::sin(t0)};
        Vec2 i1{c.x + r0 * std::cos(t1), c.y + r0 * std::sin(t1)};
        Vec2 o0{c.x + r1 * std::cos(t0), c.y + r1 * std::sin(t0)};
        Vec2 o1{c.x + r1 * std::cos(t1), c.y + r1 * std::sin(t1)};
        triangle(i0, o0, o1, color);
        triangle(i0, o1, i1, color);
    }
}

void Painter::pie(Vec2 c, float r, float a0, float a1, Color color) {
    if (a1 < a0) std::swap(a0, a1);
    int n = segmentsFor(r * state_.scale * pixelsPerUnit(), a1 - a0);
    Vec2 prev{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    for (int i = 1; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / n;
        Vec2 p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        triangle(c, prev, p, color);
        prev = p;
    }
}

// Draws a fan around the average of the points, so the outline must be convex, or at least have
// each edge in plain view of that average. The last point joins the first by itself and should not
// repeat it.
void Painter::polygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    Vec2 c{};
    for (const Vec2& p : points) {
        c.x += p.x;
        c.y += p.y;
    }
    c.x /= static_cast<float>(points.size());
    c.y /= static_cast<float>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) triangle(c, points[i], points[(i + 1) % points.size()], color);
}

void Painter::polyline(const std::vector<Vec2>& points, float thickness, Color color, bool closed) {
    std::size_t n = points.size();
    if (n < 2) return;
    float h = thickness * 0.5f;
    // Neighbouring segments use the same offset at their shared point, so their quads meet without
    // a gap on the outer side of a bend.
    auto normalAt = [&](std::size_t i) {
        // Mitred normal at point i, limited so sharp corners do not spike.
        auto seg = [&](std::size_t a, std::size_t b) {
            float dx = points[b].x - points[a].x, dy = points[b].y - points[a].y;
            float l = std::sqrt(dx * dx + dy * dy);
            return l > 1e-6f ? Vec2{-dy / l, dx / l} : Vec2{0, 0};
        };
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vec2 a = hasPrev ? seg((i + n - 1) % n, i) : Vec2{};
        Vec2 b = hasNext ? seg(i, (i + 1) % n) : Vec2{};
        if (!hasPrev) return Vec2{b.x * h, b.y * h};
        if (!hasNext) return Vec2{a.x * h, a.y * h};
        Vec2 m{a.x + b.x, a.y + b.y};
        float ml = std::sqrt(m.x * m.x + m.y * m.y);
        // The line doubles back on itself here: the two normals cancel and give no direction, so
        // the previous segment's is used.
        if (ml < 1e-6f) return Vec2{a.x * h, a.y * h};
        m = {m.x / ml, m.y / ml};
        // The offset is lengthened to keep the stroke's width through a bend: at a right angle the
        // cosine is 0.707 and the offset 1.41 h. The floor of 0.35 caps it at about 2.86 h.
        float cosHalf = std::max(0.35f, m.x * a.x + m.y * a.y);
        return Vec2{m.x * h / cosHalf, m.y * h / cosHalf};
    };
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        std::size_t j = (i + 1) % n;
        Vec2 ni = normalAt(i), nj = normalAt(j);
        Vec2 a{points[i].x + ni.x, points[i].y + ni.y}, b{points[i].x - ni.x, points[i].y - ni.y};
        Vec2 c{points[j].x - nj.x, points[j].y - nj.y}, d{points[j].x + nj.x, points[j].y + nj.y};
        triangle(a, b, c, color);
        triangle(a, c, d, color);
    }
}

// ---- text

bool Painter::rightToLeft() const { return language_ && language_->rightToLeft(); }

// A translation is returned as a view of one shared buffer, which the next translation overwrites:
// use or copy the result before calling this again.
std::string_view Painter::translated(std::string_view english, std::string_view context) {
    if (!language_ || language_->isEnglish()) return english;
    language_->translate(english, context, translated_);
    return translated_;
}

std::string Painter::number(long long n) const { return language_ ? language_->number(n) : std::to_string(n); }

// Uses the same layout settings as textLine, so a string is measured as that call sets it.
float Painter::textWidth(std::string_view s, float size) const {
    if (!font_) return 0.0f;
    TextSetting one;
    one.size = size;
    one.wrap = false;
    one.shrinkToFit = false;
    one.rightToLeft = rightToLeft();
    return setText(*font_, s, 0.0f, 0.0f, one).width;
}

void Painter::glyphs(const TextLine& line, float x, float baseline, float size, Color color, float threshold) {
    for (const PlacedGlyph& pg : line.glyphs) {
        const Glyph* g = pg.glyph;
        if (!g || !g->visible) continue;
        const float gx = x + pg.x * size, gy = baseline + pg.y * size;
        Vec2 a{gx + g->x0 * size, gy + g->y0 * size};
        Vec2 b{gx + g->x1 * size, gy + g->y0 * size};
        Vec2 c{gx + g->x1 * size, gy + g->y1 * size};
        Vec2 d{gx + g->x0 * size, gy + g->y1 * size};
        vertex(a, color, g->u0, g->v0, 1, threshold);
        vertex(b, color, g->u1, g->v0, 1, threshold);
        vertex(c, color, g->u1, g->v1, 1, threshold);
        vertex(a, color, g->u0, g->v0, 1, threshold);
        vertex(c, color, g->u1, g->v1, 1, threshold);
        vertex(d, color, g->u0, g->v1, 1, threshold);
    }
}

void Painter::drawLine(const TextLine& line, float x, float baseline, float size, const TextStyle& style) {
    const float edge = Font::kOnEdge / 255.0f;
    if (style.outline > 0.0f) {
        // The outline is the same glyphs with a lower distance threshold, which makes them grow
        // outward. The floor of 0.03 keeps the threshold above zero, where the whole glyph quad
        // would fill. The line's outline goes down before its fill, so no letter's outline covers
        // its neighbour's face.
        const float t = std::max(0.03f, edge - style.outline * font_->distancePerEm());
        glyphs(line, x, baseline, size, style.outlineColor, t);
    }
    glyphs(line, x, baseline, size, style.color, edge);
}

// centre.y is the baseline, not the middle of the letters, and centre.x is the left edge, middle
// or right edge according to the alignment.
void Painter::textLine(std::string_view s, Vec2 centre, const TextStyle& style) {
    if (!font_ || s.empty()) return;
    TextSetting one;
    one.size = style.size;
    one.wrap = false;
    one.shrinkToFit = false;
    one.rightToLeft = rightToLeft();
    const SetText set = setText(*font_, s, 0.0f, 0.0f, one);
    for (const TextLine& line : set.lines) {
        const float w = line.width * style.size;
        const float x = style.align == TextAlign::Left ? centre.x : style.align == TextAlign::Right ? centre.x - w : centre.x - w * 0.5f;
        drawLine(line, x, centre.y, style.size, style);
    }
}

void Painter::text(std::string_view s, Rect box, const TextStyle& style) {
    if (!font_ || s.empty()) return;
    TextSetting setting;
    setting.size = style.size;
    setting.wrap = style.wrap;
    setting.shrinkToFit = style.shrinkToFit;
    setting.rightToLeft = rightToLeft();
    const SetText set = setText(*font_, s, box.w, box.h, setting);
    // Shrinking to fit may have reduced the size, so the measures below use the size from the
    // layout, not the one in the style.
    const float size = set.size;
    const float lineH = font_->lineHeight() * size;
    // The block is centred vertically; one taller than its box sticks out equally above and below.
    const float top = box.y + (box.h - set.height) * 0.5f;
    for (std::size_t i = 0; i < set.lines.size(); ++i) {
        const float w = set.lines[i].width * size;
        const float x = style.align == TextAlign::Left ? box.x : style.align == TextAlign::Right ? box.x + box.w - w : box.x + (box.w - w) * 0.5f;
        const float baseline = top + lineH * static_cast<float>(i) + (lineH - (font_->ascent() + font_->descent()) * size) * 0.5f +
                               font_->ascent() * size;
        drawLine(set.lines[i], x, baseline, size, style);
    }
}

}  // namespace sd::render
