// The one way the game reports usage events: a name, one parameter name and an integer.
// The scene registration binds the platform's analytics client; unbound, events go nowhere.
#pragma once

#include <string>

#include "platform/Services.h"

namespace sd {

class Analyticscall {
public:
    static inline AnalyticsClient* client = nullptr;

    static void bind(AnalyticsClient* analytics) { client = analytics; }
    // Passes the three values on unchanged, at once.
    static void CallAnalytics(const std::string& eventName, const std::string& paramName, int val);
};

}  // namespace sd
