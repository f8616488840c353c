// The real slapduel-balance executable: the same file whatever the number of workers, the
// CSV's shape, the report beside it, and exit 2 with one line for bad arguments.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/balance/MatchRecord.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class BalanceMainTest : public sd::test::TempDirTest {
protected:
    BalanceMainTest() : TempDirTest("slapduel-balance") {}

    int run(const std::string& args) {
        const std::string cmd = std::string("'") + SLAPDUEL_BALANCE_BIN + "' " + args + " >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "' </dev/null";
        const int status = std::system(cmd.c_str());
        err = read(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    std::string err;
};

TEST_F(BalanceMainTest, TheSameArgumentsGiveTheSameFileWhateverTheJobs) {
    const std::string common =
        "--careers 2 --levels 3 --skills 0.3,1 --policies none,alternate --retries 1 --seed 5 --out ";
    std::vector<std::string> files;
    for (const char* jobs : {"1", "3", "16"}) {
        const fs::path out = dir / (std::string("jobs") + jobs);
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
        const int career = std::stoi(rows[i]);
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
    for (const char* args : {"--careers 0", "--skills 2", "--policies greedy", "--jobs", "--bogus", "extra"}) {
        EXPECT_EQ(run(std::string(args) + " --out '" + (dir / "never").string() + "'"), 2) << args;
        EXPECT_EQ(lines(err).size(), 1u) << err;
        EXPECT_EQ(err.rfind("slapduel-balance: ", 0), 0u) << err;
        EXPECT_FALSE(fs::exists(dir / "never")) << args;
    }
}

TEST_F(BalanceMainTest, ACareerThatCannotBePlayedIsNoSuccess) {
    // At a step of a whole second the career cannot follow its own match (its taps, the
    // coins it waits for); whatever stops it first is said.
    const fs::path out = dir / "out1";
    EXPECT_EQ(run("--careers 2 --levels 2 --skills 0.5 --policies none --dt 1 --jobs 2 --out '" + out.string() + "'"),
              1);
    EXPECT_NE(err.find("slapduel-balance: career "), std::string::npos) << err;  // whichever failed first
    EXPECT_NE(err.find("did not hold within"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out / "matches.csv"));
}

TEST_F(BalanceMainTest, AFolderThatCannotBeMadeIsNoSuccess) {
    file("taken", "a file, not a folder");
    EXPECT_EQ(run("--careers 1 --levels 1 --skills 1 --policies none --out '" + (dir / "taken" / "sub").string() + "'"),
              1);
    EXPECT_NE(err.find("cannot make the folder"), std::string::npos) << err;
}

}  // namespace
