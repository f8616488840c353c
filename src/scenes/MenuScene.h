// Scene 0, the main menu: the game manager and the advertising manager first, then the
// menu controller with its panels, the character carousel (twelve characters, hidden),
// the sound switch, the rate button, a camera and the light.
#pragma once

namespace sd {
class World;
}

namespace sd::content {

void buildMenuScene(World& world);

}  // namespace sd::content
