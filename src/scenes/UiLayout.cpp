/*
 * Builds the widgets that the scenes' screens are made of. Apart from the canvas, which is the
 * root of a tree, they start from one helper that sets name, anchor and size; the builders then
 * add a picture, text or button data. Each builder returns its object, so a caller can nest
 * further elements in it or pass it on to the edge helpers and to bind.
 */
#include "scenes/UiLayout.h"

#include <algorithm>
#include <utility>

#include "engine/World.h"

namespace sd::content::layout {

namespace {

// Both anchors are the same point, so the size is fixed and does not follow the parent. The pivot
// is the middle, so the offset places the centre: 110 from the left edge with a width of 160 spans
// 30 to 190.
SceneObject& element(World& w, SceneObject& parent, std::string name, const Place& p) {
    SceneObject& o = w.create(std::move(name), &parent);
    Widget& wd = o.addWidget();
    wd.anchorMin = p.anchor;
    wd.anchorMax = p.anchor;
    wd.pivot = {0.5f, 0.5f};
    wd.size = p.size;
    o.localPosition = {p.offset.x, p.offset.y, 0.0f};
    return o;
}

// Covers the parent: the anchors take opposite corners and the size adds nothing to them. The
// object must already have a widget, and its earlier place is overwritten.
Widget& stretch(SceneObject& o) {
    Widget& wd = *o.widget();
    wd.anchorMin = {0.0f, 0.0f};
    wd.anchorMax = {1.0f, 1.0f};
    wd.size = {0.0f, 0.0f};
    o.localPosition = {};
    return wd;
}

}  // namespace

SceneObject& canvas(World& w, std::string name, int order) {
    SceneObject& o = w.create(std::move(name));
    Widget& wd = o.addWidget();
    wd.hasCanvas = true;
    wd.canvas.mode = CanvasMode::Overlay;
    wd.canvas.order = order;
    wd.anchorMin = {0.0f, 0.0f};
    wd.anchorMax = {1.0f, 1.0f};
    wd.size = {0.0f, 0.0f};
    return o;
}

SceneObject& onEdges(SceneObject& o) {
    if (Widget* wd = o.widget()) wd->anchorTo = AnchorTo::Edges;
    return o;
}

// Only the horizontal placing changes; height and vertical anchor stay as they were. With the
// anchors on both sides, the width is a difference from the parent's: a margin of 20 gives -40, so
// 1040 in a parent 1080 wide. Centring x keeps the two margins equal.
SceneObject& acrossEdges(SceneObject& o, float margin) {
    if (Widget* wd = o.widget()) {
        wd->anchorTo = AnchorTo::Edges;
        wd->anchorMin.x = 0.0f;
        wd->anchorMax.x = 1.0f;
        wd->size.x = -2.0f * margin;
        wd->bleeds = margin <= 0.0f;
        o.localPosition.x = 0.0f;
    }
    return o;
}

SceneObject& group(World& w, SceneObject& parent, std::string name) {
    SceneObject& o = element(w, parent, std::move(name), {});
    stretch(o);
    return o;
}

SceneObject& shade(World& w, SceneObject& parent, std::string name, float alpha) {
    SceneObject& o = element(w, parent, std::move(name), {});
    Widget& wd = stretch(o);
    wd.hasImage = true;
    wd.fillsScreen = true;
    wd.image.color = Color::rgb(colour::kDim, alpha);
    return o;
}

SceneObject& image(World& w, SceneObject& parent, std::string name, const Place& place, Color color,
                   const std::string& sprite, float cornerRadius) {
    SceneObject& o = element(w, parent, std::move(name), place);
    Widget& wd = *o.widget();
    wd.hasImage = true;
    wd.image.color = color;
    wd.image.sprite = Sprite{sprite};
    wd.image.cornerRadius = cornerRadius;
    return o;
}

SceneObject& panel(World& w, SceneObject& parent, std::string name, const Place& place, unsigned fill) {
    SceneObject& o = image(w, parent, std::move(name), place, Color::rgb(fill, 0.97f), "panel/result", 48.0f);
    o.widget()->image.outline = Color::rgb(colour::kPanelEdge);
    return o;
}

SceneObject& text(World& w, SceneObject& parent, std::string name, const Place& place,
                  const std::string& value, float fontSize, unsigned c, TextAlign align) {
    SceneObject& o = element(w, parent, std::move(name), place);
    Widget& wd = *o.widget();
    wd.hasText = true;
    wd.text.text = value;
    wd.text.fontSize = fontSize;
    wd.text.color = Color::rgb(c);
    wd.text.align = align;
    wd.text.outline = true;
    return o;
}

// The corner radius is 0.3 of the height, so 48 on a button 160 high. The icon and label are child
// elements, placed relative to the button, and either is left out when its string is empty.
SceneObject& button(World& w, SceneObject& parent, std::string name, const Place& place, unsigned fill,
                    const std::string& label, float fontSize, const std::string& icon) {
    SceneObject& o = image(w, parent, std::move(name), place, Color::rgb(fill), {}, place.size.y * 0.3f);
    Widget& wd = *o.widget();
    wd.hasButton = true;
    wd.image.outline = Color::rgb(colour::kInk, 0.6f);
    // With an icon, the label keeps to the room right of it, a gap away, and shrinks to fit.
    constexpr float kEdge = 24.0f, kGap = 16.0f;
    // Both stay zero without an icon, which gives the label the full width. On a 640 by 160 button
    // with an icon, s is 99.2 and the left room 139.2, so the label is 476.8 wide and its centre
    // moves 57.6 to the right.
    float labelLeft = 0.0f, labelRight = 0.0f;
    if (!icon.empty()) {
        float s = std::min(place.size.x, place.size.y) * 0.62f;
        if (label.empty()) {
            image(w, o, "icon", centre(0.0f, 0.0f, s, s), Color::rgb(colour::kWhite), icon);
        } else {
            image(w, o, "icon", at(0.0f, 0.5f, s * 0.5f + kEdge, 0.0f, s, s), Color::rgb(colour::kWhite), icon);
            labelLeft = kEdge + s + kGap;
            labelRight = kEdge;
        }
    }
    if (!label.empty())
        text(w, o, "label",
             centre((labelLeft - labelRight) * 0.5f, 0.0f, place.size.x - labelLeft - labelRight, place.size.y), label,
             fontSize);
    return o;
}

// The target's lifeline goes in beside the function, since the function often captures a bare
// pointer and the button needs a way to tell that the target is gone. An object without a widget
// is passed over silently.
void bind(SceneObject& b, const std::string& action, const Component& target, std::function<void()> fn) {
    if (Widget* wd = b.widget()) wd->button.bind(action, target.lifeline(), std::move(fn));
}

}  // namespace sd::content::layout
