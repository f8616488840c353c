// Whole careers on the real game: what the match HUD and the stored progress show a player
// must follow the level rules (the shipped ones or a tuned table), what the player model
// buys must go through the game, and a career that cannot go on says so in its last row.
#include "tools/balance/Career.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <vector>

namespace sd::balance {
namespace {

CareerSpec spec(int index, std::uint64_t seed, double skill, UpgradePolicy policy, RuleTable rules = {}) {
    CareerSpec s;
    s.index = index;
    s.seed = seed;
    s.skill = skill;
    s.policy = policy;
    s.rules = rules;
    return s;
}

CareerRules careerRules(int levels, int retries, bool watchAds, PlayerModel player = PlayerModel::Aim) {
    CareerRules r;
    r.levels = levels;
    r.retries = retries;
    r.watchAds = watchAds;
    r.player = player;
    return r;
}

std::vector<MatchRecord> play(const CareerSpec& s, const CareerRules& rules, bool completes = true) {
    std::vector<MatchRecord> matches;
    Career career(s, rules);
    EXPECT_EQ(career.play([&](const MatchRecord& m) { matches.push_back(m); }), completes) << career.why();
    return matches;
}

// Every match follows the one before: the level goes on after a win and is tried again
// after a loss, and the balance carries over. Who slapped first slapped; the player's slaps
// by band are among all the slaps; only the last row says how the career ended.
void expectAChain(const std::vector<MatchRecord>& matches) {
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const MatchRecord& b = matches[i];
        const int bands = std::accumulate(b.slapsByBand.begin(), b.slapsByBand.end(), 0);
        EXPECT_GT(bands, 0) << "match " << i;
        EXPECT_LT(bands, b.slaps) << "match " << i << ": the opponent slaps too";
        EXPECT_EQ(b.end.empty(), i + 1 < matches.size()) << "match " << i;
        if (i == 0) continue;
        const MatchRecord& a = matches[i - 1];
        EXPECT_EQ(b.level, a.level + (a.playerWon ? 1 : 0)) << "match " << i;
        EXPECT_EQ(b.attempt, a.playerWon ? 1 : a.attempt + 1) << "match " << i;
        EXPECT_EQ(b.coinsBefore, a.coinsAfter) << "match " << i;
    }
}

TEST(CareerTest, APerfectPlayerWithoutUpgradesMeetsTheLevelRules) {
    // Opponent health: 100 on the first level, then slap power + health + 5 per level,
    // 25 + 100 + 5 x level with nothing bought; a retry keeps the level's opponent.
    const std::map<int, int> opponentHealth = {{1, 100}, {2, 135}, {3, 140}, {4, 145}, {5, 150}};
    const CareerRules rules = careerRules(5, 30, false);
    const std::vector<MatchRecord> matches = play(spec(0, 4, 1.0, UpgradePolicy::None), rules);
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
    EXPECT_TRUE(matches.front().playerFirst);
    EXPECT_TRUE(matches.back().playerWon);
    EXPECT_EQ(matches.back().level, 5);
    EXPECT_EQ(matches.back().end, "completed");
}

TEST(CareerTest, ALevelLostEveryTimeEndsTheCareerAfterItsRetries) {
    // Without upgrades no aim beats the opponent from level 6 on: see the rule above.
    const std::vector<MatchRecord> matches = play(spec(3, 2, 0.0, UpgradePolicy::None), careerRules(30, 2, false));
    ASSERT_GE(matches.size(), 3u);
    expectAChain(matches);
    const MatchRecord& last = matches.back();
    EXPECT_FALSE(last.playerWon);
    EXPECT_EQ(last.attempt, 3);
    EXPECT_EQ(last.end, "gave up");
    for (const MatchRecord& m : matches) EXPECT_EQ(m.career, 3);
}

TEST(CareerTest, PurchasesAndRewardsGoThroughTheGame) {
    const std::vector<MatchRecord> matches =
        play(spec(0, 7, 0.9, UpgradePolicy::Health), careerRules(3, 3, true, PlayerModel::Time));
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

TEST(CareerTest, ATunedTableIsTheGameTheCareerPlays) {
    RuleTable t;
    t.firstHealth = 80;
    t.firstLevelOpponentHealth = 60;
    t.opponentHealthPerLevel = 12;
    t.winCoinsPerLevel = 70;
    t.lossCoinsPerLevel = 20;
    t.rewardMultiplier = 3;
    t.pricePerPurchase = 30;
    t.healthStep = 7;
    const std::vector<MatchRecord> matches =
        play(spec(0, 5, 0.9, UpgradePolicy::Health, t), careerRules(3, 5, true, PlayerModel::Time));
    ASSERT_GE(matches.size(), 3u);
    expectAChain(matches);
    EXPECT_EQ(matches[0].health, 80);
    EXPECT_EQ(matches[0].opponentHealth, 60);
    // 70 for the win, made three times by the ad.
    EXPECT_EQ(matches[0].coinsAfter, 210);
    // 210 coins buy health at 30, 60, 90 (the n-th costs 30 x n): three purchases of 7.
    EXPECT_EQ(matches[1].health, 80 + 3 * 7);
    // A fresh level: slap power + full health + 12 x level, as the match starts.
    EXPECT_EQ(matches[1].opponentHealth, 25 + 80 + 12 * 2);
}

TEST(CareerTest, ASavedStoreAndAnEmptyAdNetworkAreWhereTheCareerStarts) {
    // A saved career at level 4 with 1000 coins and more health; no rewarded ad is ever there.
    CareerRules rules = careerRules(5, 1, true, PlayerModel::Time);
    rules.adFill = 0.0;
    rules.startSettings = {{"level", 4}, {"coins", 1000}, {"playerhealth", 200}, {"healthcounter", 6}, {"character", 1}};
    const std::vector<MatchRecord> matches = play(spec(1, 9, 0.9, UpgradePolicy::None), rules);
    ASSERT_FALSE(matches.empty());
    expectAChain(matches);
    EXPECT_EQ(matches[0].level, 4);
    EXPECT_EQ(matches[0].coinsBefore, 1000);
    EXPECT_EQ(matches[0].health, 200);
    EXPECT_EQ(matches[0].opponentHealth, 25 + 200 + 5 * 4);
    for (const MatchRecord& m : matches)
        EXPECT_EQ(m.coinsAfter - m.coinsBefore, (m.playerWon ? 100 : 50) * m.level) << "no rewarded coins";
}

TEST(CareerTest, ACareerThatCannotGoOnSaysWhyInItsLastRow) {
    // At a step of a whole second a slapping hand passes through the head it aims at.
    CareerRules rules = careerRules(2, 0, false, PlayerModel::Time);
    rules.stepSeconds = 1.0f;
    const std::vector<MatchRecord> matches = play(spec(2, 1, 0.5, UpgradePolicy::None), rules, false);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_FALSE(matches[0].finished);
    EXPECT_EQ(matches[0].level, 1);
    EXPECT_EQ(matches[0].end.rfind("failed: ", 0), 0u) << matches[0].end;
    EXPECT_NE(csvRow(matches[0]).find(",none,"), std::string::npos) << csvRow(matches[0]);
}

}  // namespace
}  // namespace sd::balance
