// What a pointer can reach on the screen right now, read from the UI model: the buttons
// a touch could press (shown, interactable, bound, not covered at their centre), in
// reading order, and spots where a tap meets no button. Keyboard and controller focus,
// the accessible layer of the web page and the headless driver's taps all ask here, so
// none of them can press what a finger could not.
#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"

namespace sd {

class SceneObject;
class World;

// The reachable buttons, top to bottom and, within a row, left to right. Lays out first.
std::vector<SceneObject*> reachableButtons(World& world);
bool reachable(World& world, const SceneObject& button);

// Of these buttons, those on the panel drawn on top of the others' panels, in the order
// given. A button's panel is its top-level element on its canvas (buttons standing loose on
// the canvas share the canvas's bottom layer); the topmost is the one on the canvas of the
// highest order, and on one canvas the one built last.
std::vector<SceneObject*> onTopmostPanel(const std::vector<SceneObject*>& buttons);

// A spot where a tap hits no button: the middle of the screen first, then a grid over the
// reference frame. Lays out first.
std::optional<Vec2> spotWithoutButton(World& world);
// Whether the middle of the screen, where the fighters are, reaches the scene itself at
// some spot, no image over it either: no shade or card over the match.
bool sceneOpen(World& world);

}  // namespace sd
