// The one way the game reports usage events: a name, one parameter name and an integer, to
// the analytics service of the world that plays the game.
#pragma once

#include <string>

#include "engine/Services.h"
#include "engine/World.h"

namespace sd {

class Analyticscall {
public:
    // The client events go to: the analytics service of the world the game runs in (its
    // silent stand-in where the host gave none).
    static AnalyticsClient* client(World& world) { return &world.analytics(); }

    // Passes the three values on unchanged, at once.
    static void CallAnalytics(World& world, const std::string& eventName, const std::string& paramName, int val);
};

}  // namespace sd
