/*
 * Forwards a usage event to the client that client() returns.
 */
#include "rules/ads/Analyticscall.h"

namespace sd {

void Analyticscall::CallAnalytics(World& world, const std::string& eventName, const std::string& paramName, int val) {
    client(world)->logEvent(eventName, paramName, val);
}

}  // namespace sd
