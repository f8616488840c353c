// The referee beside the table: the Refree component, its animator ("toss", "idle",
// "clap") and the toss coin on its right thumb, hidden, with a light body so the toss's
// fixed forces throw it about half a metre up.
#pragma once

#include "engine/World.h"

namespace sd::content {

constexpr float kCoinMass = 0.12f;

Template refereeTemplate();
std::shared_ptr<const AnimatorController> refereeController();
// The second coin of the toss: top-level, hidden, with a body, above the referee's hand.
SceneObject& buildHiddenCoin(World& world);

}  // namespace sd::content
