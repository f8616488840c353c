// The real slapduel executable without a window: its exit codes and its one-line errors.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Ran {
    int code = -1;
    std::string out, err;
};

// Runs the executable with no display, so nothing can open a window.
Ran run(const std::string& args) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string base = (dir / ("slapduel-desktop-main-" + std::to_string(getpid()))).string();
    const std::string out = base + ".out";
    const std::string err = base + ".err";
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + SLAPDUEL_DESKTOP_BIN + "' " + args +
                            " >'" + out + "' 2>'" + err + "' </dev/null";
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

}  // namespace
