// localStorage for the web store built natively: a map of items, and refusals on cue (a
// read or a write that throws, as a browser does with storage disabled or its quota full).
// It stands in for BrowserStorage.cpp, whose calls go to the page.
#pragma once

#include <map>
#include <set>
#include <string>

namespace sd::test {

struct FakeBrowserStorage {
    std::map<std::string, std::string> items;
    bool readsFail = false;            // every read throws (storage disabled)
    std::set<std::string> readFails;   // reads of these keys throw
    std::set<std::string> writeFails;  // writes of these keys throw (a full quota)
    bool writesFail = false;           // every write throws
    int writes = 0;
    std::string readError = "SecurityError: storage is disabled";
    std::string writeError = "QuotaExceededError: the quota has been exceeded";

    // The one the web store reaches, emptied.
    static FakeBrowserStorage& reset();
    static FakeBrowserStorage& current();
};

}  // namespace sd::test
