// The UI model: canvases, images, texts and buttons, as facets of scene objects.
//
// Layout is in a 1080 x 1920 portrait reference frame, origin top left, y down. A widget's
// rect follows its parent's: anchors are fractions of the parent rect, the object's local
// position (x, y) is the offset of the pivot from the anchor point, `size` the extra size
// beyond the anchors (the whole size when both anchors agree). A canvas is the frame; a
// widget anchored to the screen's edges takes the screen's room for edge widgets
// (ScreenFit::edges) as its parent rect instead, and a backdrop is drawn and hit over the
// whole screen while its children lay out in its own rect (a bar, alike, past the edges'
// room up to the screen's edge). Hosts fit the frame into the
// window's safe area (engine/ScreenFit.h), hand the fit to the world and feed pointer
// positions in the frame's units.
//
// A button acts on release over the same button it was pressed on. A press on a shown,
// interactable button is that button's and no tap for the rest of the game; a press
// anywhere else (a disabled button, a panel, the scene) is a tap (World::tapWentDown).
#pragma once

#include <functional>
#include <string>

#include "engine/Lifeline.h"
#include "engine/Math.h"

namespace sd {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// A sprite is a named drawing the renderer knows how to make ("portrait/3", "coin").
struct Sprite {
    std::string id;
    bool operator==(const Sprite&) const = default;
};

enum class CanvasMode { Overlay, Camera };
enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class TextAlign { Left, Center, Right };

struct ImagePart {
    Sprite sprite;
    Color color{};
    FillMethod fillMethod = FillMethod::None;
    float cornerRadius = 0.0f;  // reference units
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};

    float fillAmount() const { return fill_; }
    void setFillAmount(float v) { fill_ = clamp01(v); }

private:
    float fill_ = 1.0f;
};

struct TextPart {
    std::string text;  // as the game writes it: English (engine/Language.h)
    // Tells this use of an English text from another that translates apart (the msgctxt).
    std::string context;
    // Shown as written, in any language: a language's own name in the chooser.
    bool verbatim = false;
    float fontSize = 48.0f;
    Color color{};
    TextAlign align = TextAlign::Center;
    bool outline = false;
};

struct ButtonPart {
    bool interactable = true;
    std::string action;  // the operation it is bound to
    std::function<void()> onClick;
    Lifeline target;  // the bound component; a click after it is gone does nothing
    bool pressed = false;  // being held, for the pressed look
    bool focused = false;  // under the keyboard and controller focus ring

    void bind(std::string actionName, Lifeline targetLife, std::function<void()> fn) {
        action = std::move(actionName);
        target = std::move(targetLife);
        onClick = std::move(fn);
    }
};

struct CanvasPart {
    CanvasMode mode = CanvasMode::Overlay;
    int order = 0;  // higher draws on top
};

// What a widget's anchors are fractions of.
enum class AnchorTo {
    Parent,  // its parent's rect
    Edges,   // the screen's edges, inside its safe area
};

struct Widget {
    AnchorTo anchorTo = AnchorTo::Parent;
    bool fillsScreen = false;  // a backdrop
    // A bar: where it meets the edges' room it is drawn on to the screen's edge (under a
    // notch, beside a landscape window's portrait UI), its children laid out in its rect.
    bool bleeds = false;
    // Laid out and drawn left to right in a right-to-left language too, with all it holds:
    // the power meter reads as the rules sweep it.
    bool keepsDirection = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    bool hasImage = false;
    bool hasText = false;
    bool hasButton = false;
    bool hasCanvas = false;
    ImagePart image;
    TextPart text;
    ButtonPart button;
    CanvasPart canvas;
    // Computed by the layout pass each frame (and on demand), reference frame units: where
    // it is drawn and hit.
    Rect rect;
};

}  // namespace sd
