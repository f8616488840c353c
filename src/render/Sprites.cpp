/*
 * Draws the interface's pictures from plain shapes: each is found by a text id and painted into a
 * given rect through a Painter. Ids that start with "portrait:" carry their look in the text and
 * are parsed, while the rest are looked up in a table of drawing functions built on first use.
 * Most drawers place their shapes in fractions of a square centred in the rect, and banners,
 * panels and the ad overlay use the whole rect. Later shapes cover earlier ones, so the order of
 * calls inside a drawer is part of the picture. The places of words come from one function that
 * the banner, badge and ad drawers also use, so its geometry and theirs must change together.
 * Bursts and circling stars are drawn directly, without an id.
 */
#include "render/Sprites.h"

#include "render/SpriteCaptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "render/MeterArt.h"
#include "render/Painter.h"

namespace sd::render {

namespace {

const Color kGold = Color::rgb(0xf6c945);
const Color kGoldDark = Color::rgb(0xb07d12);
const Color kGoldLight = Color::rgb(0xffe58a);
const Color kInk = Color::rgb(0x1d1a26);
const Color kWhite{1, 1, 1, 1};

// A square frame centred in the rect: u, v in 0..1 over the square.
struct Box {
    Rect r;
    float s;
    float x0, y0;
    // The shorter side sets the scale and the spare length is split evenly. A 200 x 100 rect at
    // the origin gives s = 100, x0 = 50 and y0 = 0, so at(0.5, 0.5) is (100, 50), the rect's own
    // centre.
    explicit Box(Rect rect) : r(rect), s(std::min(rect.w, rect.h)) {
        x0 = rect.x + (rect.w - s) * 0.5f;
        y0 = rect.y + (rect.h - s) * 0.5f;
    }
    // Nothing is clamped: fractions outside 0..1 land outside the square, so a shape that needs
    // cutting there needs a clip, as the shoulders of a portrait do.
    Vec2 at(float u, float v) const { return {x0 + u * s, y0 + v * s}; }
    float len(float f) const { return f * s; }
    Rect sub(float u, float v, float w, float h) const { return {x0 + u * s, y0 + v * s, w * s, h * s}; }
};

// Returns 2 * spikes points, alternating between the outer and inner radius and starting with an
// outer one. With y growing downward, the -kPi / 2 makes that first spike point straight up when
// rotation is 0. Five spikes give ten points, 36 degrees apart.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int spikes, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        float a = rotation - kPi / 2 + kPi * i / spikes;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// Half an ellipse above (top = true) or below its centre line, as a closed convex polygon.
std::vector<Vec2> halfEllipse(Vec2 c, float rx, float ry, bool top, int n = 24) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        // The angle runs from 0 to kPi, so the points go from the left end to the right end, n + 1
        // in all. The flat side is not listed: it is the closing edge from the last point back to
        // the first.
        float a = kPi * i / n;
        pts.push_back({c.x - rx * std::cos(a), c.y + (top ? -1.0f : 1.0f) * ry * std::sin(a)});
    }
    return pts;
}

void outlinedText(Painter& p, std::string_view s, Rect r, float size, Color fill, Color outline, float outlineEm = 0.09f,
                  bool wrap = true) {
    TextStyle st;
    st.wrap = wrap;
    st.size = size;
    st.color = fill;
    st.outline = outlineEm;
    st.outlineColor = outline;
    p.text(s, r, st);
}

// Takes exactly six hex digits in either case, with no leading sign; a wrong length or a bad digit
// gives the fallback whole, never a half-read colour. Six digits fill 24 bits, so v cannot
// overflow.
Color parseHex(std::string_view s, Color fallback) {
    if (s.size() != 6) return fallback;
    unsigned v = 0;
    for (char ch : s) {
        int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
        if (d < 0) return fallback;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return Color::rgb(v);
}

// ---- portraits

void portrait(Painter& p, Rect r, const PortraitLook& look) {
    // The features decide what is drawn outside the hair switch: the hair behind the head, the
    // beard and the brow colour. The switch itself goes by the style.
    const PortraitFeatures f = portraitFeatures(look);
    Box b(r);
    Rect frame = b.sub(0, 0, 1, 1);
    Color bg = mix(look.shirt, kWhite, 0.7f);
    p.roundRect(frame, b.len(0.14f), bg);
    p.circle(b.at(0.5f, 0.42f), b.len(0.42f), withAlpha(kWhite, 0.35f));
    // The shoulders are half ellipses centred at 1.02, below the frame, so their lower edge has to
    // be cut off here. The clip lasts until just before the outline is drawn.
    p.pushClip(frame);
    Color hairDark = shade(look.hair, 0.8f);
    Color skinShade = shade(look.skin, 0.86f);
    // Long hair falls behind the head to the shoulders.
    if (f.longHair) p.roundRect(b.sub(0.23f, 0.2f, 0.54f, 0.62f), b.len(0.2f), hairDark);
    // Shirt and shoulders.
    p.polygon(halfEllipse(b.at(0.5f, 1.02f), b.len(0.46f), b.len(0.3f), true), look.shirt);
    p.polygon(halfEllipse(b.at(0.5f, 1.02f), b.len(0.36f), b.len(0.22f), true), shade(look.shirt, 1.12f));
    // Neck with a collar.
    p.rect(b.sub(0.42f, 0.6f, 0.16f, 0.18f), skinShade);
    // A skin-coloured V below the neck, whose two lower edges are then traced in dark shirt colour
    // to read as a collar. The head is drawn later and covers the top of the neck: its chin
    // reaches 0.44 + 0.27 = 0.71, while the neck starts at 0.6.
    p.triangle(b.at(0.38f, 0.74f), b.at(0.62f, 0.74f), b.at(0.5f, 0.86f), skinShade);
    p.line(b.at(0.38f, 0.74f), b.at(0.5f, 0.86f), b.len(0.03f), shade(look.shirt, 0.7f));
    p.line(b.at(0.62f, 0.74f), b.at(0.5f, 0.86f), b.len(0.03f), shade(look.shirt, 0.7f));
    // Ears and head.
    p.circle(b.at(0.27f, 0.46f), b.len(0.05f), skinShade);
    p.circle(b.at(0.73f, 0.46f), b.len(0.05f), skinShade);
    p.ellipse(b.at(0.5f, 0.44f), b.len(0.235f), b.len(0.27f), look.skin);
    // Hair.
    switch (look.style) {
        case PortraitHair::Spiky: {
            p.polygon(halfEllipse(b.at(0.5f, 0.36f), b.len(0.25f), b.len(0.17f), true), look.hair);
            // Five spikes with their bases at 0.26, inside the dome, which reaches up to 0.36 -
            // 0.17 = 0.19, so no gap shows. The tips alternate between 0.08 and 0.12 and lean 0.02
            // to the right.
            for (int i = 0; i < 5; ++i) {
                float u = 0.28f + i * 0.11f;
                p.triangle(b.at(u - 0.06f, 0.26f), b.at(u + 0.06f, 0.26f), b.at(u + 0.02f, 0.08f + (i % 2) * 0.04f), look.hair);
            }
            p.rect(b.sub(0.25f, 0.33f, 0.5f, 0.03f), look.hair);
            break;
        }
        case PortraitHair::Long: {  // parted, down both sides of the face
            p.polygon(halfEllipse(b.at(0.5f, 0.37f), b.len(0.26f), b.len(0.22f), true), look.hair);
            // The side strands start at 0.33, above the cap's flat edge at 0.37, so the two join.
            // They lie over the face's edges, whereas the long hair drawn earlier is behind the
            // head.
            p.roundRect(b.sub(0.24f, 0.33f, 0.08f, 0.36f), b.len(0.04f), look.hair);
            p.roundRect(b.sub(0.68f, 0.33f, 0.08f, 0.36f), b.len(0.04f), look.hair);
            p.line(b.at(0.46f, 0.17f), b.at(0.42f, 0.3f), b.len(0.015f), hairDark);
            break;
        }
        case PortraitHair::Bald: {  // the scalp shines
            p.ellipse(b.at(0.5f, 0.28f), b.len(0.12f), b.len(0.05f), withAlpha(kWhite, 0.25f));
            break;
        }
        case PortraitHair::Short: {  // with a fringe
            p.polygon(halfEllipse(b.at(0.5f, 0.37f), b.len(0.25f), b.len(0.2f), true), look.hair);
            for (int i = 0; i < 4; ++i) {
                float u = 0.3f + i * 0.13f;
                p.triangle(b.at(u - 0.05f, 0.36f), b.at(u + 0.09f, 0.36f), b.at(u + 0.07f, 0.42f), look.hair);
            }
            break;
        }
    }
    if (f.beard) {  // round the jaw, the mouth showing through
        // As wide as the head (0.235) and reaching 0.52 + 0.2 = 0.72, just past the chin at 0.71,
        // so no skin shows below it. The skin ellipse that follows spans 0.53 to 0.63, which
        // leaves room for the mouth, drawn last and reaching 0.622.
        p.polygon(halfEllipse(b.at(0.5f, 0.52f), b.len(0.235f), b.len(0.2f), false), look.hair);
        p.ellipse(b.at(0.5f, 0.58f), b.len(0.09f), b.len(0.05f), look.skin);
    }
    // Brows, eyes, nose, cheeks, mouth.
    Color brow = f.hairOnTop ? hairDark : shade(look.hair, 0.7f);
    // A bald head still has a hair colour, and its brows use a darker shade of it (0.7) than the
    // other styles do (0.8). The brows come after the hair, so a fringe cannot hide them.
    p.line(b.at(0.36f, 0.385f), b.at(0.45f, 0.375f), b.len(0.025f), brow);
    p.line(b.at(0.55f, 0.375f), b.at(0.64f, 0.385f), b.len(0.025f), brow);
    for (float u : {0.405f, 0.595f}) {
        p.ellipse(b.at(u, 0.445f), b.len(0.048f), b.len(0.052f), kWhite);
        p.circle(b.at(u, 0.45f), b.len(0.03f), look.eyes);
        p.circle(b.at(u, 0.45f), b.len(0.015f), kInk);
        // The glint is shifted to the same side in both eyes rather than mirrored, as if from one
        // light.
        p.circle(b.at(u + 0.012f, 0.437f), b.len(0.009f), kWhite);
    }
    p.ellipse(b.at(0.5f, 0.525f), b.len(0.028f), b.len(0.022f), skinShade);
    p.circle(b.at(0.35f, 0.54f), b.len(0.04f), withAlpha(Color::rgb(0xff7070), 0.25f));
    p.circle(b.at(0.65f, 0.54f), b.len(0.04f), withAlpha(Color::rgb(0xff7070), 0.25f));
    // With y growing downward, angles from 0.2 to 0.8 kPi lie below the centre, so the arc curves
    // as a smile.
    p.arc(b.at(0.5f, 0.54f), b.len(0.06f), b.len(0.082f), 0.2f * kPi, 0.8f * kPi, Color::rgb(0x8a2a2a));
    p.popClip();
    p.roundRectOutline(frame, b.len(0.14f), b.len(0.035f), shade(look.shirt, 0.6f));
}

// ---- coins and banners

void coinBase(Painter& p, const Box& b) {
    // The shadow is the coin's own disc moved by 0.02 and 0.03, so it has to come first and only
    // its lower right rim stays visible.
    p.circle(b.at(0.52f, 0.53f), b.len(0.48f), withAlpha(kInk, 0.25f));
    p.circle(b.at(0.5f, 0.5f), b.len(0.48f), kGoldDark);
    p.circle(b.at(0.5f, 0.5f), b.len(0.43f), kGold);
    p.ring(b.at(0.5f, 0.5f), b.len(0.36f), b.len(0.385f), kGoldDark);
    p.arc(b.at(0.5f, 0.5f), b.len(0.3f), b.len(0.34f), 1.1f * kPi, 1.45f * kPi, withAlpha(kGoldLight, 0.9f));
}

void coinHead(Painter& p, Rect r) {
    Box b(r);
    coinBase(p, b);
    p.polygon(halfEllipse(b.at(0.5f, 0.76f), b.len(0.22f), b.len(0.16f), true), kGoldDark);
    p.circle(b.at(0.5f, 0.42f), b.len(0.14f), kGoldDark);
    p.circle(b.at(0.48f, 0.4f), b.len(0.1f), shade(kGold, 1.1f));
}

void coinTail(Painter& p, Rect r) {
    Box b(r);
    coinBase(p, b);
    p.polygon(starPoints(b.at(0.5f, 0.5f), b.len(0.27f), b.len(0.12f), 5, 0.0f), kGoldDark);
    p.polygon(starPoints(b.at(0.5f, 0.49f), b.len(0.21f), b.len(0.09f), 5, 0.0f), kGoldLight);
}

void banner(Painter& p, Rect r, std::string_view english, Color base) {
    const std::string text(p.translated(english));
    float h = r.h * 0.62f;
    float y = r.y + (r.h - h) * 0.5f;
    // This height, tail and band are worked out again in spriteWordsPlace for "toss/" ids; a
    // change to one without the other moves the words off the band. For a 400 x 100 rect, h is 62,
    // the tail is min(40, 49.6) = 40 and the band is 320 wide.
    float tail = std::min(r.w * 0.1f, h * 0.8f);
    Color dark = shade(base, 0.62f);
    // Folded tails behind the band.
    for (int side = 0; side < 2; ++side) {
        float x0 = side == 0 ? r.x : r.x + r.w - tail * 1.6f;
        float xo = side == 0 ? r.x : r.x + r.w;
        float xi = side == 0 ? r.x + tail * 1.6f : r.x + r.w - tail * 1.6f;
        (void)x0;
        float ty = y + h * 0.25f;
        // The middle point of the outer edge is pulled inward by 0.6 of the tail, which cuts the
        // ribbon's notch. The inner edge lies 1.6 tails in while the band starts at one tail, so
        // 0.6 of a tail stays hidden behind the band.
        p.polygon({{xo, ty}, {xi, ty}, {xi, ty + h}, {xo, ty + h}, {xo + (side == 0 ? tail * 0.6f : -tail * 0.6f), ty + h * 0.5f}}, dark);
    }
    Rect band{r.x + tail, y, r.w - tail * 2, h};
    p.rect({band.x + 6, band.y + 8, band.w, band.h}, withAlpha(kInk, 0.3f));
    p.rectGradient(band, shade(base, 1.15f), shade(base, 1.15f), shade(base, 0.9f), shade(base, 0.9f));
    p.rect({band.x, band.y + band.h * 0.08f, band.w, band.h * 0.05f}, withAlpha(kWhite, 0.35f));
    p.roundRectOutline(band, 0.0f, std::max(3.0f, h * 0.05f), dark);
    // The optional is dereferenced unchecked: the bare prefix is enough for spriteWordsPlace to
    // match, so a value always comes back. Renaming the prefix there would break this.
    const WordsPlace words = *spriteWordsPlace("toss/", r);
    outlinedText(p, text, words.box, words.size, kWhite, shade(base, 0.4f), 0.1f, words.wrap);
}

// ---- icons

void speaker(Painter& p, Rect r, bool on) {
    Box b(r);
    Color c = kWhite;
    p.roundRect(b.sub(0.14f, 0.38f, 0.16f, 0.24f), b.len(0.03f), c);
    p.polygon({b.at(0.26f, 0.38f), b.at(0.5f, 0.2f), b.at(0.5f, 0.8f), b.at(0.26f, 0.62f)}, c);
    if (on) {
        p.arc(b.at(0.5f, 0.5f), b.len(0.12f), b.len(0.17f), -0.3f * kPi, 0.3f * kPi, c);
        p.arc(b.at(0.5f, 0.5f), b.len(0.25f), b.len(0.3f), -0.3f * kPi, 0.3f * kPi, c);
    } else {
        // The cross fills the area to the right of the cone where the sound waves would be, so the
        // speaker's body stays in the same place in both states.
        Color x = Color::rgb(0xff5a5a);
        p.line(b.at(0.6f, 0.37f), b.at(0.84f, 0.63f), b.len(0.07f), x);
        p.line(b.at(0.84f, 0.37f), b.at(0.6f, 0.63f), b.len(0.07f), x);
    }
}

void heart(Painter& p, const Box& b, Color c) {
    p.circle(b.at(0.34f, 0.38f), b.len(0.19f), c);
    p.circle(b.at(0.66f, 0.38f), b.len(0.19f), c);
    p.polygon({b.at(0.16f, 0.44f), b.at(0.84f, 0.44f), b.at(0.5f, 0.86f)}, c);
    p.circle(b.at(0.3f, 0.33f), b.len(0.06f), withAlpha(kWhite, 0.45f));
}

void fist(Painter& p, const Box& b) {
    Color skin = Color::rgb(0xf0b888), line = shade(skin, 0.6f);
    p.roundRect(b.sub(0.22f, 0.3f, 0.56f, 0.46f), b.len(0.12f), skin);
    // Four fingers of 0.14 span 0.56, exactly the width of the palm below them, and overlap its
    // top edge so the two read as one shape. The thumb comes after and lies across them.
    for (int i = 0; i < 4; ++i) {
        Rect k = b.sub(0.22f + i * 0.14f, 0.22f, 0.14f, 0.24f);
        p.roundRect(k, b.len(0.06f), skin);
        p.roundRectOutline(k, b.len(0.06f), b.len(0.025f), line);
    }
    p.roundRect(b.sub(0.14f, 0.46f, 0.4f, 0.14f), b.len(0.07f), shade(skin, 0.95f));
    p.roundRectOutline(b.sub(0.14f, 0.46f, 0.4f, 0.14f), b.len(0.07f), b.len(0.025f), line);
    p.rect(b.sub(0.3f, 0.76f, 0.4f, 0.14f), Color::rgb(0xd83a3a));
}

void arrowUp(Painter& p, const Box& b, Color c) {
    p.polygon({b.at(0.5f, 0.12f), b.at(0.86f, 0.5f), b.at(0.14f, 0.5f)}, c);
    // The shaft starts at 0.48, slightly inside the head's base at 0.5, so no seam opens between
    // the two shapes. The walls of the house meet its roof the same way.
    p.rect(b.sub(0.36f, 0.48f, 0.28f, 0.38f), c);
}

void house(Painter& p, const Box& b, Color c) {
    p.polygon({b.at(0.5f, 0.14f), b.at(0.9f, 0.5f), b.at(0.1f, 0.5f)}, c);
    p.rect(b.sub(0.22f, 0.48f, 0.56f, 0.38f), c);
    p.rect(b.sub(0.43f, 0.62f, 0.14f, 0.24f), withAlpha(kInk, 0.55f));
}

void retry(Painter& p, const Box& b, Color c) {
    p.arc(b.at(0.5f, 0.52f), b.len(0.22f), b.len(0.32f), -0.2f * kPi, 1.45f * kPi, c);
    // The arrowhead sits where the arc begins, at -0.2 kPi, on radius 0.27, the middle of the
    // arc's 0.22 to 0.32. The arc's start angle and this point must change together.
    Vec2 tip = b.at(0.5f + 0.27f * std::cos(-0.2f * kPi), 0.52f + 0.27f * std::sin(-0.2f * kPi));
    p.polygon({{tip.x - b.len(0.16f), tip.y - b.len(0.02f)}, {tip.x + b.len(0.12f), tip.y - b.len(0.1f)}, {tip.x + b.len(0.06f), tip.y + b.len(0.2f)}}, c);
}

void next(Painter& p, const Box& b, Color c) {
    // Right to left, onward is to the left.
    const bool mirror = p.rightToLeft();
    // Flips u about the middle of the square, so 0.18 becomes 0.82 and both triangles point left;
    // v is untouched.
    auto at = [&](float u, float v) { return b.at(mirror ? 1.0f - u : u, v); };
    p.polygon({at(0.18f, 0.2f), at(0.52f, 0.5f), at(0.18f, 0.8f)}, c);
    p.polygon({at(0.5f, 0.2f), at(0.84f, 0.5f), at(0.5f, 0.8f)}, c);
}

// A gear: a ring with eight square teeth, open in the middle so the button shows through.
void gear(Painter& p, const Box& b, Color c) {
    const Vec2 o = b.at(0.5f, 0.5f);
    constexpr int kTeeth = 8;
    const float r0 = b.len(0.17f), r1 = b.len(0.31f), tip = b.len(0.43f), half = b.len(0.075f);
    p.ring(o, r0, r1, c);
    for (int i = 0; i < kTeeth; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kTeeth;
        // d points outward along the tooth and n is square to it, so one tooth given as (along,
        // across) serves all eight angles.
        const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        auto at = [&](float along, float across) {
            return Vec2{o.x + d.x * along + n.x * across, o.y + d.y * along + n.y * across};
        };
        // The tooth's root is sunk into the ring, at 0.31 - 0.075 = 0.235. If its flat base
        // started at the ring's outer radius, its corners would stand off the curved edge and
        // leave slivers open. The tooth narrows to 0.8 of its width at the tip.
        p.polygon({at(r1 - half, -half), at(tip, -half * 0.8f), at(tip, half * 0.8f), at(r1 - half, half)}, c);
    }
}

// ---- badges, panels, the ad overlay

void badge(Painter& p, Rect r, std::string_view english, Color metal) {
    const std::string text(p.translated(english));
    Box b(r);
    Color ribbon = Color::rgb(0xc62828);
    // The ribbons start at 0.5 and the rosette, drawn over them, reaches down to 0.42 + 0.42 =
    // 0.84, so only their notched ends show.
    p.polygon({b.at(0.3f, 0.5f), b.at(0.44f, 0.5f), b.at(0.38f, 0.98f), b.at(0.3f, 0.9f), b.at(0.22f, 0.98f)}, ribbon);
    p.polygon({b.at(0.56f, 0.5f), b.at(0.7f, 0.5f), b.at(0.78f, 0.98f), b.at(0.7f, 0.9f), b.at(0.62f, 0.98f)}, shade(ribbon, 0.8f));
    p.polygon(starPoints(b.at(0.5f, 0.42f), b.len(0.42f), b.len(0.34f), 12, 0.0f), shade(metal, 0.65f));
    p.circle(b.at(0.5f, 0.42f), b.len(0.31f), metal);
    p.ring(b.at(0.5f, 0.42f), b.len(0.25f), b.len(0.27f), shade(metal, 0.7f));
    const WordsPlace words = *spriteWordsPlace("badge/", r);
    outlinedText(p, text, words.box, words.size, kWhite, shade(metal, 0.4f), 0.12f, words.wrap);
}

// Stands for "no colour given" where a background takes its base colour from the image colour:
// white selects the drawer's own default. Alpha is ignored. A channel of 253 out of 255 still
// counts as white, 252 does not.
bool isWhite(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// A frame colour given (the widget's outline, drawn over the ring afterwards) is the ring's
// colour too, so no other colour shows in the inner corners the outline leaves open.
void resultPanel(Painter& p, Rect r, Color base, Color frame) {
    Color mid = isWhite(base) ? Color::rgb(0x3d67c4) : base;
    const Color ring = frame.a > 0.0f ? withAlpha(frame, 1.0f) : shade(mid, 0.58f);
    float radius = std::min(r.w, r.h) * 0.08f;
    p.roundRect({r.x + 10, r.y + 16, r.w, r.h}, radius, withAlpha(kInk, 0.35f));
    p.roundRect(r, radius, ring);
    // The border is a share of the width on all four sides, so it is equally thick everywhere
    // whatever the shape. A 600 x 400 panel gets 21 all round and an inner area of 558 x 358.
    Rect inner{r.x + r.w * 0.035f, r.y + r.w * 0.035f, r.w * 0.93f, r.h - r.w * 0.07f};
    p.pushClip(inner);
    p.rectGradient(inner, shade(mid, 1.2f), shade(mid, 1.2f), shade(mid, 0.7f), shade(mid, 0.7f));
    // Sunburst rays from the top.
    Vec2 c{inner.x + inner.w * 0.5f, inner.y + inner.h * 0.18f};
    // Long enough for the rays to pass the farthest corner: that corner is at most about 0.96 of
    // the longer side away from c, and the clip trims the rest.
    float reach = std::max(inner.w, inner.h) * 1.2f;
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges start 22.5 degrees apart and each is 11.25 wide, so rays and gaps are
        // equal.
        float a0 = 2 * kPi * i / 16, a1 = a0 + kPi / 16;
        p.triangle(c, {c.x + reach * std::cos(a0), c.y + reach * std::sin(a0)}, {c.x + reach * std::cos(a1), c.y + reach * std::sin(a1)},
                   withAlpha(kWhite, 0.06f));
    }
    p.rect({inner.x, inner.y, inner.w, inner.h * 0.16f}, withAlpha(Color::rgb(0x1a2a5a), 0.5f));
    p.popClip();
    // The clip is square: the frame's colour covers what lies outside the inner corners.
    const float innerRadius = radius * 0.7f;
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner == 1 || corner == 2, bottom = corner >= 2;
        const Vec2 tip{right ? inner.x + inner.w : inner.x, bottom ? inner.y + inner.h : inner.y};
        const Vec2 c{tip.x + (right ? -innerRadius : innerRadius), tip.y + (bottom ? -innerRadius : innerRadius)};
        // Corners run top left, top right, bottom right, bottom left. a0 is where the quarter
        // circle facing that corner starts, with y downward: the bottom right covers 0 to 0.5 kPi,
        // the top left 1.0 to 1.5 kPi.
        const float a0 = (right ? (bottom ? 0.0f : 1.5f) : (bottom ? 0.5f : 1.0f)) * kPi;
        constexpr int kSteps = 8;
        for (int i = 0; i < kSteps; ++i) {
            const float t0 = a0 + 0.5f * kPi * static_cast<float>(i) / kSteps;
            const float t1 = a0 + 0.5f * kPi * static_cast<float>(i + 1) / kSteps;
            // A fan from the square corner to the arc fills just the area between them. It has to
            // come after the gradient and rays, which fill that corner, and before the gold
            // outline, which follows the same radius and covers the joint.
            p.triangle(tip, {c.x + innerRadius * std::cos(t0), c.y + innerRadius * std::sin(t0)},
                       {c.x + innerRadius * std::cos(t1), c.y + innerRadius * std::sin(t1)}, ring);
        }
    }
    p.roundRectOutline(inner, innerRadius, std::max(4.0f, r.w * 0.012f), kGold);
}

// The championship's versus screen: the user's blue half and the opponent's red half split
// by a slanted light band. Opaque: nothing of the match shows through.
void versusBackdrop(Painter& p, Rect r) {
    const Color blue = Color::rgb(0x243a9a), red = Color::rgb(0x9a2436);
    // The dividing line runs from 0.6 of the width at the top to 0.4 at the bottom. Both halves
    // and the light band are built on these two points, so they stay aligned.
    const float top = r.x + r.w * 0.6f, foot = r.x + r.w * 0.4f;
    p.pushClip(r);
    p.polygon({{r.x, r.y}, {top, r.y}, {foot, r.y + r.h}, {r.x, r.y + r.h}}, shade(blue, 0.8f));
    p.polygon({{top, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {foot, r.y + r.h}}, shade(red, 0.8f));
    // Lighter towards the middle of each half, darker at the edges of the screen.
    p.rectGradient({r.x, r.y, r.w * 0.5f, r.h}, withAlpha(kInk, 0.45f), withAlpha(kInk, 0.0f), withAlpha(kInk, 0.0f),
                   withAlpha(kInk, 0.45f));
    p.rectGradient({r.x + r.w * 0.5f, r.y, r.w * 0.5f, r.h}, withAlpha(kInk, 0.0f), withAlpha(kInk, 0.45f),
                   withAlpha(kInk, 0.45f), withAlpha(kInk, 0.0f));
    // This is half the band's width: at 1000 wide it covers 575 to 625 at the top and 375 to 425
    // at the bottom.
    const float band = r.w * 0.025f;
    p.polygon({{top - band, r.y}, {top + band, r.y}, {foot + band, r.y + r.h}, {foot - band, r.y + r.h}},
              withAlpha(kWhite, 0.18f));
    p.popClip();
}

void adOverlay(Painter& p, Rect r, Color base) {
    Color mid = isWhite(base) ? Color::rgb(0x141826) : base;
    p.rectGradient(r, shade(mid, 1.15f), shade(mid, 1.35f), shade(mid, 0.7f), shade(mid, 0.85f));
    p.pushClip(r);
    float step = std::max(r.w, r.h) / 14.0f;
    // Each stripe leans right by half the height on its way down, so the count starts 14 steps,
    // one longer side, left of the rect; otherwise the lower left would stay bare. The clip cuts
    // off what falls outside.
    for (int i = -14; i < 28; ++i) {
        float x = r.x + i * step;
        p.polygon({{x, r.y}, {x + step * 0.4f, r.y}, {x + step * 0.4f + r.h * 0.5f, r.y + r.h}, {x + r.h * 0.5f, r.y + r.h}},
                  withAlpha(kWhite, 0.025f));
    }
    p.popClip();
    // The tag fits its word, from the room "AD" takes up to the room the place allows.
    const std::string word(p.translated(spriteCaption("ad/tag")));
    const WordsPlace words = *spriteWordsPlace("ad/overlay", r);
    Rect t = words.box;
    const float least = words.box.h * 1.75f;
    // The left edge stays put and only the width follows the word, with 0.6 of the tag's height as
    // padding. std::clamp needs its lower bound not above the upper one: for a shorter side of
    // 1000 the box is 72 high and the bounds are 126 and 234.
    t.w = std::clamp(p.textWidth(word, words.size) + words.box.h * 0.6f, least, words.box.w);
    p.roundRect(t, t.h * 0.19f, Color::rgb(0xfdd835));
    outlinedText(p, word, t, words.size, kInk, kInk, 0.0f, words.wrap);
}

}  // namespace

// Gives the box, text size and wrapping for the words of a picture, from the id and rect alone, so
// it can be asked without drawing. rfind with position 0 tests for a prefix, so any id below
// "toss/" or "badge/" matches; ids outside these groups give nullopt.
std::optional<WordsPlace> spriteWordsPlace(std::string_view id, Rect r) {
    if (id.rfind("toss/", 0) == 0) {
        const float h = r.h * 0.62f;
        const float tail = std::min(r.w * 0.1f, h * 0.8f);
        const Rect band{r.x + tail, r.y + (r.h - h) * 0.5f, r.w - tail * 2, h};
        return WordsPlace{{band.x + h * 0.2f, band.y, band.w - h * 0.4f, band.h}, h * 0.55f, false};
    }
    if (id.rfind("badge/", 0) == 0) {
        const Box b(r);
        // The box is centred on (0.5, 0.42), the centre of the badge's disc, so the two have to
        // move together.
        return WordsPlace{b.sub(0.2f, 0.27f, 0.6f, 0.3f), b.len(0.13f), true};
    }
    if (id == "ad/overlay") {
        // The tag in the top corner; a longer word than "AD" widens it.
        const float tag = std::min(r.w, r.h) * 0.09f;
        return WordsPlace{{r.x + tag * 0.4f, r.y + tag * 0.4f, tag * 2.6f, tag * 0.8f}, tag * 0.55f, false};
    }
    return std::nullopt;
}

// Wider than the burst's light core: a longer word may reach over the spikes.
WordsPlace burstWordsPlace(Vec2 c, float r) { return {{c.x - r * 0.75f, c.y - r * 0.3f, r * 1.5f, r * 0.6f}, r * 0.42f, false}; }

namespace {

using Drawer = std::function<void(Painter&, Rect)>;

// The table is built on the first call and shared from then on. std::less<> lets it be searched
// with a string_view without building a std::string for each lookup.
const std::map<std::string, Drawer, std::less<>>& drawers() {
    static const std::map<std::string, Drawer, std::less<>> table = {
        {"coin/head", coinHead},
        {"coin/tail", coinTail},
        {"toss/youwin", [](Painter& p, Rect r) { banner(p, r, spriteCaption("toss/youwin"), Color::rgb(0x2fa84f)); }},
        {"toss/youlose", [](Painter& p, Rect r) { banner(p, r, spriteCaption("toss/youlose"), Color::rgb(0xd0383a)); }},
        {"toss/caption", [](Painter& p, Rect r) { banner(p, r, spriteCaption("toss/caption"), Color::rgb(0x3a78d8)); }},
        {"sound/on", [](Painter& p, Rect r) { speaker(p, r, true); }},
        {"sound/off", [](Painter& p, Rect r) { speaker(p, r, false); }},
        {"icon/coin", [](Painter& p, Rect r) {
             Box b(r);
             coinBase(p, b);
             p.polygon(starPoints(b.at(0.5f, 0.5f), b.len(0.2f), b.len(0.09f), 5, 0.0f), kGoldDark);
         }},
        {"icon/heart", [](Painter& p, Rect r) { heart(p, Box(r), Color::rgb(0xe8364a)); }},
        {"icon/fist", [](Painter& p, Rect r) { fist(p, Box(r)); }},
        {"icon/pause", [](Painter& p, Rect r) {
             Box b(r);
             p.roundRect(b.sub(0.24f, 0.18f, 0.18f, 0.64f), b.len(0.05f), kWhite);
             p.roundRect(b.sub(0.58f, 0.18f, 0.18f, 0.64f), b.len(0.05f), kWhite);
         }},
        {"icon/play", [](Painter& p, Rect r) {
             Box b(r);
             p.polygon({b.at(0.28f, 0.16f), b.at(0.84f, 0.5f), b.at(0.28f, 0.84f)}, kWhite);
         }},
        {"icon/upgrade", [](Painter& p, Rect r) { arrowUp(p, Box(r), Color::rgb(0x6bff6b)); }},
        {"icon/home", [](Painter& p, Rect r) { house(p, Box(r), kWhite); }},
        {"icon/retry", [](Painter& p, Rect r) { retry(p, Box(r), kWhite); }},
        {"icon/next", [](Painter& p, Rect r) { next(p, Box(r), kWhite); }},
        {"icon/settings", [](Painter& p, Rect r) { gear(p, Box(r), kWhite); }},
        {"icon/star", [](Painter& p, Rect r) {
             Box b(r);
             p.polygon(starPoints(b.at(0.5f, 0.53f), b.len(0.46f), b.len(0.2f), 5, 0.0f), kGoldDark);
             p.polygon(starPoints(b.at(0.5f, 0.53f), b.len(0.38f), b.len(0.16f), 5, 0.0f), kGold);
         }},
        {"meter/bar", [](Painter& p, Rect r) { drawMeterBar(p, r, false); }},
        {kPatternedMeterSprite, [](Painter& p, Rect r) { drawMeterBar(p, r, true); }},
        {"meter/hand", drawMeterHand},
        {"badge/quarterfinal", [](Painter& p, Rect r) { badge(p, r, spriteCaption("badge/quarterfinal"), Color::rgb(0xcd7f32)); }},
        {"badge/semifinal", [](Painter& p, Rect r) { badge(p, r, spriteCaption("badge/semifinal"), Color::rgb(0xa8b4c0)); }},
        {"badge/final", [](Painter& p, Rect r) { badge(p, r, spriteCaption("badge/final"), Color::rgb(0xe8b828)); }},
        {"panel/result", [](Painter& p, Rect r) { resultPanel(p, r, kWhite, kNoFrame); }},
        {"panel/versus", versusBackdrop},
        {"ad/overlay", [](Painter& p, Rect r) { adOverlay(p, r, kWhite); }},
    };
    return table;
}
}  // namespace

// Reads "portrait:" followed by comma-separated key=value items. Unknown keys and items without
// "=" are skipped, and a bad colour keeps the value held so far, so "portrait:" alone gives the
// default look. out is written only when the prefix matches.
bool parsePortrait(std::string_view id, PortraitLook& out) {
    constexpr std::string_view prefix = "portrait:";
    if (id.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = id.substr(prefix.size());
    PortraitLook look;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        std::size_t eq = item.find('=');
        if (eq != std::string_view::npos) {
            std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
            // Among repeated keys the last valid one wins, since the fallback is the colour
            // already read. For style only the first character counts, clamped to 0..3: "9" gives
            // 3 and "12" gives 1. Any beard value but "1" means none.
            if (key == "skin") look.skin = parseHex(value, look.skin);
            else if (key == "hair") look.hair = parseHex(value, look.hair);
            else if (key == "shirt") look.shirt = parseHex(value, look.shirt);
            else if (key == "eyes") look.eyes = parseHex(value, look.eyes);
            else if (key == "style" && !value.empty()) look.style = static_cast<PortraitHair>(std::clamp(value[0] - '0', 0, 3));
            else if (key == "beard") look.beard = value == "1";
        }
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    out = look;
    return true;
}

PortraitFeatures portraitFeatures(const PortraitLook& look) {
    PortraitFeatures f;
    f.hairOnTop = look.style != PortraitHair::Bald;
    f.spikes = look.style == PortraitHair::Spiky;
    f.longHair = look.style == PortraitHair::Long;
    f.beard = look.beard;
    return f;
}

// Answers by the same parser and table as drawSprite. The two backgrounds that drawSprite handles
// before its lookup are known here through their table entries, so those entries must stay.
bool knownSprite(std::string_view id) {
    PortraitLook look;
    return parsePortrait(id, look) || drawers().count(id) != 0;
}

bool drawSprite(Painter& p, std::string_view id, Rect r, Color tint, Color frame) {
    // Backgrounds take the image colour as their base colour rather than as a tint.
    if (id == "panel/result" || id == "ad/overlay") {
        p.push();
        // Only the alpha goes into the tint; the colour is handed on as an opaque base. Passing
        // the alpha in both ways would fade the panel twice.
        p.multiplyTint({1, 1, 1, tint.a});
        if (id == "ad/overlay") adOverlay(p, r, withAlpha(tint, 1.0f));
        else resultPanel(p, r, withAlpha(tint, 1.0f), frame);
        p.pop();
        return true;
    }
    PortraitLook look;
    bool isPortrait = parsePortrait(id, look);
    auto it = drawers().find(id);
    // An unknown id leaves before push, so the painter's state is untouched and the caller can
    // draw something else.
    if (!isPortrait && it == drawers().end()) return false;
    p.push();
    p.multiplyTint(tint);
    if (isPortrait) portrait(p, r, look);
    else it->second(p, r);
    p.pop();
    return true;
}

namespace {
void circlingStars(Painter& p, Vec2 c, float r, Color fill, Color outline, int count, double seconds) {
    // The wrap is done in double before narrowing to float, so the motion stays smooth after a
    // long running time. At 2.2 radians a second, one lap takes about 2.9 seconds.
    const float turn = static_cast<float>(std::fmod(seconds * 2.2, 2.0 * kPi));
    for (int i = 0; i < count; ++i) {
        float a = turn + 2.0f * kPi * i / count;
        // An ellipse seen from the side: stars behind the head are smaller and dimmer.
        float depth = 0.5f + 0.5f * std::sin(a);
        Vec2 at{c.x + r * 0.85f * std::cos(a), c.y + r * 0.28f * std::sin(a)};
        float size = r * (0.2f + 0.12f * depth);
        Color f = mix(shade(fill, 0.75f), fill, depth);
        // The angle on the orbit is also the star's rotation, so each star spins once per lap. The
        // outline is just a larger star drawn underneath.
        p.polygon(starPoints(at, size * 1.25f, size * 0.6f, 5, a), outline);
        p.polygon(starPoints(at, size, size * 0.45f, 5, a), f);
    }
}
}  // namespace

void drawBurst(Painter& p, Vec2 c, float r, Color fill, Color outline, std::string_view label, std::uint64_t seed,
               double seconds) {
    // A label of only asterisks and spaces asks for stars instead of a burst: one more than the
    // asterisks, but at least three, so "*" gives 3 and "***" gives 4. An empty label is not
    // caught here and gives a burst without a word.
    if (!label.empty() && label.find_first_not_of("* ") == std::string_view::npos) {
        int count = static_cast<int>(std::count(label.begin(), label.end(), '*'));
        circlingStars(p, c, r, fill, outline, std::max(3, count + 1), seconds);
        return;
    }
    // Spike lengths vary a little, the same way for the same object every frame.
    std::uint64_t s = seed * 6364136223846793005ull + 1442695040888963407ull;
    auto next01 = [&]() {
        // A linear congruential step; the unsigned wrap-around is well defined and intended.
        // Sixteen of the upper bits are scaled to 0..1, both ends included. The numbers are used
        // in a fixed order, the rotation first and then one per spike, so an extra draw in between
        // would reshape every burst.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((s >> 33) & 0xffff) / 65535.0f;
    };
    const int spikes = 12;
    std::vector<Vec2> outer, inner;
    float rot = next01() * kPi;
    for (int i = 0; i < spikes * 2; ++i) {
        float a = rot + kPi * i / spikes;
        float k = (i % 2 == 0) ? (0.82f + 0.18f * next01()) : 0.58f;
        outer.push_back({c.x + r * k * std::cos(a), c.y + r * k * 0.86f * std::sin(a)});
    }
    float border = r * 0.1f;
    for (const Vec2& q : outer) {
        Vec2 d{q.x - c.x, q.y - c.y};
        float l = std::sqrt(d.x * d.x + d.y * d.y);
        // Moves each point towards the centre by the border's width. The nearest points lie about
        // 0.5 r away and the border is 0.1 r, so the factor stays positive; the check avoids
        // dividing by zero when the radius is close to 0.
        float k = l > 1e-3f ? (l - border) / l : 0.0f;
        inner.push_back({c.x + d.x * k, c.y + d.y * k});
    }
    std::vector<Vec2> shadowPts;
    for (const Vec2& q : outer) shadowPts.push_back({q.x + r * 0.05f, q.y + r * 0.07f});
    // The shadow's alpha follows the fill's, so it fades out along with the burst.
    p.polygon(shadowPts, withAlpha(kInk, 0.35f * fill.a));
    p.polygon(outer, outline);
    p.polygon(inner, fill);
    // A lighter core behind the word.
    p.ellipse(c, r * 0.42f, r * 0.3f, withAlpha(shade(fill, 1.35f), fill.a));
    if (!label.empty()) {
        TextStyle st;
        // The same size and no wrapping as burstWordsPlace reports; both places must agree, or a
        // word measured there would not fit as drawn here.
        st.size = r * 0.42f;
        st.color = kWhite;
        st.outline = 0.14f;
        st.outlineColor = outline;
        st.wrap = false;
        p.text(p.translated(label), burstWordsPlace(c, r).box, st);
    }
}

}  // namespace sd::render
