// The one way the game reports usage events: a name, one parameter name and an integer.
// The game entry (game/Game.h) binds the platform's analytics client; unbound, events go nowhere.
// The binding is a plain pointer: whoever binds a client must unbind it before the client
// (a world's service) goes away, or the next event is sent to a dead object.
#pragma once

#include <string>

#include "engine/Services.h"

namespace sd {

class Analyticscall {
public:
    static inline AnalyticsClient* client = nullptr;

    static void bind(AnalyticsClient* analytics) { client = analytics; }
    // Clears the binding if it still names this client.
    static void unbind(const AnalyticsClient* analytics) {
        if (client == analytics) client = nullptr;
    }
    // Passes the three values on unchanged, at once.
    static void CallAnalytics(const std::string& eventName, const std::string& paramName, int val);
};

}  // namespace sd
