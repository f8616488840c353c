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

#include <nlohmann/json.hpp>  // reads the trace's lines

#include "backends/headless/Driver.h"
#include "content/Scenes.h"
#include "fighters/Enemy.h"
#include "fighters/Player.h"
#include "match/Gameplay.h"
#include "progress/Gamemanager.h"

namespace sd::test {
namespace {

constexpr int kMatches = 200;
constexpr int kShards = 8;  // coprime with the five skills: every shard plays them all
constexpr float kStepSeconds = 1.0f / 30.0f;  // the rules hold at this step; it halves the cost
constexpr double kLongestMatchSeconds = 600.0;  // game time from the match scene to the knockout
const double kSkills[] = {0.0, 0.35, 0.6, 0.85, 1.0};

bool on(const SceneObject* o) { return o && o->trigger() && o->trigger()->enabled; }

// Where a shard leaves its win counts; empty when the tests run outside ctest.
std::filesystem::path tallyFile(int shard) {
    const char* dir = std::getenv("SLAPDUEL_SOAK_TALLY_DIR");
    if (!dir || !*dir) return {};
    return std::filesystem::path(dir) / ("shard" + std::to_string(shard));
}

// Watches one driver's world from inside its frame (the scheduler phase, after the ticks).
class Watch : public FrameHook {
public:
    const headless::Driver* driver = nullptr;
    std::vector<std::string> faults;
    int slaps = 0;
    int maxVolumesOn = 0;
    double matchStart = -1.0;
    double knockoutAt = -1.0;

    void onFrame(World& w) override {
        std::vector<headless::TraceJson> landed;
        bool purchase = false;
        const auto& lines = driver->traceLines();
        for (; seen_ < lines.size(); ++seen_) {
            const auto j = headless::TraceJson::parse(lines[seen_]);
            const std::string kind = j.value("kind", "");
            if (kind == "slap") landed.push_back(j);
            if (kind == "error") fault("error event: " + j.value("text", ""));
            if (kind == "sound" && j.value("name", "") == "upgradeSound") purchase = true;
        }
        for (const auto& s : landed) {
            const std::string by = s.value("by", "");
            if (by == lastBy_) fault("two slaps in a row by " + by);
            lastBy_ = by;
            ++slaps;
        }

        Gameplay* gp = Gameplay::gameplay;
        if (!gp || w.sceneIndex() != content::kMatchScene) {
            gp_ = nullptr;
            return;
        }
        if (matchStart < 0.0) matchStart = w.time().time;
        if (Gamemanager::gameManager && Gamemanager::gameManager->matchEnd && knockoutAt < 0.0)
            knockoutAt = w.time().time;

        int volumes = 0;
        if (Player* p = Player::player) volumes += on(p->playerslapcollider) + on(p->playerheadCollider);
        if (Enemy* e = Enemy::enemy) volumes += on(e->enemyslapcollider) + on(e->enemyheadCollider);
        maxVolumesOn = std::max(maxVolumesOn, volumes);
        if (volumes > 2) fault(std::to_string(volumes) + " volumes on");

        if (gp == gp_) {
            check("user", prevPlayer_, gp->playercurrentHealth, landed, "enemy", purchase);
            check("opponent", prevEnemy_, gp->enemycurrentHealth, landed, "player", false);
        }
        gp_ = gp;
        prevPlayer_ = gp->playercurrentHealth;
        prevEnemy_ = gp->enemycurrentHealth;
    }

private:
    void fault(const std::string& text) {
        if (faults.size() < 5) faults.push_back(text);
    }
    void check(const char* who, int before, int now, const std::vector<headless::TraceJson>& landed,
               const char* striker, bool purchase) {
        if (now < before) {
            bool explained = false;
            for (const auto& s : landed)
                explained |= s.value("by", "") == striker && s.value("health", 0) == now &&
                             s.value("damage", 0) == before - now;
            if (!explained)
                fault(std::string(who) + " health fell " + std::to_string(before) + " -> " + std::to_string(now) +
                      " without a landed slap");
        } else if (now > before && !purchase) {
            fault(std::string(who) + " health rose without a purchase");
        }
    }

    std::size_t seen_ = 0;
    std::string lastBy_;
    Gameplay* gp_ = nullptr;
    int prevPlayer_ = 0;
    int prevEnemy_ = 0;
};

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
        Watch watch;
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
        const Gameplay* gp = Gameplay::gameplay;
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
