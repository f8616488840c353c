// The game's two scenes by index: the main menu, where every run starts and which every
// load makes a new game manager in, and the match, which retry and next level reload.
#pragma once

namespace sd {

constexpr int kMenuScene = 0;
constexpr int kMatchScene = 1;

}  // namespace sd
