#include "rules/ads/Analyticscall.h"

namespace sd {

void Analyticscall::CallAnalytics(const std::string& eventName, const std::string& paramName, int val) {
    if (client) client->logEvent(eventName, paramName, val);
}

}  // namespace sd
