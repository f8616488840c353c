/*
 * Reads, checks and prints the rule table through one list, in which each entry ties a name to a
 * table member and its range. Both readers change a copy and assign it to the caller's table only
 * after the checks pass, so refused input changes nothing. The printed text is also what the
 * checksum is taken over.
 */
#include "tools/balance/RulesFile.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace sd::balance {

namespace {

using T = RuleTable;

// Zero or more of each step, but at least one coin a price (a free purchase is bought for
// ever) and a meter that moves.
const std::vector<RuleField> kFields = {
    {"firstHealth", "the player's full health before any purchase", &T::firstHealth, nullptr, 1, 1e6},
    {"firstSlapPower", "the player's slap power before any purchase", &T::firstSlapPower, nullptr, 1, 1e6},
    {"firstLevelOpponentHealth", "the opponent's health on level 1", &T::firstLevelOpponentHealth, nullptr, 1, 1e6},
    {"opponentHealthPerLevel", "opponent health per level, on top of the player's health and slap power",
     &T::opponentHealthPerLevel, nullptr, 0, 1e4},
    {"opponentSlapLow", "an opponent slap takes at least this share of the slap power", nullptr,
     &T::opponentSlapLow, 0, 10},
    {"opponentSlapHigh", "and at most this share", nullptr, &T::opponentSlapHigh, 0, 10},
    {"winCoinsPerLevel", "coins for a won level, per level number", &T::winCoinsPerLevel, nullptr, 0, 1e5},
    {"lossCoinsPerLevel", "coins for a lost level, per level number", &T::lossCoinsPerLevel, nullptr, 0, 1e5},
    {"rewardMultiplier", "a watched rewarded ad makes the level's coins this many times", &T::rewardMultiplier,
     nullptr, 1, 100},
    {"pricePerPurchase", "the n-th purchase of a kind costs n times this", &T::pricePerPurchase, nullptr, 1, 1e5},
    {"healthStep", "full health added by a health purchase", &T::healthStep, nullptr, 0, 1e5},
    {"slapPowerStep", "slap power added by a slap-power purchase", &T::slapPowerStep, nullptr, 0, 1e5},
    {"firstMeterSpeed", "the meter marker's speed on level 1, bar units a second (the bar is 632)", nullptr,
     &T::firstMeterSpeed, 1, 1e5},
    {"meterSpeedPerLevel", "added to the meter's speed with every next level", nullptr, &T::meterSpeedPerLevel, 0,
     1e4},
};

// Gives the shortest text that reads back as the same float. A whole value such as 25 would print
// without a point, so it becomes "25.0"; a text with an exponent is left as it is.
std::string realText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// Both ends of the range are allowed. The finite test turns away "inf" and "nan", which
// std::from_chars accepts as numbers.
bool inRange(const RuleField& f, double v, std::string& why) {
    if (std::isfinite(v) && v >= f.least && v <= f.most) return true;
    char buf[96];
    std::snprintf(buf, sizeof buf, " is outside %g to %g", f.least, f.most);
    why = std::string(f.name) + buf;
    return false;
}

// Looks at the whole table, because a change to one of the two can break the pair: with a high of
// 1.2, setting the low alone to 1.5 is refused. Equal values pass.
bool consistent(const RuleTable& t, std::string& why) {
    if (t.opponentSlapLow <= t.opponentSlapHigh) return true;
    why = "opponentSlapLow is above opponentSlapHigh";
    return false;
}

// Null when no entry has that name; both callers test for it before using the range or the member.
const RuleField* field(std::string_view name) {
    for (const RuleField& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

// Returns false whatever the name, so that a caller can set the message and leave in one
// statement.
bool unknown(std::string_view name, std::string& why) {
    why = "no rule named " + std::string(name) + " (slapduel-balance --print-rules lists them)";
    return false;
}

}  // namespace

const std::vector<RuleField>& ruleFields() { return kFields; }

std::string rulesText(const RuleTable& t) {
    std::string s = "{\n";
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const RuleField& f = kFields[i];
        // Exactly one of the two member pointers is set in each entry, and `whole` decides which
        // is read.
        s += "  \"" + std::string(f.name) + "\": " + (f.whole ? std::to_string(t.*f.whole) : realText(t.*f.real));
        // JSON allows no comma after the last member.
        s += i + 1 < kFields.size() ? ",\n" : "\n";
    }
    return s + "}\n";
}

bool readRules(const std::string& text, RuleTable& rules, std::string& why) {
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next. An
    // array or a bare number parses but is refused too.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    RuleTable t = rules;
    for (const auto& [name, value] : j.items()) {
        const RuleField* f = field(name);
        if (!f) return unknown(name, why);
        if (f->whole) {
            // The JSON type counts, not the value: 50.0 is refused for a whole number, while a
            // real field below takes 25 as readily as 25.0.
            if (!value.is_number_integer()) {
                why = name + " is not a whole number";
                return false;
            }
            // The range is checked on the double before the conversion to int. The largest upper
            // limit of a whole field is 1e6, so a value such as 5000000000 is refused before it
            // could be cut down to fit.
            const double v = value.get<double>();
            if (!inRange(*f, v, why)) return false;
            t.*f->whole = value.get<int>();
        } else {
            if (!value.is_number()) {
                why = name + " is not a number";
                return false;
            }
            const double v = value.get<double>();
            if (!inRange(*f, v, why)) return false;
            t.*f->real = static_cast<float>(v);
        }
    }
    // Checked once after all members are read, so a file may move both slap shares, in any order,
    // past the old ones.
    if (!consistent(t, why)) return false;
    rules = t;
    return true;
}

bool setRule(RuleTable& rules, std::string_view name, std::string_view value, std::string& why) {
    const RuleField* f = field(name);
    if (!f) return unknown(name, why);
    // A string_view need not end in a zero byte, so the parser is given the end explicitly.
    const char* end = value.data() + value.size();
    RuleTable t = rules;
    double v = 0.0;
    if (f->whole) {
        long long n = 0;
        auto r = std::from_chars(value.data(), end, n);
        // The whole text must be used up: "50x" and "50.0" stop early and are refused, as are an
        // empty text, a leading space or plus sign, and a number too big for 64 bits.
        if (r.ec != std::errc() || r.ptr != end) {
            why = std::string(name) + "=" + std::string(value) + ": not a whole number";
            return false;
        }
        v = static_cast<double>(n);
        if (!inRange(*f, v, why)) return false;
        t.*f->whole = static_cast<int>(n);
    } else {
        auto r = std::from_chars(value.data(), end, v);
        if (r.ec != std::errc() || r.ptr != end) {
            why = std::string(name) + "=" + std::string(value) + ": not a number";
            return false;
        }
        // The range is tested on the double as parsed, before it is rounded to a float.
        if (!inRange(*f, v, why)) return false;
        t.*f->real = static_cast<float>(v);
    }
    // Only one number changes per call, so order matters for the slap shares: with a high of 1.2,
    // going to 1.5 and 2 takes the high first and then the low.
    if (!consistent(t, why)) return false;
    rules = t;
    return true;
}

std::uint64_t rulesHash(const RuleTable& rules) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The hash covers the printed text, so renaming or reordering fields, or printing numbers
    // differently, changes it even when the numbers are the same.
    for (unsigned char c : rulesText(rules)) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace sd::balance
