// localStorage for the settings store built natively: a map of items, refusals on cue (a
// read or a write that throws, as a browser does with storage disabled or its quota full),
// and the lock of one tab, taken or not.
#pragma once

#include <map>
#include <set>
#include <string>

#include "hosts/common/KeyValueSettings.h"

namespace sd::test {

struct FakeBrowserStorage : KeyValueStorage {
    std::map<std::string, std::string> items;
    bool readsFail = false;            // every read throws (storage disabled)
    std::set<std::string> readFails;   // reads of these keys throw
    std::set<std::string> writeFails;  // writes of these keys throw (a full quota)
    bool writesFail = false;           // every write throws
    // A quota in bytes over every item's key and value; 0: none.
    std::size_t quota = 0;
    SettingsMedium::Claim lock = SettingsMedium::Claim::Held;
    int writes = 0;
    std::string readError = "SecurityError: storage is disabled";
    std::string writeError = "QuotaExceededError: the quota has been exceeded";

    Value get(const std::string& key) override {
        Value v;
        if (readsFail || readFails.count(key)) {
            v.status = Value::Status::Failed;
            v.error = readError;
            return v;
        }
        auto it = items.find(key);
        if (it == items.end()) return v;
        v.status = Value::Status::Found;
        v.text = it->second;
        return v;
    }
    bool set(const std::string& key, const std::string& value, std::string& error) override {
        if (writesFail || writeFails.count(key) || (quota && used(key) + key.size() + value.size() > quota)) {
            error = writeError;
            return false;
        }
        ++writes;
        items[key] = value;
        return true;
    }
    void remove(const std::string& key) override { items.erase(key); }
    bool outOfRoom(const std::string& error) const override { return error.rfind("QuotaExceededError", 0) == 0; }
    SettingsMedium::Claim claim(std::string& why) override {
        if (lock == SettingsMedium::Claim::Elsewhere) why = "the game is open in another tab";
        return lock;
    }

    // Bytes held by every item but `except`.
    std::size_t used(const std::string& except = {}) const {
        std::size_t n = 0;
        for (const auto& [k, v] : items)
            if (k != except) n += k.size() + v.size();
        return n;
    }
};

}  // namespace sd::test
