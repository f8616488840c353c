/*
 * Picks one purchase at a time for a spending policy, and turns policies into names and back.
 * nextPurchase keeps no state, so the counts in the offer alone tell alternate whose turn it is.
 * Both name functions read one array, so they cannot disagree.
 */
#include "tools/balance/UpgradePolicy.h"

namespace sd::balance {

namespace {

// Indexed by the enum's value, so the order must stay that of UpgradePolicy.
constexpr std::string_view kNames[] = {"none", "health", "power", "alternate", "any"};

bool affordable(const UpgradeOffer& o, Upgrade u) {
    return o.coins >= (u == Upgrade::Health ? o.healthPrice : o.powerPrice);
}

std::optional<Upgrade> firstAffordable(const UpgradeOffer& o, Upgrade first, Upgrade second) {
    if (affordable(o, first)) return first;
    if (affordable(o, second)) return second;
    return std::nullopt;
}

}  // namespace

std::string_view policyName(UpgradePolicy policy) { return kNames[static_cast<int>(policy)]; }

std::optional<UpgradePolicy> parsePolicy(std::string_view name) {
    for (UpgradePolicy p : kAllPolicies)
        if (policyName(p) == name) return p;
    return std::nullopt;
}

std::optional<Upgrade> nextPurchase(UpgradePolicy policy, const UpgradeOffer& o) {
    switch (policy) {
        case UpgradePolicy::None: return std::nullopt;
        case UpgradePolicy::Health: return firstAffordable(o, Upgrade::Health, Upgrade::Power);
        case UpgradePolicy::Power: return firstAffordable(o, Upgrade::Power, Upgrade::Health);
        case UpgradePolicy::Alternate: {
            // Equal counts give health: 2 and 2 bought picks health, 3 and 2 slap power. If that
            // one costs too much nothing is bought, even when the other is affordable.
            const Upgrade turn = o.healthBought <= o.powerBought ? Upgrade::Health : Upgrade::Power;
            if (affordable(o, turn)) return turn;
            return std::nullopt;
        }
        case UpgradePolicy::Any:
            return o.powerPrice < o.healthPrice ? firstAffordable(o, Upgrade::Power, Upgrade::Health)
                                                : firstAffordable(o, Upgrade::Health, Upgrade::Power);
    }
    return std::nullopt;
}

}  // namespace sd::balance
