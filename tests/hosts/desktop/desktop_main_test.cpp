// The real slapduel executable without a window: its exit codes and its one-line errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/VirtualDisplay.h"

namespace {

struct Ran {
    int code = -1;
    std::string out, err;
};

// The test's own data and state folders, so no run touches the home folder.
std::filesystem::path foldersDir() {
    return std::filesystem::temp_directory_path() / ("slapduel-desktop-home-" + std::to_string(getpid()));
}
std::string folders() {
    return "XDG_DATA_HOME='" + (foldersDir() / "data").string() + "' XDG_STATE_HOME='" +
           (foldersDir() / "state").string() + "'";
}

// Runs the executable under `env` with these variables: by default with no display, so
// nothing can open a window.
Ran run(const std::string& args, const std::string& variables = "-u DISPLAY -u WAYLAND_DISPLAY " + folders()) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string base = (dir / ("slapduel-desktop-main-" + std::to_string(getpid()))).string();
    const std::string out = base + ".out";
    const std::string err = base + ".err";
    const std::string cmd = "env " + variables + " '" + SLAPDUEL_DESKTOP_BIN + "' " + args + " >'" + out + "' 2>'" +
                            err + "' </dev/null";
    const int status = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    Ran r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(DesktopMainTest, ErrorsTakeOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "slapduel: unknown option '--bogus' (see --help)\n"},
        {"--size 10x10", "slapduel: option --size needs WIDTHxHEIGHT from 64x64 to 8192x8192, got '10x10' (see --help)\n"},
        {"--trace -", "slapduel: option --trace needs --script (see --help)\n"},
        {"--startup-report 0",
         "slapduel: option --startup-report needs a whole number from 1 to 100000, got '0' (see --help)\n"},
        {"-- --help", "slapduel: unexpected argument '--help' (see --help)\n"},
    };
    for (const auto& [args, says] : cases) {
        const Ran r = run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.err, says);
        EXPECT_TRUE(r.out.empty());
    }
    const Ran noDisplay = run("--seed 3");
    EXPECT_EQ(noDisplay.code, 2);
    EXPECT_EQ(lineCount(noDisplay.err), 1) << noDisplay.err;
    EXPECT_NE(noDisplay.err.find("no display"), std::string::npos) << noDisplay.err;
}

TEST(DesktopMainTest, HelpNeedsNoDisplay) {
    const Ran r = run("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Usage: slapduel [OPTIONS]"), std::string::npos) << r.out;
    EXPECT_TRUE(r.err.empty());
}

// What stops the game before it has a window, with a display named but no home folder
// to keep the log in, or a display on which no GLES 3.0 context can be made.
TEST(DesktopMainTest, WhatStopsTheGameIsOneLineThatSaysWhatFailed) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("slapduel-no-home-" + std::to_string(getpid()));
    const Ran homeless = run("", "-u XDG_STATE_HOME -u XDG_DATA_HOME DISPLAY=:9999 HOME='" + home.string() + "'");
    EXPECT_EQ(homeless.code, 2);
    EXPECT_EQ(lineCount(homeless.err), 1) << homeless.err;
    EXPECT_NE(homeless.err.find("the home folder " + home.string() + " (HOME) does not exist"), std::string::npos)
        << homeless.err;
    EXPECT_FALSE(std::filesystem::exists(home));

    const Ran noServer = run("", "DISPLAY=:9999 " + folders());
    EXPECT_EQ(noServer.code, 2);
    EXPECT_EQ(lineCount(noServer.err), 1) << noServer.err;
    EXPECT_NE(noServer.err.find("cannot open a window on the display (X11: "), std::string::npos) << noServer.err;

    // A display without GLX, and no EGL driver to fall back on.
    const sd::test::VirtualDisplay noGlx("-extension GLX");
    if (noGlx.name().empty()) GTEST_SKIP() << "no Xvfb to start a display with";
    const Ran noGl = run("", "DISPLAY=" + noGlx.name() + " __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json " + folders());
    EXPECT_EQ(noGl.code, 2);
    EXPECT_EQ(lineCount(noGl.err), 1) << noGl.err;
    for (const char* says : {"cannot make an OpenGL ES 3.0 context", "GLX", "EGL", "LIBGL_ALWAYS_SOFTWARE=1",
                             "play in a browser at https://"})
        EXPECT_NE(noGl.err.find(says), std::string::npos) << says << " in " << noGl.err;
}

// The game's log lines go to the state folder's log, and to stderr only with --verbose,
// so a game started from a menu leaves the session's journal alone.
TEST(DesktopMainTest, TheLogGoesToItsFileAndToStderrOnlyWhenVerbose) {
    const sd::test::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to start a display with";
    std::filesystem::remove_all(foldersDir());
    const std::filesystem::path log = foldersDir() / "state" / "slapduel" / "slapduel.log";
    const std::string shot = (foldersDir() / "menu.png").string();
    const std::string onDisplay = "DISPLAY=" + display.name() + " " + folders();
    const Ran quiet = run("--size 135x240 --screenshot '" + shot + "'", onDisplay);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    const std::string first = [&] {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    EXPECT_EQ(first.rfind("slapduel ", 0), 0u) << first;  // each run begins with its start line
    EXPECT_NE(first.find("\nrenderer: "), std::string::npos) << first;

    const Ran verbose = run("--verbose --size 135x240 --screenshot '" + shot + "'", onDisplay);
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_EQ(verbose.err.rfind("slapduel ", 0), 0u) << verbose.err;
    EXPECT_NE(verbose.err.find("\nrenderer: "), std::string::npos) << verbose.err;
    std::ifstream in(log);
    std::stringstream both;
    both << in.rdbuf();
    EXPECT_EQ(both.str(), first + verbose.err) << "the file holds what stderr showed, after the run before";
    std::filesystem::remove_all(foldersDir());
}

// A second copy of the game on the same settings file plays what is stored and saves none of
// it, saying so on stderr and in its title bar (nobody sees a terminal from the menu).
TEST(DesktopMainTest, ASecondCopyPlaysWithoutSaving) {
    const sd::test::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to start a display with";
    std::filesystem::remove_all(foldersDir());
    std::filesystem::create_directories(foldersDir());
    const std::filesystem::path settings = foldersDir() / "settings.json";
    const std::string stored = R"({"version": 1, "ints": {"coins": 350}, "reals": {}})";
    std::ofstream(settings) << stored;
    const int lock = ::open((settings.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);  // as the first copy holds it

    const Ran second = run("--settings '" + settings.string() + "' --size 135x240 --screenshot '" +
                               (foldersDir() / "menu.png").string() + "'",
                           "DISPLAY=" + display.name() + " " + folders());
    ::close(lock);
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.err.find("this window plays without saving"), std::string::npos) << second.err;
    std::ifstream in(settings);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), stored) << "the second copy wrote over the first one's store";
    std::filesystem::remove_all(foldersDir());
}

}  // namespace
