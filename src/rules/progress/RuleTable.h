// The game's rule numbers in one table: what the level rules, the coin counts, the prices,
// the upgrades, the opponent's slaps and the power meter's speed are made of. The rules
// code reads them from here, and so do the HUD that prints the upgrade steps, the tests and
// the balance lab.
//
// Every world plays the shipped table unless a host gives it another one before its first
// scene is built (the balance lab does, from a tuning file). A build that is meant to ship
// other numbers changes the defaults below; nothing reads a tuning file in a player's game.
#pragma once

namespace sd {

class Random;
class World;

struct RuleTable {
    // ---- the fighters at the start of a career
    int firstHealth = 100;     // the player's full health before any purchase
    int firstSlapPower = 25;   // the player's slap power before any purchase
    // ---- the opponent
    int firstLevelOpponentHealth = 100;
    int opponentHealthPerLevel = 5;  // on top of the player's full health and slap power
    // Each opponent slap takes a draw between these shares of a slap power.
    float opponentSlapLow = 0.75f;
    float opponentSlapHigh = 0.9f;
    // ---- coins
    int winCoinsPerLevel = 100;
    int lossCoinsPerLevel = 50;
    int rewardMultiplier = 5;  // a watched rewarded ad makes the level's coins this many times
    // ---- upgrades
    int pricePerPurchase = 50;  // the n-th purchase of a kind costs n times this
    int healthStep = 20;
    int slapPowerStep = 15;
    // ---- the power meter, in bar units a second
    float firstMeterSpeed = 250.0f;
    float meterSpeedPerLevel = 25.0f;

    // The price of the purchase whose stored ordinal is `counter` (1 for the first).
    int upgradePrice(int counter) const { return pricePerPurchase * counter; }
    // One opponent slap against `power`: a real draw in [low x power, high x power], single
    // precision, truncated toward zero (25 gives 18 to 22 with the shipped shares).
    int drawOpponentSlap(Random& random, int power) const;

    bool operator==(const RuleTable&) const = default;

    // The world's table: the shipped one until a host sets another.
    static RuleTable& of(World& world);
};

}  // namespace sd
