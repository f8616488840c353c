#include "engine/Settings.h"

#include <atomic>

namespace sd {

std::optional<int> intFromReal(float value) {
    // Both ends are exact floats; NaN fails either test.
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<SettingValue> MemorySettings::find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int MemorySettings::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return intFromReal(std::get<float>(it->second)).value_or(defaultValue);
}

float MemorySettings::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return static_cast<float>(std::get<int>(it->second));
}

void MemorySettings::setInt(const std::string& key, int value) {
    values_[key] = value;
    written(key, value);
}

void MemorySettings::setFloat(const std::string& key, float value) {
    values_[key] = value;
    written(key, value);
}

// Revisions are unique across every store of the process, so a reader that moves from one
// store to another never mistakes one's revision for the other's; stores may live on
// several threads.
std::uint64_t MemorySettings::nextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void MemorySettings::replaceAll(std::map<std::string, SettingValue> values) {
    values_ = std::move(values);
    revision_ = nextRevision();
}

void MemorySettings::written(const std::string& key, const SettingValue& value) {
    revision_ = nextRevision();
    dirty_ = true;
    if (observer_) observer_->onSettingWritten(key, value);
}

int IntSettingReader::read(const Settings& settings) {
    const std::uint64_t now = settings.revision();
    if (now != seen_) {
        value_ = settings.getInt(key_, default_);
        seen_ = now;
    }
    return value_;
}

}  // namespace sd
