// The real slapduel-balance executable: the same file whatever the number of workers, the
// CSV's shape, the report beside it, and exit 2 with one line for bad arguments.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/balance/Career.h"
#include "tools/balance/MatchRecord.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell inside the test's temporary folder and keeps what it
// printed, so the tests judge it only by exit code, messages and files.
class BalanceMainTest : public sd::test::TempDirTest {
protected:
    BalanceMainTest() : TempDirTest("slapduel-balance") {}

    // Gives the exit code, or -1 when the command did not exit normally, which matches no code a
    // test expects. The arguments go to the shell as they are, so a caller quotes its own paths.
    // Each call overwrites the files out and err, so read what you need before the next run.
    int run(const std::string& args) {
        const std::string cmd = std::string("'") + SLAPDUEL_BALANCE_BIN + "' " + args + " >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "' </dev/null";
        const int status = std::system(cmd.c_str());
        err = read(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A final line break adds no empty line: "a\nb\n" gives two lines, which is what the row
    // counts below rely on.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    // The error output of the latest run() only.
    std::string err;
};

TEST_F(BalanceMainTest, TheSameArgumentsGiveTheSameFileWhateverTheJobs) {
    // 2 careers for each of 2 skills and 2 policies make 8, numbered 0 to 7. The text ends in
    // "--out " because the quoted folder is appended straight after it.
    const std::string common =
        "--careers 2 --levels 3 --skills 0.3,1 --policies none,alternate --retries 1 --seed 5 --out ";
    std::vector<std::string> files;
    for (const char* jobs : {"1", "3", "16"}) {
        const fs::path out = dir / (std::string("jobs") + jobs);
        // Only the run with 3 jobs also asks for a report, so the comparison below shows too that
        // a report leaves the CSV unchanged.
        ASSERT_EQ(run(common + "'" + out.string() + "' --jobs " + jobs + (jobs[0] == '3' ? " --report" : "")), 0)
            << err;
        files.push_back(read(out / "matches.csv"));
    }
    EXPECT_EQ(files[1], files[0]);
    EXPECT_EQ(files[2], files[0]);

    const std::vector<std::string> rows = lines(files[0]);
    ASSERT_GT(rows.size(), 8u) << "at least a match for each of the 8 careers";
    EXPECT_EQ(rows[0], sd::balance::kMatchesCsvHeader);
    // By career then match: the career column never goes back, and every career is there.
    int last = -1;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // stoi stops at the first comma, so it reads just the career column.
        const int career = std::stoi(rows[i]);
        // Starting from -1, the first row must be career 0, and each later row stays or goes up by
        // one; with the last being 7, no number can be skipped.
        EXPECT_TRUE(career == last || career == last + 1) << rows[i];
        last = career;
    }
    EXPECT_EQ(last, 7);

    // The report the run with --report wrote beside its CSV.
    EXPECT_TRUE(fs::exists(dir / "jobs3" / "report.html"));
    EXPECT_TRUE(fs::exists(dir / "jobs3" / "give_up.png"));
    EXPECT_FALSE(fs::exists(dir / "jobs1" / "report.html"));
}

TEST_F(BalanceMainTest, BadArgumentsGiveTwoAndOneLine) {
    // The output folder is appended to each of these, so "--jobs" is followed by another option
    // instead of a number. "--career 1 --shard 1/2" is refused for the combination, as each is
    // accepted alone in a later test.
    for (const char* args : {"--careers 0", "--skills 2", "--policies greedy", "--jobs", "--bogus", "extra",
                             "--sweep healthStep", "--sweep nothing=1", "--sweep healthStep=1,1", "--shard 2/1",
                             "--career 1 --shard 1/2", "--ad-fill 1.5", "--player aim2", "--rules /nowhere/rules.json",
                             "--from-settings /nowhere/settings.json"}) {
        EXPECT_EQ(run(std::string(args) + " --out '" + (dir / "never").string() + "'"), 2) << args;
        EXPECT_EQ(lines(err).size(), 1u) << err;
        // rfind from position 0 can match only at the start, so this is a test of the prefix.
        EXPECT_EQ(err.rfind("slapduel-balance: ", 0), 0u) << err;
        // Arguments, including the files they name, are checked before the output folder is made.
        EXPECT_FALSE(fs::exists(dir / "never")) << args;
    }
}

TEST_F(BalanceMainTest, ACareerThatCannotFinishIsRecordedAndTheRunGoesOn) {
    // At a step of a whole second the career cannot follow its own match (its taps, the
    // coins it waits for).
    const fs::path out = dir / "out1";
    EXPECT_EQ(run("--careers 2 --levels 2 --skills 0.5 --policies none --dt 1 --jobs 2 --out '" + out.string() + "'"),
              0)
        << err;
    EXPECT_NE(err.find("2 careers could not finish"), std::string::npos) << err;
    const std::vector<std::string> rows = lines(read(out / "matches.csv"));
    // The header and one row for each career: a career that fails in its first match still leaves
    // a row, and the run still exits with 0.
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].rfind(std::to_string(i - 1) + ",", 0), 0u);
        EXPECT_NE(rows[static_cast<std::size_t>(i)].find(",none,"), std::string::npos) << rows[static_cast<std::size_t>(i)];
        EXPECT_NE(rows[static_cast<std::size_t>(i)].find(",failed: "), std::string::npos)
            << rows[static_cast<std::size_t>(i)];
    }
}

TEST_F(BalanceMainTest, SharesOneCareerAndTheRulesFileGiveTheWholeRunsRows) {
    const std::string common = "--careers 2 --levels 3 --skills 0.5,0.9 --policies any --retries 1 --seed 9 ";
    // Each call gets its own folder and returns the matches and the slaps. It uses EXPECT because
    // ASSERT returns without a value, which does not compile in a function that returns one.
    auto csv = [&](const std::string& name, const std::string& args) {
        const fs::path out = dir / name;
        EXPECT_EQ(run(common + args + " --out '" + out.string() + "' --slaps '" + (out / "slaps.csv").string() + "'"),
                  0)
            << err;
        return std::pair{read(out / "matches.csv"), read(out / "slaps.csv")};
    };
    const auto whole = csv("whole", "--jobs 2");
    std::string shares, shareSlaps;
    for (const char* k : {"1/3", "2/3", "3/3"}) {
        const auto s = csv(std::string("share") + k[0], std::string("--jobs 1 --shard ") + k);
        // The shares are joined in order with nothing stripped, so they equal the whole only if
        // the first share alone carries the header.
        shares += s.first;
        shareSlaps += s.second;
    }
    EXPECT_EQ(shares, whole.first) << "the shares' files one after the other";
    EXPECT_EQ(shareSlaps, whole.second);
    ASSERT_GT(lines(whole.second).size(), 20u);
    EXPECT_EQ(lines(whole.second)[0], sd::balance::kSlapsCsvHeader);

    // Career 2 alone: its rows as in the whole run.
    std::string careerTwo = std::string(sd::balance::kMatchesCsvHeader) + "\n";
    // The comma in "2," keeps a career such as 20 from matching.
    for (const std::string& row : lines(whole.first))
        if (row.rfind("2,", 0) == 0) careerTwo += row + "\n";
    // A career played alone keeps its number and, unlike a later share, gets a header.
    EXPECT_EQ(csv("career2", "--career 2").first, careerTwo);

    // The printed rules read back play the same game.
    ASSERT_EQ(run("--print-rules"), 0) << err;
    // The rules are copied to a file of their own first, because the next run overwrites out.
    const std::string rules = file("rules.json", read(dir / "out"));
    EXPECT_EQ(csv("rules", "--rules '" + rules + "'").first, whole.first);

    // What the run was, beside its rows.
    const std::string meta = read(dir / "whole" / "matches.json");
    for (const char* says : {"\"seed\": 9", "\"rulesHash\": \"", "\"player\": \"time\"", "\"version\": \"",
                             "\"pricePerPurchase\": 50"})
        EXPECT_NE(meta.find(says), std::string::npos) << says << " in " << meta;
}

TEST_F(BalanceMainTest, ASweepPlaysEachPointWithTheSamePlayers) {
    const fs::path out = dir / "sweep";
    ASSERT_EQ(run("--careers 2 --levels 2 --skills 0.9 --policies health --sweep healthStep=20,40 --sweep "
                  "winCoinsPerLevel=100,300 --out '" + out.string() + "' --report"),
              0)
        << err;
    std::vector<std::string> points;
    std::map<std::string, std::string> seeds;
    const std::vector<std::string> rows = lines(read(out / "matches.csv"));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::vector<std::string> f;
        // getline gives no field after a final comma, so "a,b," would read as two; with one more
        // comma the empty third field is counted.
        std::istringstream in(rows[i] + ",");  // the last field may be empty
        for (std::string x; std::getline(in, x, ',');) f.push_back(x);
        ASSERT_EQ(f.size(), 24u) << rows[i];
        // A point is added only when it differs from the row before, so rows of two points mixed
        // together would list a point twice and fail the comparison below. The order expected
        // there has the first --sweep changing slowest.
        if (points.empty() || points.back() != f[22]) points.push_back(f[22]);
        // With 2 careers a point, the career number modulo 2 is its place within the point:
        // careers 1, 3, 5 and 7 all come under 1 and must share a seed.
        seeds[f[22] + " " + std::to_string(std::stoi(f[0]) % 2)] = f[1];
    }
    EXPECT_EQ(points, (std::vector<std::string>{"healthStep=20 winCoinsPerLevel=100", "healthStep=20 winCoinsPerLevel=300",
                                                 "healthStep=40 winCoinsPerLevel=100",
                                                 "healthStep=40 winCoinsPerLevel=300"}));
    for (const std::string& p : points) EXPECT_EQ(seeds[p + " 1"], seeds[points[0] + " 1"]) << p;
    EXPECT_TRUE(fs::exists(out / "sweep.png"));
    EXPECT_NE(read(out / "report.html").find("beyond noise"), std::string::npos);
}

TEST_F(BalanceMainTest, AFolderThatCannotBeMadeIsNoSuccess) {
    // A plain file stands where the parent folder should be, so making "sub" fails whatever the
    // user's rights. The arguments themselves are valid, hence exit 1 and not 2.
    file("taken", "a file, not a folder");
    EXPECT_EQ(run("--careers 1 --levels 1 --skills 1 --policies none --out '" + (dir / "taken" / "sub").string() + "'"),
              1);
    EXPECT_NE(err.find("cannot make the folder"), std::string::npos) << err;
}

}  // namespace
