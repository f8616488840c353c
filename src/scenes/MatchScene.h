// Scene 1, the match: the match driver with its rosters, cameras, coins and effects, the
// user's twelve fighters (hidden), the crowd, the sound effects, the HUD and the coin flight.
#pragma once

namespace sd {
class World;
}

namespace sd::content {

void buildMatchScene(World& world);

}  // namespace sd::content
