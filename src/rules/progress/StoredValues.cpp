#include "rules/progress/StoredValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/Services.h"
#include "engine/Settings.h"

namespace sd {

namespace {

// As a stream writes them by default (six significant digits), without the stream: the
// browser build would carry the whole of iostreams and its locales for these few lines.
std::string decimal(int value) { return std::to_string(value); }

std::string decimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

template <typename T>
std::string rangeText(T lowest, T highest) {
    return decimal(lowest) + " to " + decimal(highest);
}

}  // namespace

int readStored(Settings& settings, Log& log, const StoredInt& rule) {
    const std::optional<SettingValue> held = settings.find(rule.key);
    if (!held) return rule.defaultValue;
    int used = rule.defaultValue;
    std::string what;
    if (const int* v = std::get_if<int>(&*held)) {
        if (*v >= rule.lowest && *v <= rule.highest) return *v;
        if (rule.clampOutside) used = std::clamp(*v, rule.lowest, rule.highest);
        what = decimal(*v) + " is outside " + rangeText(rule.lowest, rule.highest);
    } else {
        // A real where an int belongs reads truncated, as the rules turn reals into ints.
        const float real = std::get<float>(*held);
        const std::optional<int> i = intFromReal(real);
        if (i && *i >= rule.lowest && *i <= rule.highest) return *i;
        if (!std::isnan(real) && rule.clampOutside)
            used = real < static_cast<float>(rule.lowest) ? rule.lowest : rule.highest;
        what = decimal(real) + " is outside " + rangeText(rule.lowest, rule.highest);
    }
    log.write("settings: stored \"" + std::string(rule.key) + "\" " + what + "; using " + decimal(used));
    settings.setInt(rule.key, used);
    return used;
}

float readStored(Settings& settings, Log& log, const StoredReal& rule) {
    const std::optional<SettingValue> held = settings.find(rule.key);
    if (!held) return rule.defaultValue;
    const float v = std::holds_alternative<float>(*held) ? std::get<float>(*held)
                                                          : static_cast<float>(std::get<int>(*held));
    if (v >= rule.lowest && v <= rule.highest) return v;
    // Not a number: the default; an infinity or any other number: the nearer end.
    const float used = std::isnan(v) ? rule.defaultValue : std::clamp(v, rule.lowest, rule.highest);
    log.write("settings: stored \"" + std::string(rule.key) + "\" " + decimal(v) + " is outside " +
              rangeText(rule.lowest, rule.highest) + "; using " + decimal(used));
    settings.setFloat(rule.key, used);
    return used;
}

int addCoins(int balance, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace sd
