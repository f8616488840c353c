/*
 * Passes vibration, link opening and the online check to the browser through small JS functions; a
 * link gets there only after acceptableLink() has passed it.
 */
#include "hosts/web/WebDevice.h"

#include <emscripten/emscripten.h>

EM_JS(void, sd_vibrate, (int ms), {
    try {
        if (navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {
    }
});

EM_JS(int, sd_open_link, (const char* url), {
    try {
        // With noopener the opened page cannot reach back into the game's window.
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        // With noopener, window.open returns null even when it succeeds, so only an exception
        // counts as failure.
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sd_online, (), { return navigator.onLine ? 1 : 0; });

namespace sd::web {

namespace {
constexpr int kSlapVibrationMs = 40;
}

void WebDevice::vibrate() { sd_vibrate(kSlapVibrationMs); }

bool WebDevice::acceptableLink(const std::string& url) {
    const std::string scheme = "https://";
    // Refusing the bare scheme here also guarantees that the last line's index lands on a real
    // character.
    if (url.rfind(scheme, 0) != 0 || url.size() == scheme.size()) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and fail the control-character
    // test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    return url[scheme.size()] != '/';
}

void WebDevice::openUrl(const std::string& url) {
    if (!acceptableLink(url)) {
        if (log_) log_->write("device: refusing to open a link that is not https: " + url);
        return;
    }
    if (!sd_open_link(url.c_str()) && log_) log_->write("device: the browser would not open " + url);
}

bool WebDevice::internetReachable() const { return sd_online() != 0; }

}  // namespace sd::web
