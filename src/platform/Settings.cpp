/*
 * Keeps int and real settings in one map, where a key's value keeps the type it was stored with
 * and a read of the other type converts it. Both setters store first, then mark the store dirty
 * and tell the observer.
 */
#include "platform/Settings.h"

namespace sd {

int MemorySettings::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    // A stored real read as an int loses its fraction: 2.9 gives 2.
    return static_cast<int>(std::get<float>(it->second));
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

void MemorySettings::written(const std::string& key, const SettingValue& value) {
    dirty_ = true;
    if (observer_) observer_->onSettingWritten(key, value);
}

}  // namespace sd
