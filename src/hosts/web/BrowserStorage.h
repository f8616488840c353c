// localStorage through a narrow door, as the key-value store of the settings. Every access
// may fail: storage disabled by the user or the browser (a SecurityError on access), or
// full (a QuotaExceededError on write). Failures come back as values with the browser's
// error name, never as exceptions.
//
// Texts cross as UTF-8 bytes with their length: a NUL inside a value is kept, and a lone
// surrogate in a stored value reads as U+FFFD instead of merging with the next character.
// The lock is the page's (index.html asks for the Web Lock "slapduel-settings" as it
// starts); a browser without Web Locks leaves the store unguarded.
#pragma once

#include <string>

#include "hosts/common/KeyValueSettings.h"

namespace sd::web {

class BrowserStorage : public KeyValueStorage {
public:
    Value get(const std::string& key) override;
    bool set(const std::string& key, const std::string& value, std::string& error) override;
    void remove(const std::string& key) override;
    bool outOfRoom(const std::string& error) const override;
    SettingsMedium::Claim claim(std::string& why) override;

private:
    bool persistAsked_ = false;
};

// Shows the player a sentence about their progress (another tab, a full store), in the
// page's notice line.
void showSettingsNotice(const std::string& sentence, bool lasting);

}  // namespace sd::web
