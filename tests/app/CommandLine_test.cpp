// Both command lines: every option in both spellings, the checks of each value, and the
// same words for the same mistake whichever executable makes it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesktopArgs.h"
#include "app/HeadlessArgs.h"

namespace sd::app {
namespace {

using Args = std::vector<std::string>;

ParseResult headless(const Args& args, headless::DriverOptions* out = nullptr) {
    headless::DriverOptions o;
    ParseResult r = parseHeadlessArgs(args, o);
    if (out) *out = o;
    return r;
}

ParseResult desktop(const Args& args, desktop::DesktopOptions* out = nullptr) {
    desktop::DesktopOptions o;
    ParseResult r = parseDesktopArgs(args, o);
    if (out) *out = o;
    return r;
}

// The message without the program's name in front.
std::string words(const ParseResult& r) { return r.text.substr(r.text.find(": ") + 2); }

TEST(CommandLineTest, HeadlessTakesEveryOptionInBothSpellings) {
    for (bool joined : {false, true}) {
        auto opt = [joined](const std::string& name, const std::string& value) {
            return joined ? Args{name + "=" + value} : Args{name, value};
        };
        Args args;
        for (const Args& a : {opt("--script", "a.script"), opt("--trace", "-"), opt("--settings", "s.json"),
                              opt("--seed", "42"), opt("--dt", "0.02"), opt("--max-time", "30"),
                              opt("--ads", "nofill"), Args{"--offline"}})
            args.insert(args.end(), a.begin(), a.end());
        headless::DriverOptions o;
        ASSERT_TRUE(headless(args, &o).run) << headless(args).text;
        EXPECT_EQ(o.scriptPath, "a.script");
        EXPECT_EQ(o.tracePath, "-");
        EXPECT_EQ(o.settingsPath, "s.json");
        EXPECT_EQ(o.seed, 42u);
        EXPECT_FLOAT_EQ(o.stepSeconds, 0.02f);
        EXPECT_EQ(o.maxSeconds, 30.0);
        EXPECT_FALSE(o.adFill);
        EXPECT_TRUE(o.offline);
    }
    headless::DriverOptions d;
    ASSERT_TRUE(headless({}, &d).run);
    EXPECT_TRUE(d.scriptPath.empty());
    EXPECT_EQ(d.seed, 1u);
    EXPECT_FLOAT_EQ(d.stepSeconds, headless::kDefaultStepSeconds);
    EXPECT_TRUE(d.adFill);
    EXPECT_FALSE(d.offline);
    // Given twice, the last one counts.
    ASSERT_TRUE(headless({"--seed", "1", "--seed=9"}, &d).run);
    EXPECT_EQ(d.seed, 9u);
}

TEST(CommandLineTest, DesktopTakesEveryOption) {
    desktop::DesktopOptions o;
    const Args args = {"--settings", "/tmp/s.json", "--offline", "--seed=9", "--size", "720x1280", "--msaa", "0",
                       "--script", "a.script", "--trace=t.ndjson", "--ads", "nofill", "--screenshot", "a.png",
                       "--describe"};
    ASSERT_TRUE(desktop(args, &o).run) << desktop(args).text;
    EXPECT_EQ(o.settingsPath, "/tmp/s.json");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.msaa, 0);
    EXPECT_EQ(o.scriptPath, "a.script");
    EXPECT_EQ(o.tracePath, "t.ndjson");
    EXPECT_FALSE(o.adFill);
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_TRUE(o.describe);
    ASSERT_TRUE(desktop({}, &o).run);
    EXPECT_FALSE(o.seed.has_value());
}

TEST(CommandLineTest, TheSameMistakeGetsTheSameWordsInBoth) {
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"--frobnicate=3"}, "unknown option '--frobnicate' (see --help)"},
        {{"script.txt"}, "unexpected argument 'script.txt' (see --help)"},
        {{"--seed"}, "option --seed needs a value (see --help)"},
        {{"--seed="}, "option --seed needs a value (see --help)"},
        {{"--seed", "-3"}, "option --seed needs a whole number from 0 to 18446744073709551615, got '-3'"},
        {{"--seed", "12x"}, "got '12x'"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--ads", "some"}, "option --ads needs fill or nofill, got 'some' (see --help)"},
        {{"--settings"}, "option --settings needs a value"},
        {{"--script", "--seed", "3"}, "option --script needs a value"},
        {{"--offline=yes"}, "option --offline takes no value, got '--offline=yes'"},
    };
    for (const auto& [args, says] : cases) {
        const ParseResult h = headless(args);
        const ParseResult d = desktop(args);
        EXPECT_FALSE(h.run) << args[0];
        EXPECT_EQ(h.exitCode, 2) << args[0];
        EXPECT_EQ(h.text.rfind("slapduel-headless: ", 0), 0u) << h.text;
        EXPECT_EQ(d.text.rfind("slapduel: ", 0), 0u) << d.text;
        EXPECT_NE(h.text.find(says), std::string::npos) << h.text;
        EXPECT_EQ(words(h), words(d)) << args[0];
        EXPECT_EQ(d.exitCode, 2);
    }
}

TEST(CommandLineTest, EachValueIsCheckedAsItWillBeUsed) {
    // The step is checked as the single-precision number the driver plays.
    for (const char* dt : {"0", "-0.01", "1e-50", "1e-9", "0.0009", "1.5", "nan", "inf", "fast", "0.1s"})
        EXPECT_NE(headless({"--dt", dt}).text.find("option --dt needs a number of seconds from 0.001 to 1"),
                  std::string::npos)
            << dt;
    for (const char* dt : {"0.001", "1", "0.5", "1e-3"}) EXPECT_TRUE(headless({"--dt", dt}).run) << dt;
    for (const char* t : {"0", "-1", "nan", "inf"})
        EXPECT_NE(headless({"--max-time", t}).text.find("option --max-time needs"), std::string::npos) << t;
    for (const char* size : {"10x10", "540", "540x", "x960", "9000x960", "99999999999999999999x960", "+540x960"})
        EXPECT_NE(desktop({"--size", size}).text.find("option --size needs"), std::string::npos) << size;
    for (const char* msaa : {"17", "-1", "four"})
        EXPECT_NE(desktop({"--msaa", msaa}).text.find("option --msaa needs"), std::string::npos) << msaa;
    EXPECT_NE(desktop({"--trace", "-"}).text.find("option --trace needs --script"), std::string::npos);
}

TEST(CommandLineTest, HelpAndVersionExitWithZero) {
    for (const auto& r : {headless({"--help"}), headless({"-h"}), desktop({"--help"})}) {
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 0);
        for (const char* option : {"--script", "--trace", "--seed", "--ads", "--offline", "--version"})
            EXPECT_NE(r.text.find(option), std::string::npos) << option;
    }
    EXPECT_NE(headless({"--help"}).text.find("--dt SECONDS"), std::string::npos);
    EXPECT_NE(desktop({"--help"}).text.find("--size WxH"), std::string::npos);
    const ParseResult v = headless({"--version"});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.text.rfind("slapduel-headless ", 0), 0u);
    EXPECT_EQ(v.text.find('\n'), v.text.size() - 1);
    EXPECT_EQ(desktop({"--version"}).text.rfind("slapduel ", 0), 0u);
}

}  // namespace
}  // namespace sd::app
