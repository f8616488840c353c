#include "hosts/common/SettingsText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "hosts/common/Json.h"

namespace sd {

double shortestRealForJson(float value) {
    // Fewest significant digits that read back as the same float (9 always do).
    char buf[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        double d = std::strtod(buf, nullptr);
        if (static_cast<float>(d) == value) return d;
    }
    return static_cast<double>(value);  // exact, only longer to read
}

namespace {

constexpr int kTextVersion = 1;

// Below this a double rounds to a finite float; from it on, to infinity.
constexpr double kFloatLimit = 0x1.ffffffp+127;

}  // namespace

std::string settingsText(const std::map<std::string, SettingValue>& values) {
    Json doc;
    doc["ints"] = Json::object();
    doc["reals"] = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            doc["ints"][key] = *i;
        } else if (const float f = std::get<float>(value); std::isfinite(f)) {
            // The double of the float's shortest digits writes as those digits.
            doc["reals"][key] = shortestRealForJson(f);
        }
    }
    doc["version"] = kTextVersion;
    return doc.dump() + "\n";
}

std::optional<SettingsRead> parseSettingsText(const std::string& text, std::string& why) {
    const std::optional<Json> doc = Json::parse(text);
    if (!doc) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!doc->isObject()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    const Json* version = doc->find("version");
    if (!version || version->integerIn(kTextVersion, kTextVersion) != kTextVersion) {
        why = "no \"version\": 1";
        return std::nullopt;
    }
    const Json* ints = doc->find("ints");
    const Json* reals = doc->find("reals");
    if (!ints || !ints->isObject() || !reals || !reals->isObject()) {
        why = "no \"ints\" and \"reals\" objects";
        return std::nullopt;
    }
    SettingsRead read;
    for (const auto& [key, v] : *ints->members()) {
        const auto i = v.integerIn(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!i)
            read.leftOut.push_back("\"ints\"." + key + " is not a 32-bit integer");
        else if (reals->find(key))
            read.leftOut.push_back("\"" + key + "\" is both an int and a real");
        else
            read.values[key] = static_cast<int>(*i);
    }
    for (const auto& [key, v] : *reals->members()) {
        if (ints->find(key)) continue;  // said above
        if (!v.isNumber())
            read.leftOut.push_back("\"reals\"." + key + " is not a number");
        else if (!(std::fabs(v.number()) < kFloatLimit))
            read.leftOut.push_back("\"reals\"." + key + " is beyond a float's range");
        else
            read.values[key] = static_cast<float>(v.number());
    }
    return read;
}

}  // namespace sd
