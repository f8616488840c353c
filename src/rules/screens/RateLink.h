// The store page opened by the menu's rate button, a setting of the build:
// -DSLAPDUEL_RATE_URL="\"https://...\"" overrides the neutral default.
#pragma once

#include <string_view>

#ifndef SLAPDUEL_RATE_URL
#define SLAPDUEL_RATE_URL "https://slapduel.example/rate"
#endif

namespace sd {

inline constexpr std::string_view kRateUrl = SLAPDUEL_RATE_URL;

// Only an https link with a host is handed to the device.
constexpr bool isHttpsLink(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    return url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme &&
           url.find_first_of(" \t\r\n\"'`\\") == std::string_view::npos;
}

}  // namespace sd
