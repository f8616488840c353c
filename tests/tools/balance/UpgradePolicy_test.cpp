// The upgrade policies' choices, one offer at a time, and their names.
#include "tools/balance/UpgradePolicy.h"

#include <gtest/gtest.h>

namespace sd::balance {
namespace {

constexpr auto H = Upgrade::Health;
constexpr auto P = Upgrade::Power;

struct Case {
    UpgradePolicy policy;
    UpgradeOffer offer;
    std::optional<Upgrade> buys;
};

TEST(UpgradePolicyTest, EachPolicyBuysWhatItSaysFromAnOffer) {
    using U = UpgradePolicy;
    const Case cases[] = {
        {U::None, {.coins = 5000, .healthPrice = 50, .powerPrice = 50}, std::nullopt},
        // Health first: health while it pays, slap power with what is left.
        {U::Health, {.coins = 150, .healthPrice = 150, .powerPrice = 50}, H},
        {U::Health, {.coins = 149, .healthPrice = 150, .powerPrice = 50}, P},
        {U::Health, {.coins = 49, .healthPrice = 150, .powerPrice = 50}, std::nullopt},
        {U::Power, {.coins = 100, .healthPrice = 50, .powerPrice = 100}, P},
        {U::Power, {.coins = 99, .healthPrice = 50, .powerPrice = 100}, H},
        // Alternate: the kind bought less often, health on a tie; it saves up for that one.
        {U::Alternate, {.coins = 50, .healthPrice = 50, .powerPrice = 50}, H},
        {U::Alternate, {.coins = 500, .healthPrice = 100, .powerPrice = 50, .healthBought = 1}, P},
        {U::Alternate, {.coins = 90, .healthPrice = 100, .powerPrice = 100, .healthBought = 1, .powerBought = 1},
         std::nullopt},
        {U::Alternate, {.coins = 60, .healthPrice = 100, .powerPrice = 50, .healthBought = 1, .powerBought = 2},
         std::nullopt},
        // Any: the cheaper one, health on a tie; with the cheaper out of reach, so is the other.
        {U::Any, {.coins = 100, .healthPrice = 100, .powerPrice = 50}, P},
        {U::Any, {.coins = 100, .healthPrice = 50, .powerPrice = 50}, H},
        {U::Any, {.coins = 49, .healthPrice = 50, .powerPrice = 50}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextPurchase(c.policy, c.offer), c.buys)
            << policyName(c.policy) << " with " << c.offer.coins << " coins, prices " << c.offer.healthPrice << "/"
            << c.offer.powerPrice;
}

TEST(UpgradePolicyTest, NamesReadBackAndNothingElseIsAPolicy) {
    for (UpgradePolicy p : kAllPolicies) EXPECT_EQ(parsePolicy(policyName(p)), p);
    for (const char* bad : {"", "None", "health ", "both", "anything"}) EXPECT_FALSE(parsePolicy(bad)) << bad;
}

}  // namespace
}  // namespace sd::balance
