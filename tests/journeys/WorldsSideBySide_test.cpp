// Every game runs in a world of its own: what one game holds (its live match driver, its HUD,
// its coin flight, its reported wiring mistakes, its analytics) is the world's, so games on
// several threads at once play exactly as each plays alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hosts/headless/Driver.h"
#include "journeys/GoldenCases.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> play(const headless::GoldenCase& game) {
    headless::DriverOptions options;
    options.seed = game.seed;
    options.initialSettings = game.settings;
    headless::Driver driver(options);
    const fs::path script = fs::path(SLAPDUEL_SOURCE_DIR) / "tests" / "journeys" / (std::string(game.name) + ".script");
    const int rc = driver.runText(headless::readJourneyFile(script), script.filename());
    std::vector<std::string> lines = driver.traceLines();
    lines.push_back("exit " + std::to_string(rc));
    return lines;
}

TEST(WorldsSideBySide, ThreeGamesOnThreeThreadsPlayAsEachPlaysAlone) {
    // Two the same (one script, one seed) and one of its own.
    const headless::GoldenCase& career = headless::kGoldenCases[0];
    const headless::GoldenCase& upgrades = headless::kGoldenCases[1];
    const std::vector<const headless::GoldenCase*> games = {&career, &career, &upgrades};
    std::vector<std::vector<std::string>> alone;
    for (const headless::GoldenCase* g : games) {
        alone.push_back(play(*g));
        ASSERT_EQ(alone.back().back(), "exit 0") << g->name << " alone";
    }

    std::vector<std::vector<std::string>> together(games.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < games.size(); ++i)
            threads.emplace_back([&, i] { together[i] = play(*games[i]); });
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        ASSERT_EQ(together[i].size(), alone[i].size()) << games[i]->name << " on thread " << i;
        for (std::size_t line = 0; line < alone[i].size(); ++line)
            ASSERT_EQ(together[i][line], alone[i][line]) << games[i]->name << " on thread " << i << ", line " << line + 1;
    }
}

}  // namespace
}  // namespace sd
