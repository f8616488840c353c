// Stored settings in the browser's localStorage, in the same JSON text as the desktop file:
// {"version": 1, "ints": {...}, "reals": {...}}, under one key.
//
// Mirrors the file store's rules with keys for files: "<key>" holds the values, "<key>.bak"
// the previous good text, "<key>.corrupt" a text that did not parse or had the wrong shape.
// A bad text is never overwritten blindly: it is kept as "<key>.corrupt" first, the values
// come from the backup when that one is good, else from the defaults, and one line says so.
// A write that fails (quota, storage disabled) keeps the game running on the values in
// memory, says so once, and is retried at the next flush.
#pragma once

#include <string>

#include "platform/Services.h"
#include "platform/Settings.h"

namespace sd::web {

class WebSettings : public MemorySettings {
public:
    enum class LoadOutcome { FirstRun, Loaded, FromBackup, Defaults, Unavailable };

    WebSettings(std::string key, Log* log);

    LoadOutcome load();
    void flush() override;

    const std::string& key() const { return key_; }
    bool writeFailing() const { return failing_; }

private:
    void say(const std::string& line) const;

    std::string key_;
    Log* log_;
    std::string lastGood_;  // the text now under key_, when it is good
    std::string unkeptBad_;  // a bad text not yet kept aside: nothing writes over it till it is
    bool failing_ = false;
    bool rewrite_ = false;
};

}  // namespace sd::web
