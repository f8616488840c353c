#include "hosts/common/KeyValueSettings.h"

#include <memory>
#include <utility>

namespace sd {

namespace {

class KeyValueMedium : public SettingsMedium {
public:
    KeyValueMedium(const std::string& key, KeyValueStorage& storage) : SettingsMedium(key), key_(key), storage_(storage) {}

    Claim claim(std::string& why) override { return storage_.claim(why); }

    std::string unreadable(const std::string& error) const override {
        return "settings: localStorage unavailable (" + error + "); playing on defaults in memory";
    }

    Read read(Copy copy) override {
        Read r;
        if (copy == Copy::Temporary) return r;  // a write is whole or not at all
        KeyValueStorage::Value v = storage_.get(name(copy));
        r.text = std::move(v.text);
        r.error = std::move(v.error);
        r.status = v.status == KeyValueStorage::Value::Status::Found     ? Read::Status::Found
                   : v.status == KeyValueStorage::Value::Status::Missing ? Read::Status::Missing
                                                                         : Read::Status::Failed;
        return r;
    }

    bool replace(const std::string& text, const std::string* previous, bool damaged, std::string& why,
                 std::string& warning) override {
        std::string error;
        if (damaged) {
            why = "cannot keep the damaged " + key_ + " aside";
            return false;
        }
        // The backup first, so that a refused main write still leaves the last good text
        // to come back to; but a backup refused for room does not stop the progress.
        if (previous && *previous != text && !storage_.set(name(Copy::Backup), *previous, error)) {
            if (!storage_.outOfRoom(error)) {
                why = "cannot write " + name(Copy::Backup) + " (" + error + ")";
                return false;
            }
            warning = "could not keep " + name(Copy::Backup) + " (" + error + ")";
        }
        if (!storage_.set(key_, text, error)) {
            lastOutOfRoom_ = storage_.outOfRoom(error);
            why = "cannot write " + key_ + " (" + error + ")";
            return false;
        }
        return true;
    }

    bool keepCorrupt(const std::string& text, std::string& why) override {
        const std::string corrupt = name(Copy::Corrupt);
        if (storage_.set(corrupt, text, why)) return true;
        if (!storage_.outOfRoom(why) || text.size() <= KeyValueSettings::kCorruptHeadBytes) return false;
        // Too large to keep whole beside itself: its start, which says what it was.
        std::size_t cut = KeyValueSettings::kCorruptHeadBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
        return storage_.set(corrupt, text.substr(0, cut), why);
    }

    // The corrupt copy first, then the backup: the progress itself matters more than both.
    bool makeRoom(std::string& freed) override {
        if (!lastOutOfRoom_) return false;
        lastOutOfRoom_ = false;
        for (Copy copy : {Copy::Corrupt, Copy::Backup}) {
            if (storage_.get(name(copy)).status != KeyValueStorage::Value::Status::Found) continue;
            storage_.remove(name(copy));
            freed = "removed " + name(copy);
            return true;
        }
        return false;
    }

private:
    std::string key_;
    KeyValueStorage& storage_;
    bool lastOutOfRoom_ = false;
};

}  // namespace

KeyValueSettings::KeyValueSettings(std::string key, KeyValueStorage& storage, Log* log, Clock clock)
    : StoredSettings(std::make_unique<KeyValueMedium>(key, storage), log, std::move(clock)), key_(std::move(key)) {}

}  // namespace sd
