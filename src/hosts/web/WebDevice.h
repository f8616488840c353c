// Device services in the browser: navigator.vibrate, window.open with noopener for https
// links only, navigator.onLine for reachability.
#pragma once

#include <string>

#include "engine/Services.h"

namespace sd::web {

class WebDevice : public Device {
public:
    explicit WebDevice(Log* log) : log_(log) {}
    void vibrate() override;
    void openUrl(const std::string& url) override;
    bool internetReachable() const override;

    // An https link with a host and no spaces or control characters.
    static bool acceptableLink(const std::string& url);

private:
    Log* log_;
};

}  // namespace sd::web
