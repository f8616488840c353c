// Whole careers on the real game: what the match HUD and the stored progress show a player
// must follow the level rules, and what the player model buys must go through the game.
#include "tools/balance/Career.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace sd::balance {
namespace {

std::vector<MatchRecord> play(const CareerSpec& spec, const CareerRules& rules) {
    std::vector<MatchRecord> matches;
    Career career(spec, rules);
    EXPECT_TRUE(career.play([&](const MatchRecord& m) { matches.push_back(m); })) << career.why();
    return matches;
}

// Every match follows the one before: the level goes on after a win and is tried again
// after a loss, and the balance carries over.
void expectAChain(const std::vector<MatchRecord>& matches) {
    for (std::size_t i = 1; i < matches.size(); ++i) {
        const MatchRecord& a = matches[i - 1];
        const MatchRecord& b = matches[i];
        EXPECT_EQ(b.level, a.level + (a.playerWon ? 1 : 0)) << "match " << i;
        EXPECT_EQ(b.attempt, a.playerWon ? 1 : a.attempt + 1) << "match " << i;
        EXPECT_EQ(b.coinsBefore, a.coinsAfter) << "match " << i;
    }
}

TEST(CareerTest, APerfectPlayerWithoutUpgradesMeetsTheLevelRules) {
    // Opponent health: 100 on the first level, then slap power + health + 5 per level,
    // 25 + 100 + 5 x level with nothing bought; a retry keeps the level's opponent.
    const std::map<int, int> opponentHealth = {{1, 100}, {2, 135}, {3, 140}, {4, 145}, {5, 150}};
    const CareerRules rules{.levels = 5, .retries = 30, .watchAds = false};
    const std::vector<MatchRecord> matches =
        play({.index = 0, .seed = 4, .skill = 1.0, .policy = UpgradePolicy::None}, rules);
    ASSERT_FALSE(matches.empty());
    expectAChain(matches);
    EXPECT_EQ(matches.front().level, 1);
    EXPECT_EQ(matches.front().coinsBefore, 0);
    int retriesSinceAd = 0;  // the game manager counts them from the menu on, over levels
    for (const MatchRecord& m : matches) {
        SCOPED_TRACE("level " + std::to_string(m.level) + ", attempt " + std::to_string(m.attempt));
        const bool leaves = &m != &matches.back();  // the career ends on its last result panel
        int interstitials = leaves && m.playerWon ? 1 : 0;
        if (leaves && !m.playerWon && ++retriesSinceAd == 2) {
            interstitials = 1;
            retriesSinceAd = 0;
        }
        EXPECT_EQ(m.adsWatched, interstitials) << "an interstitial with each next level and every second retry";
        EXPECT_EQ(m.opponentHealth, opponentHealth.at(m.level));
        EXPECT_EQ(m.health, 100);
        EXPECT_EQ(m.slapPower, 25);
        // A won level pays 100 coins a level number, a lost one 50.
        EXPECT_EQ(m.coinsAfter - m.coinsBefore, (m.playerWon ? 100 : 50) * m.level);
        EXPECT_GE(m.slaps, 4);
        EXPECT_GT(m.matchSeconds, 4.0);  // the toss alone takes 4 s
        EXPECT_LE(m.attempt, rules.retries + 1);
    }
    // The first level always goes to the player, who slaps first; the career is complete.
    EXPECT_TRUE(matches.front().playerWon);
    EXPECT_TRUE(matches.back().playerWon);
    EXPECT_EQ(matches.back().level, 5);
}

TEST(CareerTest, ALevelLostEveryTimeEndsTheCareerAfterItsRetries) {
    // Without upgrades no aim beats the opponent from level 6 on: see the rule above.
    const std::vector<MatchRecord> matches = play({.index = 3, .seed = 2, .skill = 0.0, .policy = UpgradePolicy::None},
                                                  {.levels = 30, .retries = 2, .watchAds = false});
    ASSERT_GE(matches.size(), 3u);
    expectAChain(matches);
    const MatchRecord& last = matches.back();
    EXPECT_FALSE(last.playerWon);
    EXPECT_EQ(last.attempt, 3);
    for (const MatchRecord& m : matches) EXPECT_EQ(m.career, 3);
}

TEST(CareerTest, PurchasesAndRewardsGoThroughTheGame) {
    const std::vector<MatchRecord> matches =
        play({.index = 0, .seed = 7, .skill = 0.9, .policy = UpgradePolicy::Health}, {.levels = 3, .retries = 3});
    ASSERT_GE(matches.size(), 3u);
    expectAChain(matches);
    // Level 1 pays 100 and its rewarded ad 400 more; the upgrade panel opens from level 2.
    EXPECT_EQ(matches[0].coinsAfter, 500);
    EXPECT_EQ(matches[0].health, 100);
    EXPECT_GE(matches[0].adsWatched, 1);
    EXPECT_GT(matches[1].health, 100) << "health first, with 500 coins to spend";
    EXPECT_LT(matches[1].coinsAfter - matches[1].coinsBefore, (matches[1].playerWon ? 500 : 250) * matches[1].level)
        << "what the upgrades cost is taken off";
    for (std::size_t i = 1; i < matches.size(); ++i) EXPECT_GE(matches[i].health, matches[i - 1].health);
}

}  // namespace
}  // namespace sd::balance
