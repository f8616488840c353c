/*
 * Reaches the page's localStorage from C++ through small JS functions that catch what the browser
 * throws and answer with a single int. That int carries both the outcome and a byte count, so C++
 * can size a string before take() copies the waiting text out of Module.sdStorageBytes. The next
 * get or set drops whatever still waits there, so take() has to follow directly on the call whose
 * count it uses. The lock state and the notice line come from hooks the page puts on Module.
 */
#include "hosts/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <vector>

// A value (or an error text) waits in JS as UTF-8 bytes until C++ has room for it.
EM_JS(int, sd_storage_get, (const char* key), {
    Module.sdStorageBytes = null;
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        // A missing key needs its own number, because a stored empty value already answers 0.
        if (v === null) return -1;
        Module.sdStorageBytes = new TextEncoder().encode(v);
        return Module.sdStorageBytes.length;
    } catch (e) {
        Module.sdStorageBytes = new TextEncoder().encode(String(e && e.name ? e.name + ": " + e.message : e));
        // Starting at -2 keeps even an empty error text apart from -1: an 18-byte text gives -20,
        // and get() recovers -2 - (-20) = 18.
        return -2 - Module.sdStorageBytes.length;
    }
});

EM_JS(void, sd_storage_take, (char* buffer), {
    if (Module.sdStorageBytes) HEAPU8.set(Module.sdStorageBytes, buffer);
    Module.sdStorageBytes = null;
});

EM_JS(int, sd_storage_set, (const char* key, const char* value, int bytes), {
    Module.sdStorageBytes = null;
    try {
        window.localStorage.setItem(UTF8ToString(key), new TextDecoder().decode(HEAPU8.subarray(value, value + bytes)));
        return 0;
    } catch (e) {
        Module.sdStorageBytes = new TextEncoder().encode(String(e && e.name ? e.name + ": " + e.message : e));
        // One more than the length, so an empty error text still differs from 0, which means
        // success; set() takes the 1 off again.
        return 1 + Module.sdStorageBytes.length;
    }
});

EM_JS(void, sd_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

// 0: no lock in this browser, 1: asked, 2: this tab's, 3: another tab's.
EM_JS(int, sd_storage_lock, (), {
    var s = Module.sdSettingsLock;
    return s === "held" ? 2 : s === "elsewhere" ? 3 : s === "pending" ? 1 : 0;
});

// Progress that the browser may clear under pressure (or at the end of a private
// session) is asked to be kept, once there is progress.
EM_JS(void, sd_storage_persist, (), {
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(function (kept) {
            if (!kept) console.warn("storage: the browser may clear the saved progress under pressure (not persistent)");
        }, function () {});
});

EM_JS(void, sd_storage_notice, (const char* text, int lasting), {
    if (Module.sdSettingsNotice) Module.sdSettingsNotice(UTF8ToString(text), lasting !== 0);
});

namespace sd::web {
namespace {

// `bytes` must be the exact length of the waiting text: sd_storage_take copies all of it without
// checking the room.
std::string take(int bytes) {
    std::string text(static_cast<std::size_t>(bytes), '\0');
    sd_storage_take(text.data());
    return text;
}

}  // namespace

KeyValueStorage::Value BrowserStorage::get(const std::string& key) {
    Value v;
    const int n = sd_storage_get(key.c_str());
    if (n == -1) {
        v.status = Value::Status::Missing;
    } else if (n < -1) {
        v.status = Value::Status::Failed;
        v.error = take(-2 - n);
    } else {
        v.status = Value::Status::Found;
        v.text = take(n);
    }
    return v;
}

bool BrowserStorage::set(const std::string& key, const std::string& value, std::string& error) {
    const int n = sd_storage_set(key.c_str(), value.data(), static_cast<int>(value.size()));
    if (n != 0) {
        error = take(n - 1);
        return false;
    }
    // Asked after the first write that succeeds, and once per object whatever the browser answers.
    if (!persistAsked_) {
        persistAsked_ = true;
        sd_storage_persist();
    }
    return true;
}

void BrowserStorage::remove(const std::string& key) { sd_storage_remove(key.c_str()); }

// Works on the text set() returns, which begins with the exception's name before the colon, so
// matching the start is enough.
bool BrowserStorage::outOfRoom(const std::string& error) const {
    return error.rfind("QuotaExceededError", 0) == 0 || error.rfind("NS_ERROR_DOM_QUOTA_REACHED", 0) == 0;
}

SettingsMedium::Claim BrowserStorage::claim(std::string& why) {
    switch (sd_storage_lock()) {
        case 1: return SettingsMedium::Claim::Pending;
        case 2: return SettingsMedium::Claim::Held;
        case 3: why = "the game is open in another tab, which saves the progress"; return SettingsMedium::Claim::Elsewhere;
        default: return SettingsMedium::Claim::Unguarded;
    }
}

void showSettingsNotice(const std::string& sentence, bool lasting) { sd_storage_notice(sentence.c_str(), lasting ? 1 : 0); }

}  // namespace sd::web
