// Analytics in the browser: each event goes to the console and into a bounded local
// buffer (the oldest dropped first), which the page can read back.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/Services.h"

namespace sd::web {

struct AnalyticsRecord {
    std::string event;
    std::string param;
    int value = 0;
};

class WebAnalytics : public AnalyticsClient {
public:
    static constexpr std::size_t kCapacity = 256;

    void logEvent(const std::string& event, const std::string& param, int value) override;
    const std::deque<AnalyticsRecord>& records() const { return records_; }
    // The buffer as a JSON array of {"event","param","value"}.
    std::string json() const;

private:
    std::deque<AnalyticsRecord> records_;
};

}  // namespace sd::web
