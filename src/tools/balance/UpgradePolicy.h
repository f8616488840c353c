// How a modelled player spends coins on the upgrade panel. The names are the ones the
// balance tool's command line and its CSV use.
//
//   none       never buys
//   health     buys health whenever it can pay for it, slap power with what is left
//   power      the same with slap power first
//   alternate  health, slap power, health, ...: saves up for the one whose turn it is
//   any        whichever is cheaper whenever one is affordable (health on a tie)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sd::balance {

enum class UpgradePolicy { None, Health, Power, Alternate, Any };
enum class Upgrade { Health, Power };

inline constexpr UpgradePolicy kAllPolicies[] = {UpgradePolicy::None, UpgradePolicy::Health, UpgradePolicy::Power,
                                                 UpgradePolicy::Alternate, UpgradePolicy::Any};

std::string_view policyName(UpgradePolicy policy);
std::optional<UpgradePolicy> parsePolicy(std::string_view name);

// What the upgrade panel shows a player: the balance, both prices, and how many of each
// kind were bought before.
struct UpgradeOffer {
    int coins = 0;
    int healthPrice = 0;
    int powerPrice = 0;
    int healthBought = 0;
    int powerBought = 0;
};

// The next purchase the policy makes from this offer, or none: it stops buying.
std::optional<Upgrade> nextPurchase(UpgradePolicy policy, const UpgradeOffer& offer);

}  // namespace sd::balance
