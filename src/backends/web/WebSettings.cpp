/*
 * Keeps all settings as one text in the browser's localStorage, with the previous good text under
 * ".bak" and a damaged one under ".corrupt". load() chooses between the main text, the backup and
 * defaults, and leaves notes for flush() in lastGood_, unkeptBad_ and rewrite_. flush() then
 * writes in a fixed order: damaged text, backup, main. After a failure the values stay marked as
 * unsaved, so the next flush() tries again.
 */
#include "backends/web/WebSettings.h"

#include <map>
#include <utility>

#include "backends/common/SettingsText.h"
#include "backends/web/BrowserStorage.h"

namespace sd::web {

WebSettings::WebSettings(std::string key, Log* log) : key_(std::move(key)), log_(log) {}

void WebSettings::say(const std::string& line) const {
    if (log_) log_->write(line);
}

WebSettings::LoadOutcome WebSettings::load() {
    // Starting empty and clean means that the early returns below leave nothing to write until a
    // setting changes.
    replaceAll({});
    markClean();
    StorageRead main = storageGet(key_);
    if (main.status == StorageRead::Status::Missing) return LoadOutcome::FirstRun;
    if (main.status == StorageRead::Status::Failed) {
        // Flushes will keep trying; progress lives in memory until storage comes back.
        say("settings: localStorage unavailable (" + main.error + "); playing on defaults in memory");
        return LoadOutcome::Unavailable;
    }

    std::map<std::string, SettingValue> values;
    std::string why;
    if (parseSettingsText(main.value, values, why)) {
        replaceAll(std::move(values));
        markClean();
        lastGood_ = main.value;
        return LoadOutcome::Loaded;
    }

    std::string error;
    std::string kept = "kept as " + key_ + ".corrupt";
    if (!storageSet(key_ + ".corrupt", main.value, error)) {
        kept = "could not be kept aside yet (" + error + ")";
        // Held in memory so that flush() can store it before the main key is overwritten.
        unkeptBad_ = main.value;
    }
    std::map<std::string, SettingValue> backup;
    std::string backupWhy;
    StorageRead bak = storageGet(key_ + ".bak");
    if (bak.status == StorageRead::Status::Found && parseSettingsText(bak.value, backup, backupWhy)) {
        say("settings: " + key_ + " is damaged (" + why + "), " + kept + "; restored from " + key_ + ".bak");
        replaceAll(std::move(backup));
        markClean();
        lastGood_ = bak.value;
        rewrite_ = true;  // put a good main value back at the next flush
        return LoadOutcome::FromBackup;
    }
    say("settings: " + key_ + " is damaged (" + why + "), " + kept + "; no good backup, using defaults");
    return LoadOutcome::Defaults;
}

void WebSettings::flush() {
    // rewrite_ lets a restored backup be written even though no value has changed.
    if (!(dirty() || rewrite_)) return;
    const std::string text = settingsText(all());
    std::string error;
    if (!unkeptBad_.empty()) {
        if (!storageSet(key_ + ".corrupt", unkeptBad_, error)) {
            if (!failing_) say("settings: cannot keep the damaged " + key_ + " aside (" + error + "); not writing over it yet");
            failing_ = true;
            return;
        }
        unkeptBad_.clear();
    }
    // The backup first: should the main write fail half-way through a quota, the last good
    // text is still there to come back to.
    bool ok = lastGood_.empty() || lastGood_ == text || storageSet(key_ + ".bak", lastGood_, error);
    // Skipped if the backup failed. lastGood_ moves on only after success: going from A to B
    // stores A as backup, then B, and only then remembers B.
    ok = ok && storageSet(key_, text, error);
    if (ok) {
        lastGood_ = text;
        markClean();
        rewrite_ = false;
        if (failing_) say("settings: saved " + key_ + " again");
        failing_ = false;
        return;
    }
    // Once per streak of failures, not once a frame.
    if (!failing_) say("settings: cannot write " + key_ + " (" + error + "); keeping the values in memory and retrying");
    failing_ = true;
}

}  // namespace sd::web
