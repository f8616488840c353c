// Language packs in the browser: fetched on demand from lang/CODE.pack beside the page
// (the service worker keeps each one fetched, so a stored language plays offline), handed
// to the game when the fetch ends, on the page's main thread between frames. A failed
// fetch hands it nothing (so does a browser that cannot inflate gzip); the game then
// speaks English.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Language.h"

namespace sd {
class Log;
}

namespace sd::web {

class WebLanguagePacks : public LanguagePacks {
public:
    explicit WebLanguagePacks(Log* log) : log_(log) {}
    void request(const LanguageInfo& language, std::function<void(PackBytes)> arrived) override;
    // The page's answer for the fetch `token`: `size` bytes to take, or -1 for none.
    void arrived(int token, int size);

private:
    Log* log_;
    int next_ = 1;
    std::map<int, std::pair<std::string, std::function<void(PackBytes)>>> waiting_;
};

// navigator.languages, most wanted first.
std::vector<std::string> browserLanguages();
// The page's lang and dir attributes, for its screen readers.
void setPageLanguage(const LanguageInfo& language);

}  // namespace sd::web
