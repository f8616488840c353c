// localStorage through a narrow door. Every access may fail: storage disabled by the user
// or the browser (a SecurityError on access), or full (a QuotaExceededError on write).
// Failures come back as values with the browser's error name, never as exceptions.
#pragma once

#include <string>

namespace sd::web {

struct StorageRead {
    enum class Status { Found, Missing, Failed } status = Status::Missing;
    std::string value;  // Found
    std::string error;  // Failed: the browser's error name and message
};

StorageRead storageGet(const std::string& key);
// True when written; otherwise `error` holds the browser's reason.
bool storageSet(const std::string& key, const std::string& value, std::string& error);

}  // namespace sd::web
