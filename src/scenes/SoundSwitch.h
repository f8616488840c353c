// The sound switch both scenes carry: a round button whose own picture shows on or off,
// with the switch component and its own short track on the same object.
#pragma once

#include "scenes/UiLayout.h"

namespace sd::content {

SceneObject& soundSwitch(World& world, SceneObject& parent, const layout::Place& place);

}  // namespace sd::content
