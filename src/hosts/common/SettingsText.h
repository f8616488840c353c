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
#include <optional>
#include <string>
#include <vector>

#include "engine/Settings.h"

namespace sd {

// The text for these values, one line with its newline. Reals that are not finite are left
// out: JSON has no NaN or infinity.
std::string settingsText(const std::map<std::string, SettingValue>& values);

// What a text holds: every value it gives, and what it gives that no stored value can be.
struct SettingsRead {
    std::map<std::string, SettingValue> values;
    // One entry a member left out, saying why: "\"ints\".coins is not a 32-bit integer". A
    // member that is not an int in "ints" or a float in "reals" (a string, 2147483648, a
    // real beyond a float's range), or a key in both, is left out alone: the other keys
    // still read.
    std::vector<std::string> leftOut;
};

// Reads a text; nothing (and `why`, a few words) when it is not JSON or not of the shape
// above: an object with "version": 1 and "ints" and "reals" objects.
std::optional<SettingsRead> parseSettingsText(const std::string& text, std::string& why);

// The shortest decimal that reads back as exactly this single-precision value.
double shortestRealForJson(float value);

}  // namespace sd
