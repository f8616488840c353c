// The text of the stored settings, as the file store and the browser store keep it:
//
//     {"version": 1, "ints": {"level": 3, "coins": 250}, "reals": {"handspeed": 300.0}}
//
// It is written on one line with its keys sorted, {"ints":{...},"reals":{...},"version":1}.
// Reals are written with the fewest digits that read back as the same float ("0.1", not
// "0.10000000149011612"); the headless trace writes its numbers the same way.
//
// Reading is strict JSON (RFC 8259), with what a hand edit or a damaged medium leaves
// read on purpose rather than refused whole: a UTF-8 byte order mark is skipped; bytes that
// are not UTF-8 read as U+FFFD, and a key so changed is left out; bytes after the settings'
// object leave the values it gives, the text counting as damaged in part. A repeated
// "version", "ints" or "reals" makes the text unreadable (which one was meant?); a key
// repeated inside "ints" or "reals" is left out, neither of its values trusted. A number
// beyond a double's range is not JSON any reader can hold: the text does not read. Nesting
// costs no stack: the reader keeps no tree.
#pragma once

#include <functional>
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
    // real beyond a float's range), a key in both, a repeated key or one that is not UTF-8
    // is left out alone: the other keys still read. Bytes after the object are an entry too.
    std::vector<std::string> leftOut;
    // The key each entry of leftOut names, or "" for an entry about no one key.
    std::vector<std::string> leftOutKeys;
};

// Which keys to read; the others are left out, counted as one entry.
using SettingsKeyFilter = bool (*)(const std::string&);

// Reads a text; nothing (and `why`, a few words) when it is not JSON or not of the shape
// above: an object with "version": 1 and "ints" and "reals" objects.
std::optional<SettingsRead> parseSettingsText(const std::string& text, std::string& why,
                                              SettingsKeyFilter keep = nullptr);

// The shortest decimal that reads back as exactly this single-precision value.
double shortestRealForJson(float value);

}  // namespace sd
