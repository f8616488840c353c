// What every store must make of any stored text: values a save writes and reads back as
// they are, and every number the rules compute with read inside its range.
#pragma once

#include <cmath>

#include "hosts/common/SettingsText.h"
#include "fuzz/FuzzInput.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "rules/progress/StoredValues.h"

namespace sd::fuzz {

struct NoLog : Log {
    void write(const std::string&) override {}
};

inline void checkLoaded(Settings& settings) {
    std::string why;
    const auto back = parseSettingsText(settingsText(settings.all()), why);
    require(back && back->leftOut.empty());
    for (const auto& [key, value] : settings.all())
        if (const float* f = std::get_if<float>(&value)) require(std::isfinite(*f));
    NoLog log;
    for (const StoredInt& rule : stored::kIntRules) {
        const int v = readStored(settings, log, rule);
        require(v >= rule.lowest && v <= rule.highest);
    }
    const float speed = readStored(settings, log, stored::kHandSpeed);
    require(speed >= stored::kHandSpeed.lowest && speed <= stored::kHandSpeed.highest);
    settings.setInt("coins", addCoins(settings.getInt("coins", 0), 1000));
}

}  // namespace sd::fuzz
