/*
 * Carries fetched bytes from page script into C++ memory, and passes language settings between the
 * two. A request parks its callback in a map under a fresh token, and the script carries that
 * token through its promise chain. When the chain ends, the script keeps the bytes under the token
 * and reports their size. arrived() then allocates a buffer of that size, has the script fill it
 * and runs the parked callback.
 */
#include "hosts/web/WebLanguagePacks.h"

#include <emscripten/emscripten.h>

#include "engine/Services.h"

// The bytes wait in the page until C++ has a buffer for them. A pack is gzipped (a host
// that knows no better sends it as it is); one a host has inflated on the way is taken as
// it comes.
EM_JS(void, sd_language_fetch, (int token, const char* url), {
    Module.sdPacks = Module.sdPacks || {};
    fetch(UTF8ToString(url))
        .then(function(r) { return r.ok ? r.arrayBuffer() : null; })
        .then(function(b) {
            var u = b && new Uint8Array(b);
            // Gzip data opens with the bytes 0x1f 0x8b. A body without them passes through
            // unchanged, as does the null of a failed response.
            if (!u || u.length < 2 || u[0] !== 0x1f || u[1] !== 0x8b) return b;
            if (typeof DecompressionStream !== "function") return null;
            return new Response(new Blob([u]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
        })
        .catch(function() { return null; })
        .then(function(b) {
            Module.sdPacks[token] = b ? new Uint8Array(b) : null;
            // An empty ArrayBuffer is still truthy, so an empty body reports 0 and a failure -1.
            Module._sd_web_language_arrived(token, b ? b.byteLength : -1);
        });
});

EM_JS(void, sd_language_take, (int token, unsigned char* into), {
    var b = Module.sdPacks[token];
    if (b) HEAPU8.set(b, into);
    delete Module.sdPacks[token];
});

// The joined text stays in Module until the take call, so the length measured here matches what is
// copied.
EM_JS(int, sd_languages_get, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    Module.sdLanguagesText = Array.prototype.join.call(list, ",");
    return lengthBytesUTF8(Module.sdLanguagesText);
});

EM_JS(void, sd_languages_take, (char* buffer, int capacity), { stringToUTF8(Module.sdLanguagesText, buffer, capacity); });

EM_JS(void, sd_page_language, (const char* code, int rtl), {
    document.documentElement.lang = UTF8ToString(code);
    document.documentElement.dir = rtl ? "rtl" : "ltr";
});

namespace sd::web {

void WebLanguagePacks::request(const LanguageInfo& language, std::function<void(PackBytes)> arrived) {
    const int token = next_++;
    const std::string url = "lang/" + std::string(language.code) + ".pack";
    waiting_[token] = {url, std::move(arrived)};
    sd_language_fetch(token, url.c_str());
}

void WebLanguagePacks::arrived(int token, int size) {
    auto it = waiting_.find(token);
    if (it == waiting_.end()) return;
    // Moved out and erased before the callback runs, so the callback may make a new request, and a
    // repeated token finds nothing.
    auto [url, done] = std::move(it->second);
    waiting_.erase(it);
    if (size < 0) {
        if (log_) log_->write("web: cannot fetch " + url);
        sd_language_take(token, nullptr);
        done(nullptr);
        return;
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(size));
    sd_language_take(token, bytes->data());
    done(std::move(bytes));
}

std::vector<std::string> browserLanguages() {
    const int n = sd_languages_get();
    // One byte more for the terminator stringToUTF8 writes; the resize below drops it.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    sd_languages_take(text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n));
    std::vector<std::string> out;
    std::size_t start = 0;
    // "en,,fr" gives "en" (0 to 2), skips the empty piece at 3, then gives "fr" (4 to 6).
    while (start < text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void setPageLanguage(const LanguageInfo& language) {
    sd_page_language(std::string(language.code).c_str(), language.rightToLeft ? 1 : 0);
}

}  // namespace sd::web
