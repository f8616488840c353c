// Stored settings: typed int and real values by key, each read with a default.
//
// A write is visible to the next read at once; durability comes at flush(), which the
// runtime calls once at the end of every frame. Keys are never deleted.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace sd {

using SettingValue = std::variant<int, float>;

class Settings {
public:
    virtual ~Settings() = default;

    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual float getFloat(const std::string& key, float defaultValue) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    // Every key the store holds, with its value.
    virtual std::map<std::string, SettingValue> all() const = 0;
    // Makes the written values durable; a store that cannot write keeps them in memory
    // and tries again at the next flush.
    virtual void flush() {}
};

// Observes every write: the headless trace and tests listen here.
class SettingsObserver {
public:
    virtual ~SettingsObserver() = default;
    virtual void onSettingWritten(const std::string& key, const SettingValue& value) = 0;
};

// The plain in-memory store; the file and browser stores build on it.
class MemorySettings : public Settings {
public:
    int getInt(const std::string& key, int defaultValue) const override;
    float getFloat(const std::string& key, float defaultValue) const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    std::map<std::string, SettingValue> all() const override { return values_; }

    void setObserver(SettingsObserver* observer) { observer_ = observer; }
    // Replaces every value without notifying the observer (loading from storage).
    void replaceAll(std::map<std::string, SettingValue> values) { values_ = std::move(values); }
    bool dirty() const { return dirty_; }
    void markClean() { dirty_ = false; }

private:
    void written(const std::string& key, const SettingValue& value);

    std::map<std::string, SettingValue> values_;
    SettingsObserver* observer_ = nullptr;
    bool dirty_ = false;
};

}  // namespace sd
