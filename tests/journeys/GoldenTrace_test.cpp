// The whole trace of seeded journeys, line for line, against a recording kept in the tree.
// Any change to what the game logs, stores, plays or reports shows up here, so a rework of
// the runtime (animation, the frame loop, the hosts) can prove it changed nothing.
//
// A deliberate change of behaviour re-records the files:
//     SLAPDUEL_UPDATE_GOLDEN=1 build/bin/slapduel_tests --gtest_filter='GoldenTrace*'
#include "hosts/headless/Driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rules/ads/Analyticscall.h"
#include "journeys/GoldenCases.h"

namespace sd::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kJourneys = fs::path(SLAPDUEL_SOURCE_DIR) / "tests" / "journeys";

class GoldenTrace : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTrace, MatchesTheRecording) {
    const GoldenCase& c = GetParam();
    DriverOptions o;
    o.seed = c.seed;
    o.initialSettings = c.settings;
    std::vector<std::string> got;
    int rc = -1;
    {
        Driver d(o);
        rc = d.runText(readJourneyFile(kJourneys / (std::string(c.name) + ".script")), std::string(c.name) + ".script");
        got = d.traceLines();
    }
    ASSERT_EQ(rc, 0);

    const fs::path golden = kJourneys / "golden" / (std::string(c.name) + ".ndjson");
    if (const char* update = std::getenv("SLAPDUEL_UPDATE_GOLDEN"); update && *update == '1') {
        fs::create_directories(golden.parent_path());
        std::ofstream out(golden, std::ios::binary);
        for (const std::string& l : got) out << l << '\n';
        GTEST_SKIP() << "recorded " << golden;
    }
    ASSERT_TRUE(fs::exists(golden)) << "no recording at " << golden;
    const std::vector<std::string> want = linesOf(readJourneyFile(golden));
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1 << " of " << golden;
    EXPECT_EQ(got.size(), want.size());
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, GoldenTrace,
    ::testing::ValuesIn(kGoldenCases),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sd::headless
