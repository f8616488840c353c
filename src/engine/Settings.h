// Stored settings: typed int and real values by key, each read with a default.
//
// A write is visible to the next read at once; durability comes at flush(), which the
// runtime calls once at the end of every frame. Keys are never deleted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace sd {

using SettingValue = std::variant<int, float>;

// A real read as an int: truncated toward zero, as the rules turn reals into ints; nothing
// when no int holds it (beyond the int range, or not a number).
std::optional<int> intFromReal(float value);

class Settings {
public:
    virtual ~Settings() = default;

    // A real under the key reads as intFromReal's int, or the default when there is none.
    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual float getFloat(const std::string& key, float defaultValue) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    // Every key the store holds, with its value.
    virtual std::map<std::string, SettingValue> all() const = 0;
    // The value under the key as stored, of either type; nothing when it was never written.
    virtual std::optional<SettingValue> find(const std::string& key) const {
        auto values = all();
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    // Makes the written values durable, at the end of every frame; a store that cannot
    // write keeps them in memory and tries again later, waiting longer after each failure.
    virtual void flush() {}
    // The same, trying again at once however recent the last failure: a new scene, the
    // player leaving, the end of the run.
    virtual void flushNow() { flush(); }

    // Changes with every write, and no two stores share one: a reader that saw this
    // revision has nothing new to read.
    virtual std::uint64_t revision() const = 0;
};

// An int setting read every frame: looked up again only when its store has changed.
class IntSettingReader {
public:
    IntSettingReader(std::string key, int defaultValue) : key_(std::move(key)), default_(defaultValue) {}
    int read(const Settings& settings);

private:
    std::string key_;
    int default_;
    std::uint64_t seen_ = 0;  // no store's revision
    int value_ = 0;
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
    std::optional<SettingValue> find(const std::string& key) const override;

    void setObserver(SettingsObserver* observer) { observer_ = observer; }
    // Replaces every value without notifying the observer (loading from storage).
    void replaceAll(std::map<std::string, SettingValue> values);
    std::uint64_t revision() const override { return revision_; }
    bool dirty() const { return dirty_; }
    void markClean() { dirty_ = false; }

private:
    void written(const std::string& key, const SettingValue& value);

    std::map<std::string, SettingValue> values_;
    std::uint64_t revision_ = nextRevision();
    static std::uint64_t nextRevision();
    SettingsObserver* observer_ = nullptr;
    bool dirty_ = false;
};

}  // namespace sd
