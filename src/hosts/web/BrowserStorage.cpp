#include "hosts/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <vector>

// The value (or error text) is kept in JS until C++ has a buffer large enough for it.
EM_JS(int, sd_storage_get, (const char* key), {
    Module.sdStorageText = "";
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return -1;
        Module.sdStorageText = v;
        return lengthBytesUTF8(v);
    } catch (e) {
        Module.sdStorageText = String(e && e.name ? e.name + ": " + e.message : e);
        return -2 - lengthBytesUTF8(Module.sdStorageText);
    }
});

EM_JS(void, sd_storage_take, (char* buffer, int capacity), {
    stringToUTF8(Module.sdStorageText, buffer, capacity);
    Module.sdStorageText = "";
});

EM_JS(int, sd_storage_set, (const char* key, const char* value), {
    Module.sdStorageText = "";
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        Module.sdStorageText = String(e && e.name ? e.name + ": " + e.message : e);
        return 1 + lengthBytesUTF8(Module.sdStorageText);
    }
});

namespace sd::web {
namespace {

std::string take(int bytes) {
    std::vector<char> buffer(static_cast<std::size_t>(bytes) + 1, '\0');
    sd_storage_take(buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(bytes));
}

}  // namespace

StorageRead storageGet(const std::string& key) {
    StorageRead r;
    int n = sd_storage_get(key.c_str());
    if (n == -1) {
        r.status = StorageRead::Status::Missing;
    } else if (n < -1) {
        r.status = StorageRead::Status::Failed;
        r.error = take(-2 - n);
    } else {
        r.status = StorageRead::Status::Found;
        r.value = take(n);
    }
    return r;
}

bool storageSet(const std::string& key, const std::string& value, std::string& error) {
    int n = sd_storage_set(key.c_str(), value.c_str());
    if (n == 0) return true;
    error = take(n - 1);
    return false;
}

}  // namespace sd::web
