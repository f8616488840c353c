// Building blocks for the screens: canvases, panels, images, texts and buttons laid out in
// the 1080 x 1920 portrait frame. Each element is placed by an anchor on its parent (a
// fraction of the parent's rect) and the offset of its centre from that point, y down.
// What belongs to the screen rather than the content (bars, corner buttons, the menu's
// cards) is anchored to the screen's edges instead (onEdges, acrossEdges), and shades
// cover the whole screen, so a phone taller or a tablet wider than the frame shows the
// content in the middle and these where the player's thumbs expect them.
//
// Every button is at least kLeastTouch each way: 44 CSS pixels on a phone 360 pixels wide.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace sd::content::layout {

// The house palette: bold, saturated, readable on a phone.
namespace colour {
constexpr unsigned kPanel = 0x2a1850;
constexpr unsigned kPanelEdge = 0xffc830;
constexpr unsigned kDim = 0x0a0614;
constexpr unsigned kGreen = 0x3ccf4e;
constexpr unsigned kOrange = 0xff8a1f;
constexpr unsigned kRed = 0xe8413c;
constexpr unsigned kBlue = 0x2f8cff;
constexpr unsigned kPurple = 0x8a4fff;
constexpr unsigned kGold = 0xffd23a;
constexpr unsigned kWhite = 0xffffff;
constexpr unsigned kInk = 0x1a1030;
}  // namespace colour

constexpr float kLeastTouch = 140.0f;

struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{};
    Vec2 size{100.0f, 100.0f};
};
// Common anchors.
inline Place at(float ax, float ay, float x, float y, float w, float h) { return {{ax, ay}, {x, y}, {w, h}}; }
inline Place centre(float x, float y, float w, float h) { return at(0.5f, 0.5f, x, y, w, h); }
inline Place top(float x, float y, float w, float h) { return at(0.5f, 0.0f, x, y, w, h); }
inline Place bottom(float x, float y, float w, float h) { return at(0.5f, 1.0f, x, y, w, h); }

SceneObject& canvas(World& world, std::string name, int order);
// Anchors an element to the screen's edges (inside the safe area) rather than its parent.
SceneObject& onEdges(SceneObject& element);
// Stretches an element across the screen's edges, `margin` in from either side, keeping its
// height and its place from the top or bottom edge; without a margin it is a bar that
// reaches on to the screen's edge where it meets the safe area's.
SceneObject& acrossEdges(SceneObject& element, float margin = 0.0f);
// A group that fills its parent and draws nothing (taps go through it).
SceneObject& group(World& world, SceneObject& parent, std::string name);
// A shade over the whole screen that blocks taps to what lies under it; what is placed on
// it is laid out in the frame.
SceneObject& shade(World& world, SceneObject& parent, std::string name, float alpha);
SceneObject& image(World& world, SceneObject& parent, std::string name, const Place& place, Color color,
                   const std::string& sprite = {}, float cornerRadius = 0.0f);
SceneObject& panel(World& world, SceneObject& parent, std::string name, const Place& place,
                   unsigned fill = colour::kPanel);
SceneObject& text(World& world, SceneObject& parent, std::string name, const Place& place,
                  const std::string& value, float fontSize, unsigned colour = colour::kWhite,
                  TextAlign align = TextAlign::Center);
// A rounded button with a centred label child ("label"); an optional icon child on its left.
SceneObject& button(World& world, SceneObject& parent, std::string name, const Place& place, unsigned fill,
                    const std::string& label, float fontSize = 64.0f, const std::string& icon = {});
void bind(SceneObject& button, const std::string& action, const Component& target, std::function<void()> fn);

}  // namespace sd::content::layout
