// The real slapduel-headless executable: exit codes, its one stderr line, the trace on
// standard output, and the built-in demo on the game's own scenes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built executable through the shell as a separate process, so the tests see what a
// caller sees: its exit code, standard output and standard error. A test prepares any input files
// under the base class's folder, calls run() and checks the code it returns against `out` and
// `err`. Each run() replaces both strings, so look at them before running again.
class HeadlessMainTest : public sd::test::TempDirTest {
protected:
    HeadlessMainTest() : TempDirTest("slapduel-main") {}

    // A final newline adds no empty entry: "a\n" gives one line, "a\n\n" gives two and empty text
    // gives none. That lets a size of 1 stand for exactly one line of output.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // Runs the executable with these arguments (already quoted as needed for sh), its
    // standard output into `out` unless told where.
    int run(const std::string& args, const std::string& stdoutTo = {}) {
        const std::string to = stdoutTo.empty() ? (dir / "out").string() : stdoutTo;
        // `args` goes in unquoted so that a test can use shell syntax of its own. The paths are in
        // single quotes and so must not contain one. Standard input is /dev/null, so a program
        // that reads it gets end of file instead of waiting.
        std::string cmd = std::string("'") + SLAPDUEL_HEADLESS_BIN + "' " + args + " >'" + to + "' 2>'" +
                          (dir / "err").string() + "' </dev/null";
        int status = std::system(cmd.c_str());
        // With output sent elsewhere, the file in the folder may still hold an earlier run's text,
        // so `out` is emptied rather than read.
        out = stdoutTo.empty() ? read(dir / "out") : std::string();
        err = read(dir / "err");
        // std::system returns a wait status, not the exit code itself. An end by signal gives -1
        // here, or a code above 128 if the shell reports it, so a crash never matches the 0, 1 or
        // 2 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string out;
    std::string err;
};

TEST_F(HeadlessMainTest, BadInputGivesTwoAndOneLineOnStderr) {
    const std::string stored = R"({"version":1,"ints":{"level":3},"reals":{}})";
    std::string settings = file("settings.json", stored);
    std::string script = file("bad.script", "frames 2\npress\n");
    std::string ok = file("ok.script", "frames 2\n");
    const std::string fifo = (dir / "fifo").string();
    mkfifo(fifo.c_str(), 0644);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--bogus", "slapduel-headless: unknown option '--bogus' (see --help)"},
        {"--seed x", "--seed"},
        {"--dt 1e-50", "option --dt needs a number of seconds from 0.001 to 1, got '1e-50'"},
        {"--script '" + script + "' --settings '" + settings + "'", script + ":2: press needs a button name"},
        {"--script '" + (dir / "none.script").string() + "'", "none.script: No such file or directory"},
        {"--script '" + dir.string() + "'", "cannot read script " + dir.string() + ": Is a directory"},
        // An argument's control characters are shown, not obeyed: still one line.
        {"\"$(printf '%s\\ny\\033[2J' --x)\"", "unknown option '--x\\ny\\x1b[2J'"},
        // So are bytes that are not UTF-8; UTF-8 itself is shown as it is.
        {"\"$(printf '%s\\303\\251\\377' --caf)\"", "unknown option '--caf\xc3\xa9\\xff'"},
        // No settings file, with the reason; a device or a FIFO is neither read nor waited on.
        {"--script '" + ok + "' --settings '" + dir.string() + "'", "cannot read settings " + dir.string() + ": Is a directory"},
        {"--script '" + ok + "' --settings /dev/zero", "cannot read settings /dev/zero: not a regular file"},
        {"--script /dev/zero", "cannot read script /dev/zero: not a regular file"},
        {"--script '" + fifo + "'", "cannot read script " + fifo + ": not a regular file"},
        {"--script '" + ok + "' --settings '" + fifo + "'", "cannot read settings " + fifo + ": not a regular file"},
    };
    for (const auto& [args, says] : cases) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_EQ(lines(err).size(), 1u) << err;
        EXPECT_NE(err.find(says), std::string::npos) << err;
        EXPECT_TRUE(out.empty()) << out;
    }
    EXPECT_EQ(read(settings), stored);
    EXPECT_FALSE(fs::exists(settings + ".bak"));
}

TEST_F(HeadlessMainTest, ATraceThatCannotBeWrittenIsNoSuccess) {
    std::string script = file("long.script", "wait 30\n");
    // /dev/full opens normally and then fails every write with ENOSPC, so the error comes from
    // writing, not opening. The second pair sends the trace to standard output, which run() points
    // at the same device.
    for (const auto& [trace, stdoutTo] : {std::pair<std::string, std::string>{"/dev/full", ""}, {"-", "/dev/full"}}) {
        EXPECT_EQ(run("--script '" + script + "' --trace " + trace, stdoutTo), 2) << trace;
        EXPECT_EQ(lines(err).size(), 1u) << err;
        EXPECT_NE(err.find("cannot write trace"), std::string::npos) << err;
        EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    }
}

TEST_F(HeadlessMainTest, HelpAndVersionGoToStandardOutput) {
    ASSERT_EQ(run("--help"), 0);
    EXPECT_NE(out.find("Usage: slapduel-headless"), std::string::npos) << out;
    EXPECT_TRUE(err.empty());
    ASSERT_EQ(run("--version"), 0);
    EXPECT_EQ(lines(out).size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(out.rfind("slapduel-headless ", 0), 0u) << out;
}

TEST_F(HeadlessMainTest, TraceOnStandardOutputIsPureNdjson) {
    std::string script = file("ok.script", "frames 3\n");
    ASSERT_EQ(run("--trace - --script '" + script + "' --seed 5"), 0) << err;
    auto ls = lines(out);
    ASSERT_GE(ls.size(), 2u);
    for (const std::string& l : ls) {
        // With exceptions off, bad JSON gives a discarded value, which is no object, so a stray
        // message on standard output fails with its own text shown.
        auto e = nlohmann::json::parse(l, nullptr, false);
        ASSERT_TRUE(e.is_object()) << l;
        EXPECT_TRUE(e.contains("t") && e.contains("frame") && e.contains("kind")) << l;
    }
    EXPECT_EQ(nlohmann::json::parse(ls.front())["kind"], "scene");
    EXPECT_EQ(nlohmann::json::parse(ls.back())["kind"], "end");
    EXPECT_EQ(nlohmann::json::parse(ls.back())["frame"], 3);
}

TEST_F(HeadlessMainTest, WithoutAScriptTheDemoPlaysAMatchOnTheGamesScenes) {
    std::string settings = (dir / "settings.json").string();
    // A failed step is recorded in the trace, so the trace is printed along with standard error
    // when the demo does not exit with 0.
    ASSERT_EQ(run("--seed 3 --settings '" + settings + "' --trace '" + (dir / "t.ndjson").string() + "'"), 0)
        << err << read(dir / "t.ndjson");
    EXPECT_NE(out.find("built-in demo"), std::string::npos) << out;
    std::string trace = read(dir / "t.ndjson");
    EXPECT_NE(trace.find("\"kind\":\"slap\""), std::string::npos);
    EXPECT_EQ(trace.find("\"kind\":\"error\""), std::string::npos);
    // What the match stored is in the file for the next run.
    EXPECT_NE(read(settings).find("\"character\":1"), std::string::npos) << read(settings);
}

TEST_F(HeadlessMainTest, FailedUntilGivesOne) {
    std::string script = file("u.script", "until scene 1 0.5\n");
    EXPECT_EQ(run("--script '" + script + "' --trace '" + (dir / "t.ndjson").string() + "'"), 1);
    EXPECT_NE(read(dir / "t.ndjson").find("\"kind\":\"error\""), std::string::npos);
    // With no trace the error is on standard error.
    EXPECT_EQ(run("--script '" + script + "'"), 1);
    EXPECT_EQ(err, "slapduel-headless: " + script + ":1: until scene 1 0.5: scene 1 did not hold within 0.5 s\n");
    EXPECT_NE(out.find(": 0 slaps, 1 error\n"), std::string::npos) << out;
}

// A second copy on a settings file another copy holds: refused with who holds it, and the
// file left as the first copy keeps it.
TEST_F(HeadlessMainTest, ASecondCopyOnOneSettingsFileIsRefused) {
    const std::string stored = R"({"version":1,"ints":{"coins":250},"reals":{}})";
    std::string settings = file("settings.json", stored);
    std::string script = file("ok.script", "frames 2\n");
    const int held = open((settings + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(run("--script '" + script + "' --settings '" + settings + "'"), 2);
    EXPECT_EQ(err, "slapduel-headless: " + settings + " is in use by another copy of the game\n");
    EXPECT_EQ(read(settings), stored);
    close(held);
    EXPECT_EQ(run("--script '" + script + "' --settings '" + settings + "'"), 0) << err;
}

// An exit of 1 says why on stderr, with or without a trace to read it in.
TEST_F(HeadlessMainTest, AnExitOfOneSaysWhyOnStderr) {
    const std::string until = file("u.script", "until scene 1 0.5\n");
    // A settings file in a folder that is a file: every save fails, even as root.
    const std::string blocker = file("not-a-folder", "");
    const std::string choose = "until shown mainPanel 10\npress openCareer\npress resumeCareer\n"
                               "until shown characterselectionPanel 5\npress chooseCharacters\nuntil scene 1 10\n";
    const std::string saves = file("s.script", choose);
    const std::string savesThenFails = file("f.script", choose + "until scene 0 0.5\n");
    const std::string settings = blocker + "/settings.json";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"--script '" + until + "'", {"slapduel-headless: " + until + ":1: until scene 1 0.5: scene 1 did not hold"}},
        // With the trace on standard output, the run's summary follows on stderr.
        {"--script '" + until + "' --trace -", {"scene 1 did not hold", "stopped after 30 frames"}},
        {"--script '" + saves + "' --settings '" + settings + "'",
         {"slapduel-headless: settings: progress could not be saved to " + settings}},
        // The first error stopped the run; the last says what it left undone.
        {"--script '" + savesThenFails + "' --settings '" + settings + "'",
         {"scene 0 did not hold", "progress could not be saved to " + settings + " (the last of 2 errors)"}},
    };
    for (const auto& [args, says] : cases) {
        EXPECT_EQ(run(args), 1) << args;
        const std::vector<std::string> got = lines(err);
        ASSERT_EQ(got.size(), says.size()) << err;
        for (std::size_t i = 0; i < says.size(); ++i) EXPECT_NE(got[i].find(says[i]), std::string::npos) << got[i];
    }
}

}  // namespace
