/*
 * Fits the 1080 x 1920 frame into a window's pixels and converts points between the two coordinate
 * systems. `of` computes the scale and the rects; `drawnAt` keeps those rects for another pixel
 * size of the same shape and changes just the scale. The conversions use both, toReference undoing
 * toPixels.
 */
#include "engine/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace sd {

ScreenFit ScreenFit::of(float widthPixels, float heightPixels, Insets in) {
    ScreenFit f;
    f.widthPixels = std::max(widthPixels, 1.0f);
    f.heightPixels = std::max(heightPixels, 1.0f);
    // Insets that leave no room are the host's mistake: they are ignored on that axis.
    auto clampPair = [](float& a, float& b, float total) {
        a = std::max(a, 0.0f);
        b = std::max(b, 0.0f);
        if (a + b >= total) a = b = 0.0f;
    };
    clampPair(in.left, in.right, f.widthPixels);
    clampPair(in.top, in.bottom, f.heightPixels);
    const float safeW = f.widthPixels - in.left - in.right;
    const float safeH = f.heightPixels - in.top - in.bottom;
    f.scale = std::min(safeW / kReferenceWidth, safeH / kReferenceHeight);
    // The frame's top left corner, in pixels.
    const float ox = in.left + (safeW - kReferenceWidth * f.scale) * 0.5f;
    const float oy = in.top + (safeH - kReferenceHeight * f.scale) * 0.5f;
    f.screen = {-ox / f.scale, -oy / f.scale, f.widthPixels / f.scale, f.heightPixels / f.scale};
    f.safe = {(in.left - ox) / f.scale, (in.top - oy) / f.scale, safeW / f.scale, safeH / f.scale};
    f.edges = f.safe;
    const float widest = std::max(kReferenceWidth, f.safe.h * kWidestEdges);
    // A 1920 x 1080 window without insets has scale 0.5625 and is about 3413 units wide. The limit
    // is max(1080, 1920 * 0.75) = 1440, so the edges run from x = 540 - 720 = -180 to 1260.
    if (f.edges.w > widest) {
        f.edges.w = widest;
        f.edges.x = std::clamp(kReferenceWidth * 0.5f - widest * 0.5f, f.safe.x, f.safe.x + f.safe.w - widest);
    }
    return f;
}

ScreenFit ScreenFit::drawnAt(float w, float h) const {
    w = std::max(w, 1.0f);
    h = std::max(h, 1.0f);
    if (sizedFor(w, h)) return *this;
    const float k = w / screen.w;
    // Both axes share one scale, so a height more than a pixel from what k predicts means another
    // shape.
    if (std::fabs(screen.h * k - h) > 1.0f) return of(w, h);
    ScreenFit f = *this;
    f.widthPixels = w;
    f.heightPixels = h;
    f.scale = k;
    return f;
}

Vec2 ScreenFit::toReference(Vec2 p) const { return {p.x / scale + screen.x, p.y / scale + screen.y}; }

Vec2 ScreenFit::toPixels(Vec2 r) const { return {(r.x - screen.x) * scale, (r.y - screen.y) * scale}; }

Rect ScreenFit::toPixels(const Rect& r) const {
    const Vec2 a = toPixels(Vec2{r.x, r.y});
    return {a.x, a.y, r.w * scale, r.h * scale};
}

}  // namespace sd
