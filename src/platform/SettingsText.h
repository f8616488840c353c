// The stored settings as text: the one JSON shape that the settings file and the browser's
// storage both keep, {"ints": {...}, "reals": {...}, "version": 1} (keys in sorted order,
// no spaces) and a newline. Reals are written with the fewest digits that read back as the
// same float ("0.1", "300.0", "1.5e-08").
#pragma once

#include <map>
#include <string>

#include "platform/Settings.h"

namespace sd {

constexpr int kSettingsTextVersion = 1;

// The text for these values. A real that is not finite is left out: JSON cannot hold it.
std::string settingsText(const std::map<std::string, SettingValue>& values);

// False, and `why` in a few words, when the text is not JSON or does not have the shape: a
// "version" of 1, "ints" that are 32-bit integers, "reals" that are numbers a float can
// hold, and no key in both.
bool parseSettingsText(const std::string& text, std::map<std::string, SettingValue>& values, std::string& why);

// The fewest significant digits that read back as exactly this float, in C's %e form
// ("1e-01", "3.4028235e+38").
std::string shortestFloatText(float value);

}  // namespace sd
