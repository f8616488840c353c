// Where the 1080 x 1920 portrait frame of the UI's content sits on a screen of any shape,
// and what the rest of that screen is in the frame's units.
//
// The frame is fitted whole into the screen's safe area (clear of notches, rounded corners
// and the home indicator) and centred there; nothing of it is ever cropped. The screen
// around it carries on the frame's coordinates: on a tall phone y runs above 0 and below
// 1920, on a tablet or a desktop window x runs left of 0 and right of 1080. So the content
// keeps its layout, and what stands against the screen's edges (bars, corner buttons,
// cards) is placed against `edges`, and backdrops cover `screen`.
//
// `edges` is the safe area, narrowed about the frame to at most a 3:4 portrait: a landscape
// window keeps its corner buttons and bars with the portrait UI in the middle instead of
// strewing them over a wide screen.
#pragma once

#include "engine/Math.h"
#include "engine/Widget.h"

namespace sd {

// What covers the screen's sides, in the pixels the screen is given in.
struct Insets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// The widest `edges` may be, as width over height.
constexpr float kWidestEdges = 3.0f / 4.0f;

struct ScreenFit {
    float widthPixels = kReferenceWidth;
    float heightPixels = kReferenceHeight;
    float scale = 1.0f;  // pixels per reference unit
    // Reference units, the frame's coordinates: the whole screen, its safe area, and the
    // room that edge-anchored widgets stand in.
    Rect screen{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    Rect safe{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    Rect edges{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};

    // A screen of this many pixels (at least one each way), origin top left.
    static ScreenFit of(float widthPixels, float heightPixels, Insets insetPixels = {});

    bool sizedFor(float w, float h) const { return widthPixels == w && heightPixels == h; }
    // The same screen drawn with this many pixels: the rects kept where the shape agrees
    // to a pixel, else a fit of its own with no insets (a host that never said).
    ScreenFit drawnAt(float widthPixels, float heightPixels) const;
    // A screen pixel (origin top left, y down) to reference units, and back.
    Vec2 toReference(Vec2 pixel) const;
    Vec2 toPixels(Vec2 reference) const;
    Rect toPixels(const Rect& reference) const;
};

}  // namespace sd
