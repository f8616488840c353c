#include "render/MeterArt.h"

#include <algorithm>
#include <cmath>

#include "engine/Presentation.h"
#include "render/Painter.h"

namespace sd::render {

namespace {

const Color kInk = Color::rgb(0x1d1a26);
const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::rgb(0xf6c945);

constexpr float kBandWidth = kMeterHalfSweep / kMeterStrengthSteps;  // 63.2 local units
// The hand art in its square: the finger's tip, as fractions of the square.
constexpr float kTipU = 0.5f;
constexpr float kTipV = 0.92f;

// A reading fades over this last part of its time on screen.
constexpr float kReadingFadeSeconds = 0.3f;

// Marks for the high-contrast meter, one kind a band strength: crosshatch at the weakest,
// then diagonals, uprights, dots, and the strongest plain.
void bandPattern(Painter& p, Rect band, int strength) {
    const Color ink = withAlpha(kInk, 0.55f);
    const float step = std::max(8.0f, band.h * 0.22f);
    const float w = std::max(2.0f, band.h * 0.05f);
    p.pushClip(band);
    if (strength <= 1)
        for (float x = band.x - band.h; x < band.x + band.w; x += step)
            p.line({x, band.y + band.h}, {x + band.h, band.y}, w, ink);
    if (strength == 0)
        for (float x = band.x; x < band.x + band.w + band.h; x += step)
            p.line({x, band.y + band.h}, {x - band.h, band.y}, w, ink);
    if (strength == 2)
        for (float x = band.x + step * 0.5f; x < band.x + band.w; x += step) p.rect({x - w * 0.5f, band.y, w, band.h}, ink);
    if (strength == 3)
        for (float y = band.y + step * 0.5f; y < band.y + band.h; y += step)
            for (float x = band.x + step * 0.5f; x < band.x + band.w; x += step) p.circle({x, y}, w, ink);
    p.popClip();
}

}  // namespace

MeterCells meterCells(Rect bar) {
    MeterCells cells{};
    const float cx = bar.x + bar.w * 0.5f;
    for (int i = 0; i < 2 * kMeterStrengthSteps; ++i) {
        // Band i runs from (i - 5) to (i - 4) band widths from the middle.
        const int fromMiddle = i < kMeterStrengthSteps ? kMeterStrengthSteps - 1 - i : i - kMeterStrengthSteps;
        const float x0 = static_cast<float>(i - kMeterStrengthSteps) * kBandWidth;
        cells[static_cast<std::size_t>(i)] = {{cx + x0, bar.y, kBandWidth, bar.h}, kMeterStrengthSteps - 1 - fromMiddle};
    }
    cells.back() = {{cx, bar.y, 0.0f, bar.h}, kMeterStrengthSteps};
    return cells;
}

Rect meterStrip(Rect bar) {
    const MeterCells cells = meterCells(bar);
    const Rect& first = cells.front().rect;
    const Rect& last = cells[2 * kMeterStrengthSteps - 1].rect;
    return {first.x, bar.y, last.x + last.w - first.x, bar.h};
}

int meterStrengthAt(const MeterCells& cells, float x) {
    const MeterCell* best = nullptr;
    for (const MeterCell& c : cells)
        if (x >= c.rect.x && x <= c.rect.x + c.rect.w && (!best || c.rect.w < best->rect.w)) best = &c;
    return best ? best->strength : -1;
}

Rect meterNumberBox(const MeterCell& cell) {
    return {cell.rect.x, cell.rect.y + cell.rect.h * 0.48f, cell.rect.w, cell.rect.h * 0.46f};
}

int meterReadingCell(float x, int strength) {
    if (strength == kMeterStrengthSteps) return kMeterCellCount - 1;
    if (strength < 0 || strength > kMeterStrengthSteps) return -1;
    // Left of the middle the bands count up to 4, right of it back down.
    return x < 0.0f ? strength : 2 * kMeterStrengthSteps - 1 - strength;
}

Vec2 meterReadingBadge(const MeterCell& cell, Rect marker, float* radius) {
    const float r = cell.rect.h * 0.5f;
    if (radius) *radius = r;
    return {cell.rect.x + cell.rect.w * 0.5f, std::min(marker.y, cell.rect.y) - r * 1.25f};
}

Vec2 meterFingerTip(Rect marker) {
    const float s = std::min(marker.w, marker.h);
    return {marker.x + (marker.w - s) * 0.5f + kTipU * s, marker.y + (marker.h - s) * 0.5f + kTipV * s};
}

void drawMeterBar(Painter& p, Rect bar, bool patterned) {
    const Color stops[5] = {Color::rgb(0xe53935), Color::rgb(0xfdd835), Color::rgb(0x43c94b), Color::rgb(0xfdd835),
                            Color::rgb(0xe53935)};
    const MeterCells cells = meterCells(bar);
    const Rect strip = meterStrip(bar);
    const float pad = std::max(4.0f, strip.h * 0.1f);
    p.roundRect({strip.x - pad, strip.y - pad, strip.w + 2 * pad, strip.h + 2 * pad}, strip.h * 0.3f + pad, kInk);
    p.pushClip(strip);
    p.horizontalGradient(strip, stops, 5);
    p.rect({strip.x, strip.y, strip.w, strip.h * 0.3f}, withAlpha(kWhite, 0.25f));
    p.popClip();
    if (patterned)
        for (int i = 0; i < 2 * kMeterStrengthSteps; ++i) bandPattern(p, cells[static_cast<std::size_t>(i)].rect, cells[static_cast<std::size_t>(i)].strength);

    // Band limits: a tick from the top and one from the bottom between neighbouring bands.
    const float tick = std::max(2.0f, strip.w * 0.006f);
    for (int i = 1; i < 2 * kMeterStrengthSteps; ++i) {
        if (i == kMeterStrengthSteps) continue;  // the centre line instead
        const float x = cells[static_cast<std::size_t>(i)].rect.x;
        p.rect({x - tick * 0.5f, strip.y, tick, strip.h * 0.45f}, withAlpha(kInk, 0.85f));
        p.rect({x - tick * 0.5f, strip.y + strip.h * 0.775f, tick, strip.h * 0.225f}, withAlpha(kInk, 0.85f));
    }

    // Each band's number, low in the band where the finger, pointing from above, leaves it
    // in view.
    TextStyle st;
    st.size = strip.h * 0.46f;
    st.color = kWhite;
    st.outline = 0.12f;
    st.outlineColor = kInk;
    st.wrap = false;
    st.shrinkToFit = false;
    for (int i = 0; i < 2 * kMeterStrengthSteps; ++i) {
        const MeterCell& c = cells[static_cast<std::size_t>(i)];
        const char label[2] = {static_cast<char>('0' + c.strength), 0};
        p.text(p.translated(label), meterNumberBox(c), st);
    }

    // The centre line is the only place worth 5: a white line with its number in a gold
    // disc hanging under the bar.
    const MeterCell& centre = cells.back();
    const float r = strip.h * 0.24f;
    const Vec2 disc{centre.rect.x, strip.y + strip.h + pad + r * 0.55f};
    p.rect({centre.rect.x - tick * 0.6f, strip.y, tick * 1.2f, disc.y - strip.y}, withAlpha(kWhite, 0.95f));
    p.circle(disc, r + pad * 0.7f, kInk);
    p.circle(disc, r, kGold);
    TextStyle five = st;
    five.size = r * 1.5f;
    five.color = kInk;
    five.outline = 0.0f;
    p.text(p.number(5), {disc.x - r, disc.y - r, 2 * r, 2 * r}, five);
}

void drawMeterHand(Painter& p, Rect marker) {
    const float s = std::min(marker.w, marker.h);
    const float x0 = marker.x + (marker.w - s) * 0.5f, y0 = marker.y + (marker.h - s) * 0.5f;
    auto sub = [&](float u, float v, float w, float h) { return Rect{x0 + u * s, y0 + v * s, w * s, h * s}; };
    auto at = [&](float u, float v) { return Vec2{x0 + u * s, y0 + v * s}; };
    const Color skin = Color::rgb(0xffd2a8);
    // A fist with the index finger pointing down; the finger ends at the tip.
    auto shapeAt = [&](float g, Color c) {
        p.roundRect(sub(0.2f - g, 0.04f - g, 0.6f + 2 * g, 0.42f + 2 * g), (0.14f + g) * s, c);
        p.roundRect(sub(kTipU - 0.09f - g, 0.3f - g, 0.18f + 2 * g, kTipV - 0.3f + 2 * g), (0.09f + g) * s, c);
        p.roundRect(sub(0.1f - g, 0.18f - g, 0.2f + 2 * g, 0.14f + 2 * g), (0.07f + g) * s, c);
    };
    shapeAt(0.05f, kInk);
    shapeAt(0.0f, skin);
    for (float u : {0.36f, 0.5f, 0.64f}) p.line(at(u, 0.08f), at(u, 0.26f), 0.025f * s, shade(skin, 0.7f));
    p.rect(sub(0.28f, 0.0f, 0.44f, 0.05f), Color::rgb(0xd83a3a));
}

}  // namespace sd::render

namespace sd::render {

void drawMeterReading(Painter& p, Rect bar, Rect marker, float x, int strength, float age, bool patterned,
                      bool still) {
    const MeterCells cells = meterCells(bar);
    const int lit = meterReadingCell(x, strength);
    if (lit < 0 || age > kMeterReadingSeconds) return;
    const float fade = still ? 1.0f : std::clamp((kMeterReadingSeconds - age) / kReadingFadeSeconds, 0.0f, 1.0f);
    p.push();
    p.multiplyTint({1.0f, 1.0f, 1.0f, fade});
    drawMeterBar(p, bar, patterned);

    // Everything but the lit cell goes dark; the centre line's cell has no width, so it
    // keeps a sliver the width of its line.
    const Rect strip = meterStrip(bar);
    const MeterCell& cell = cells[static_cast<std::size_t>(lit)];
    const float sliver = std::max(6.0f, strip.w * 0.012f);
    Rect keep = cell.rect;
    if (keep.w < sliver) keep = {keep.x - sliver * 0.5f, keep.y, sliver, keep.h};
    const Color dark = withAlpha(kInk, 0.62f);
    p.rect({strip.x, strip.y, keep.x - strip.x, strip.h}, dark);
    p.rect({keep.x + keep.w, strip.y, strip.x + strip.w - keep.x - keep.w, strip.h}, dark);
    p.rect(keep, withAlpha(kWhite, 0.3f));
    const float edge = std::max(3.0f, strip.h * 0.07f);
    p.roundRectOutline({keep.x - edge, keep.y - edge, keep.w + 2 * edge, keep.h + 2 * edge}, edge * 2.0f, edge, kGold);

    const Rect shown{bar.x + bar.w * 0.5f + x - marker.w * 0.5f, marker.y, marker.w, marker.h};
    drawMeterHand(p, shown);

    float r = 0.0f;
    const Vec2 at = meterReadingBadge(cell, shown, &r);
    p.circle(at, r + edge * 1.5f, kInk);
    p.circle(at, r, kGold);
    TextStyle st;
    st.size = r * 1.5f;
    st.color = kInk;
    st.wrap = false;
    st.shrinkToFit = false;
    p.text(p.number(strength), {at.x - r, at.y - r, 2 * r, 2 * r}, st);
    p.pop();
}

}  // namespace sd::render
