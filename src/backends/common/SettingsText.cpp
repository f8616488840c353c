/*
 * Converts stored settings to one line of JSON and back. settingsText() splits the values by type
 * into two objects, and parseSettingsText() merges them into one map again, refusing the whole
 * text at the first entry that does not fit. Reals go out through shortestRealForJson(), so a
 * finite float survives the round trip unchanged while the text stays short.
 */
#include "backends/common/SettingsText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace sd {

namespace {
using Json = nlohmann::json;
// The reader takes this number and no other, so raising it makes it refuse the files written
// before.
constexpr int kFileVersion = 1;
}  // namespace

double shortestRealForJson(float value) {
    // Fewest significant digits that read back as the same float (9 always do).
    char buf[64];
    // 0.1f passes with one digit; 0.25f prints as 0.2 with one, which reads back as another float,
    // and passes with two. NaN never compares equal and falls out of the loop.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        double d = std::strtod(buf, nullptr);
        if (static_cast<float>(d) == value) return d;
    }
    return static_cast<double>(value);  // exact, only longer to read
}

bool parseSettingsText(const std::string& text, std::map<std::string, SettingValue>& values, std::string& why) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != kFileVersion) {
        why = "no \"version\": 1";
        return false;
    }
    auto ints = doc.find("ints");
    auto reals = doc.find("reals");
    if (ints == doc.end() || !ints->is_object() || reals == doc.end() || !reals->is_object()) {
        why = "no \"ints\" and \"reals\" objects";
        return false;
    }
    std::map<std::string, SettingValue> out;
    for (auto it = ints->begin(); it != ints->end(); ++it) {
        const Json& v = it.value();
        bool inRange = false;
        // Tested first because is_number_integer() holds for unsigned values too:
        // 18446744073709551615 read as signed would become -1 and pass the range check.
        if (v.is_number_unsigned()) {
            inRange = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        } else if (v.is_number_integer()) {
            auto i = v.get<std::int64_t>();
            inRange = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
        }
        if (!inRange) {
            why = "\"ints\"." + it.key() + " is not a 32-bit integer";
            return false;
        }
        out[it.key()] = static_cast<int>(v.get<std::int64_t>());
    }
    for (auto it = reals->begin(); it != reals->end(); ++it) {
        const Json& v = it.value();
        if (!v.is_number()) {
            why = "\"reals\"." + it.key() + " is not a number";
            return false;
        }
        // Both kinds share one map, so the real would otherwise replace the int without a word.
        if (out.count(it.key())) {
            why = "\"" + it.key() + "\" is both an int and a real";
            return false;
        }
        out[it.key()] = static_cast<float>(v.get<double>());
    }
    values = std::move(out);
    return true;
}

std::string settingsText(const std::map<std::string, SettingValue>& values) {
    // A default Json is null, which the reader refuses; object() makes an empty map come out as
    // {}.
    Json ints = Json::object();
    Json reals = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else {
            float f = std::get<float>(value);
            // JSON has no NaN or infinity; such a value is not worth a file it cannot read.
            if (std::isfinite(f)) reals[key] = shortestRealForJson(f);
        }
    }
    Json doc = Json::object();
    doc["version"] = kFileVersion;
    doc["ints"] = std::move(ints);
    doc["reals"] = std::move(reals);
    return doc.dump() + "\n";
}

}  // namespace sd
