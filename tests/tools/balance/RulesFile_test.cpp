// The tuning file: the shipped numbers written out and read back, a partial file over them,
// and what is refused, each with the name at fault.
#include "tools/balance/RulesFile.h"

#include <gtest/gtest.h>

namespace sd::balance {
namespace {

TEST(RulesFileTest, TheShippedNumbersGoOutAndComeBackAlike) {
    const RuleTable shipped;
    // The numbers the game is made of: one of each kind, as the game's players meet them.
    EXPECT_EQ(shipped.upgradePrice(3), 150);
    EXPECT_EQ(shipped.firstLevelOpponentHealth, 100);
    EXPECT_EQ(shipped.opponentHealthPerLevel, 5);
    EXPECT_EQ(shipped.healthStep, 20);
    EXPECT_EQ(shipped.slapPowerStep, 15);
    EXPECT_EQ(shipped.firstMeterSpeed, 250.0f);
    EXPECT_EQ(shipped.meterSpeedPerLevel, 25.0f);

    // Two fields start away from their shipped values, so the equality below holds only if the
    // read writes them back; with an untouched table, a read that did nothing would pass.
    RuleTable changed;
    changed.pricePerPurchase = 7;
    changed.opponentSlapLow = 0.1f;
    std::string why;
    ASSERT_TRUE(readRules(rulesText(shipped), changed, why)) << why;
    EXPECT_EQ(changed, shipped);
    EXPECT_EQ(rulesHash(changed), rulesHash(shipped));
    // A count kept by hand: naming one more rule in ruleFields() means raising this 14 as well.
    EXPECT_EQ(ruleFields().size(), 14u) << "every field of the table has a name in the file";
}

TEST(RulesFileTest, AFileGivesSomeNumbersAndTheOthersStay) {
    RuleTable t;
    std::string why;
    // The 40 has no decimal point and is still accepted for a float rule.
    ASSERT_TRUE(readRules(R"({"pricePerPurchase": 100, "meterSpeedPerLevel": 40})", t, why)) << why;
    EXPECT_EQ(t.pricePerPurchase, 100);
    EXPECT_EQ(t.meterSpeedPerLevel, 40.0f);
    EXPECT_EQ(t.healthStep, 20);
    EXPECT_NE(rulesHash(t), rulesHash(RuleTable{}));
}

TEST(RulesFileTest, WhatIsRefusedNamesTheRule) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The last case gives only the low end, so 0.95 is held against the high end already in the
    // table: the pair is checked after the file is laid over it. Lower limits differ by rule, 1
    // for the price and 0 for healthStep. The messages are matched in part, so the upper limits
    // are not pinned here.
    for (const Case& c : {Case{"[1, 2]", "not a JSON object"}, Case{"{", "not a JSON object"},
                          Case{R"({"price": 3})", "no rule named price"},
                          Case{R"({"healthStep": 2.5})", "healthStep is not a whole number"},
                          Case{R"({"healthStep": "20"})", "healthStep is not a whole number"},
                          Case{R"({"pricePerPurchase": 0})", "pricePerPurchase is outside 1 to"},
                          Case{R"({"healthStep": -1})", "healthStep is outside 0 to"},
                          Case{R"({"opponentSlapLow": "x"})", "opponentSlapLow is not a number"},
                          Case{R"({"opponentSlapLow": 0.95})", "opponentSlapLow is above opponentSlapHigh"}}) {
        // A new table for each case, so a change left by one refused text cannot blur the next
        // comparison.
        RuleTable t;
        std::string why;
        EXPECT_FALSE(readRules(c.text, t, why)) << c.text;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.text << ": " << why;
        EXPECT_EQ(t, RuleTable{}) << "a refused file changes nothing";
    }
}

TEST(RulesFileTest, ASweptValueIsReadLikeTheFile) {
    RuleTable t;
    std::string why;
    EXPECT_TRUE(setRule(t, "opponentHealthPerLevel", "10", why)) << why;
    EXPECT_TRUE(setRule(t, "opponentSlapHigh", "1.2", why)) << why;
    EXPECT_EQ(t.opponentHealthPerLevel, 10);
    EXPECT_FLOAT_EQ(t.opponentSlapHigh, 1.2f);
    // 1e2 is refused although it equals 100, since a whole-number rule takes no exponent here.
    // Only the first entry spells out std::pair, which is enough to deduce the type of the list.
    for (auto [name, value] : {std::pair{"healthStep", "1e2"}, {"healthStep", "20x"}, {"healthStep", ""},
                               {"nothing", "1"}, {"firstMeterSpeed", "0"}})
        EXPECT_FALSE(setRule(t, name, value, why)) << name << "=" << value;
}

}  // namespace
}  // namespace sd::balance
