// The text of the stored settings, as the file store and the browser store keep it:
//
//     {"version": 1, "ints": {"level": 3, "coins": 250}, "reals": {"handspeed": 300.0}}
//
// It is written on one line with its keys sorted, {"ints":{...},"reals":{...},"version":1},
// and read by the strict reader of Json.h: no JSON library, so the browser build has none.
// Reals are written with the fewest digits that read back as the same float ("0.1", not
// "0.10000000149011612"); the headless trace writes its numbers the same way.
#pragma once

#include <map>
#include <string>

#include "platform/Settings.h"

namespace sd {

// The text for these values, one line with its newline. Reals that are not finite are left
// out: JSON has no NaN or infinity.
std::string settingsText(const std::map<std::string, SettingValue>& values);

// Reads a text; false (and `why`, a few words) when it does not parse or has the wrong
// shape (a real beyond a float's range included), and then `values` is left as it was.
bool parseSettingsText(const std::string& text, std::map<std::string, SettingValue>& values, std::string& why);

// The shortest decimal that reads back as exactly this single-precision value.
double shortestRealForJson(float value);

}  // namespace sd
