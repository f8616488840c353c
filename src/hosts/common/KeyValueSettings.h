// Stored settings in a store of text values by key whose every write replaces a value
// whole (the browser's localStorage), in the same JSON text as the settings file, by the
// same rules (StoredSettings.h): "<key>" holds the values, "<key>.bak" the previous good
// text, "<key>.corrupt" a text that did not read. A write is whole or not at all, so there
// is no temporary copy.
//
// Every access may fail: storage refused by the user or the browser, or a full quota. A
// write that fails keeps the game on the values in memory and is tried again later; a
// first read that fails leaves storage alone for the whole page, since writing would put
// this page's defaults over progress it never read. With the quota full, the progress
// comes first: the backup may go unwritten, and the store's own copies beside it are
// removed to make room; a damaged value too large to keep whole keeps its first
// kCorruptHeadBytes instead of blocking every save.
#pragma once

#include <cstddef>
#include <string>

#include "hosts/common/StoredSettings.h"

namespace sd {

// The store behind KeyValueSettings, and whether this copy of the game may write it.
class KeyValueStorage {
public:
    struct Value {
        enum class Status { Found, Missing, Failed } status = Status::Missing;
        std::string text;   // Found
        std::string error;  // Failed: the store's error name and message
    };
    virtual ~KeyValueStorage() = default;
    virtual Value get(const std::string& key) = 0;
    // True when written; otherwise `error` holds the store's reason.
    virtual bool set(const std::string& key, const std::string& value, std::string& error) = 0;
    virtual void remove(const std::string& key) = 0;
    // Whether the error of a failed set() was a full quota.
    virtual bool outOfRoom(const std::string& error) const = 0;
    // The lock that lets one copy of the game (one tab) write; `why` says who holds it.
    virtual SettingsMedium::Claim claim(std::string& why) = 0;
};

class KeyValueSettings : public StoredSettings {
public:
    static constexpr std::size_t kCorruptHeadBytes = 64 * 1024;

    // `storage` outlives the store.
    KeyValueSettings(std::string key, KeyValueStorage& storage, Log* log, Clock clock = {});

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

}  // namespace sd
