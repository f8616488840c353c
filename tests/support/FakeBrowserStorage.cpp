/*
 * Backs the web host's storage calls with one in-process map, so code using them runs natively.
 * Both calls consult the shared instance, where a test sets contents and refusals beforehand.
 */
#include "support/FakeBrowserStorage.h"

#include "hosts/web/BrowserStorage.h"

namespace sd::test {

FakeBrowserStorage& FakeBrowserStorage::current() {
    static FakeBrowserStorage storage;
    return storage;
}

// Assigns over the same object, so references already held stay valid but see the defaults.
FakeBrowserStorage& FakeBrowserStorage::reset() { return current() = FakeBrowserStorage{}; }

}  // namespace sd::test

namespace sd::web {

StorageRead storageGet(const std::string& key) {
    auto& s = test::FakeBrowserStorage::current();
    StorageRead r;
    if (s.readsFail || s.readFails.count(key)) {
        r.status = StorageRead::Status::Failed;
        r.error = s.readError;
        return r;
    }
    auto it = s.items.find(key);
    if (it == s.items.end()) return r;
    r.status = StorageRead::Status::Found;
    r.value = it->second;
    return r;
}

bool storageSet(const std::string& key, const std::string& value, std::string& error) {
    auto& s = test::FakeBrowserStorage::current();
    if (s.writesFail || s.writeFails.count(key)) {
        error = s.writeError;
        return false;
    }
    // Only accepted writes count; a refused one returns earlier and keeps the old value.
    ++s.writes;
    s.items[key] = value;
    return true;
}

}  // namespace sd::web
