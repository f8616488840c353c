// The soak: many whole matches on the real scenes, played by the headless driver's bot at
// mixed skills, levels and seeds, watched frame by frame for the exchange's invariants:
// no error, every match ends in a knockout within a bounded time, health falls only by a
// landed slap (and rises only by a purchase), turns alternate, and at most two of the four
// exchange volumes are ever on together. The matches are dealt out to shards, each its own
// test, so that ctest plays them side by side; each shard leaves its win counts in the
// folder ctest names (SLAPDUEL_SOAK_TALLY_DIR), and the tally, run after every shard, checks
// that across all 200 matches both sides win some.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/Driver.h"
#include "scenes/Scenes.h"
#include "rules/match/Gameplay.h"
#include "support/ExchangeWatch.h"

namespace sd::test {
namespace {

constexpr int kMatches = 200;
constexpr int kShards = 8;  // coprime with the five skills: every shard plays them all
constexpr float kStepSeconds = 1.0f / 30.0f;  // the rules hold at this step; it halves the cost
constexpr double kLongestMatchSeconds = 600.0;  // game time from the match scene to the knockout
const double kSkills[] = {0.0, 0.35, 0.6, 0.85, 1.0};

// Where a shard leaves its win counts; empty when the tests run outside ctest.
std::filesystem::path tallyFile(int shard) {
    const char* dir = std::getenv("SLAPDUEL_SOAK_TALLY_DIR");
    if (!dir || !*dir) return {};
    return std::filesystem::path(dir) / ("shard" + std::to_string(shard));
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, BotMatchesKeepTheExchangeRules) {
    const std::filesystem::path tally = tallyFile(GetParam());
    if (!tally.empty()) std::filesystem::remove(tally);  // a shard that fails leaves none
    int userWins = 0;
    int opponentWins = 0;
    int played = 0;
    for (int i = GetParam(); i < kMatches; i += kShards, ++played) {
        const double skill = kSkills[i % 5];
        const int level = 1 + (i * 7) % 15;
        ExchangeWatch watch;
        headless::DriverOptions opts;
        opts.seed = 1000 + static_cast<std::uint64_t>(i);
        opts.stepSeconds = kStepSeconds;
        opts.keepTrace = true;
        opts.initialSettings = {{"level", level}, {"character", 1}};
        opts.afterBoot = [&watch](World& w) {
            w.addFrameHook(&watch);
            w.loadScene(content::kMatchScene);
        };
        headless::Driver driver(opts);
        watch.driver = &driver;
        std::ostringstream script;
        script << "autoplay " << skill << "\n";
        const int rc = driver.runText(script.str());
        // The bot stops in the frame of the knockout, before the watch's next look.
        if (driver.world()) watch.onFrame(*driver.world());
        std::ostringstream where;
        where << "match " << i << " (seed " << opts.seed << ", skill " << skill << ", level " << level << ")";
        const auto errors = driver.events("error");
        ASSERT_EQ(rc, 0) << where.str() << ": " << driver.message()
                         << (errors.empty() ? std::string() : errors.front().value("text", ""));
        EXPECT_TRUE(watch.faults.empty()) << where.str() << ": " << watch.faults.front();
        ASSERT_GE(watch.knockoutAt, 0.0) << where.str() << ": no knockout";
        EXPECT_LT(watch.knockoutAt - watch.matchStart, kLongestMatchSeconds) << where.str();
        EXPECT_GT(watch.slaps, 0) << where.str();
        EXPECT_LE(watch.maxVolumesOn, 2);
        const Gameplay* gp = Gameplay::gameplay(*driver.world());
        ASSERT_NE(gp, nullptr) << where.str();
        EXPECT_TRUE(gp->playercurrentHealth <= 0 || gp->enemycurrentHealth <= 0) << where.str();
        userWins += gp->enemycurrentHealth <= 0;
        opponentWins += gp->playercurrentHealth <= 0;
        if (HasFatalFailure() || (HasFailure() && played > 3)) return;
    }
    if (HasFailure() || tally.empty()) return;
    std::filesystem::create_directories(tally.parent_path());
    std::ofstream(tally) << userWins << ' ' << opponentWins << '\n';
}

INSTANTIATE_TEST_SUITE_P(TwoHundredMatches, Soak, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) { return "shard" + std::to_string(info.param); });

TEST(SoakTally, BothSidesWinSomeOfTheMatches) {
    if (tallyFile(0).empty()) GTEST_SKIP() << "ctest runs the tally after the shards";
    int userWins = 0;
    int opponentWins = 0;
    for (int shard = 0; shard < kShards; ++shard) {
        int user = 0, opponent = 0;
        std::ifstream in(tallyFile(shard));
        ASSERT_TRUE(in >> user >> opponent) << "shard " << shard << " left no tally in " << tallyFile(shard);
        userWins += user;
        opponentWins += opponent;
    }
    // Mixed skills: both sides win some.
    EXPECT_GT(userWins, 0);
    EXPECT_GT(opponentWins, 0);
    EXPECT_EQ(userWins + opponentWins, kMatches);
}

}  // namespace
}  // namespace sd::test
