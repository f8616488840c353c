// Stored settings in the browser's localStorage, in the same JSON text as the desktop file,
// by the same rules (StoredSettings.h), with keys for files: "<key>" holds the values,
// "<key>.bak" the previous good text, "<key>.corrupt" a text that did not read. A write
// to storage replaces a value whole, so there is no temporary copy.
//
// Every access may fail: storage refused by the user or the browser, or a full quota. A
// write that fails keeps the game on the values in memory and is tried again later; a
// first read that fails leaves storage alone for the whole page, since writing would put
// this page's defaults over progress it never read.
#pragma once

#include <string>

#include "hosts/common/StoredSettings.h"

namespace sd::web {

class WebSettings : public StoredSettings {
public:
    WebSettings(std::string key, Log* log, Clock clock = {});

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

}  // namespace sd::web
