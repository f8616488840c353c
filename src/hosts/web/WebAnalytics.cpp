/*
 * Prints each event to stdout and keeps the latest in memory, where json() reads them oldest
 * first.
 */
#include "hosts/web/WebAnalytics.h"

#include <cstdio>

#include "hosts/common/Json.h"

namespace sd::web {

void WebAnalytics::logEvent(const std::string& event, const std::string& param, int value) {
    std::printf("analytics: %s %s=%d\n", event.c_str(), param.c_str(), value);
    records_.push_back({event, param, value});
    while (records_.size() > kCapacity) records_.pop_front();
}

std::string WebAnalytics::json() const {
    Json out = Json::array();
    for (const auto& r : records_) {
        // The new element starts as null; the first write by key turns it into an object.
        Json& e = out.emplace_back();
        e["event"] = r.event;
        e["param"] = r.param;
        e["value"] = r.value;
    }
    return jsonText(out);
}

}  // namespace sd::web
