// The tuning file: every number of the rule table (rules/progress/RuleTable.h) by name, as
// JSON, the shipped numbers as its defaults:
//
//     {"firstHealth": 100, "pricePerPurchase": 50, "meterSpeedPerLevel": 25.0, ...}
//
// A file may give any of the names (the others keep the shipped numbers); an unknown name,
// a number of the wrong kind or outside its range is refused with the name in the message.
// Sweeps name the same numbers: `pricePerPurchase=50,100`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/progress/RuleTable.h"

namespace sd::balance {

struct RuleField {
    const char* name;
    const char* meaning;
    int RuleTable::*whole = nullptr;  // one of the two
    float RuleTable::*real = nullptr;
    double least;
    double most;
};

const std::vector<RuleField>& ruleFields();

// Every number, one a line in the table's order, as --print-rules writes it.
std::string rulesText(const RuleTable& rules);
// Reads a file's text over `rules` (what it leaves out keeps its value); false and `why`.
bool readRules(const std::string& text, RuleTable& rules, std::string& why);
// One number by name from its text, as a sweep gives it; false and `why`.
bool setRule(RuleTable& rules, std::string_view name, std::string_view value, std::string& why);
// A checksum of the numbers (FNV-1a over rulesText), for the run's metadata.
std::uint64_t rulesHash(const RuleTable& rules);

}  // namespace sd::balance
