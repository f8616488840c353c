#include "hosts/web/WebSettings.h"

#include <memory>
#include <utility>

#include "hosts/web/BrowserStorage.h"

namespace sd::web {

namespace {

class BrowserMedium : public SettingsMedium {
public:
    explicit BrowserMedium(const std::string& key) : SettingsMedium(key), key_(key) {}

    std::string unreadable(const std::string& error) const override {
        return "settings: localStorage unavailable (" + error + "); playing on defaults in memory";
    }

    Read read(Copy copy) override {
        Read r;
        if (copy == Copy::Temporary) return r;  // a write is whole or not at all
        StorageRead s = storageGet(name(copy));
        r.text = std::move(s.value);
        r.error = std::move(s.error);
        r.status = s.status == StorageRead::Status::Found     ? Read::Status::Found
                   : s.status == StorageRead::Status::Missing ? Read::Status::Missing
                                                              : Read::Status::Failed;
        return r;
    }

    bool replace(const std::string& text, const std::string* previous, std::string& why, std::string&) override {
        // The backup first: should the main write then fail on the quota, the last good
        // text is still there to come back to.
        std::string error;
        bool ok = !previous || *previous == text || storageSet(name(Copy::Backup), *previous, error);
        ok = ok && storageSet(key_, text, error);
        if (!ok) why = "cannot write " + key_ + " (" + error + ")";
        return ok;
    }

    bool keepCorrupt(const std::string& text, std::string& why) override {
        return storageSet(name(Copy::Corrupt), text, why);
    }

private:
    std::string key_;
};

}  // namespace

WebSettings::WebSettings(std::string key, Log* log, Clock clock)
    : StoredSettings(std::make_unique<BrowserMedium>(key), log, std::move(clock)), key_(std::move(key)) {}

}  // namespace sd::web
