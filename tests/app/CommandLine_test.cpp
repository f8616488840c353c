// The three command lines: every option in both spellings, the checks of each value, and
// the same words for the same mistake whichever executable makes it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BalanceArgs.h"
#include "app/DesktopArgs.h"
#include "app/HeadlessArgs.h"

namespace sd::app {
namespace {

using Args = std::vector<std::string>;

// Parses into fresh options, so nothing carries over from an earlier call. The options are copied
// to out whether or not the parse succeeded; callers that only want the message or exit code leave
// out null.
ParseResult headless(const Args& args, headless::DriverOptions* out = nullptr) {
    // A name before :: is looked up among namespaces and types only, so this still finds the
    // namespace although the function around it has the same name.
    headless::DriverOptions o;
    ParseResult r = parseHeadlessArgs(args, o);
    if (out) *out = o;
    return r;
}

// Like headless(), replaces the whole of *out, so one variable can serve several parses in a test
// and hold only the last one's values.
ParseResult desktop(const Args& args, desktop::DesktopOptions* out = nullptr) {
    desktop::DesktopOptions o;
    ParseResult r = parseDesktopArgs(args, o);
    if (out) *out = o;
    return r;
}

ParseResult balanceArgs(const Args& args, balance::BalanceOptions* out = nullptr) {
    balance::BalanceOptions o;
    ParseResult r = parseBalanceArgs(args, o);
    if (out) *out = o;
    return r;
}

// The message without the program's name in front.
std::string words(const ParseResult& r) { return r.text.substr(r.text.find(": ") + 2); }

// Plays the same option list twice, once as two words (--seed 42) and once as one (--seed=42), and
// expects the same fields from both.
TEST(CommandLineTest, HeadlessTakesEveryOptionInBothSpellings) {
    for (bool joined : {false, true}) {
        // Gives one word or two depending on the spelling. --offline stays outside it in the list
        // below because it takes no value, and a joined one is refused.
        auto opt = [joined](const std::string& name, const std::string& value) {
            return joined ? Args{name + "=" + value} : Args{name, value};
        };
        Args args;
        for (const Args& a : {opt("--script", "a.script"), opt("--trace", "-"), opt("--settings", "s.json"),
                              opt("--seed", "42"), opt("--dt", "0.02"), opt("--max-time", "30"),
                              opt("--ads", "nofill"), Args{"--offline"}, opt("--lang", "pt-br")})
            args.insert(args.end(), a.begin(), a.end());
        headless::DriverOptions o;
        // The second parse runs only when the assertion fails, to put the parser's message into
        // the report.
        ASSERT_TRUE(headless(args, &o).run) << headless(args).text;
        EXPECT_EQ(o.scriptPath, "a.script");
        EXPECT_EQ(o.tracePath, "-");
        EXPECT_EQ(o.settingsPath, "s.json");
        EXPECT_EQ(o.seed, 42u);
        EXPECT_FLOAT_EQ(o.stepSeconds, 0.02f);
        EXPECT_EQ(o.maxSeconds, 30.0);
        EXPECT_FALSE(o.adFill);
        EXPECT_TRUE(o.offline);
        EXPECT_EQ(o.language, "pt-BR");  // as the language table spells it
    }
    headless::DriverOptions d;
    // An empty command line is valid and leaves the defaults, which the next lines pin down: seed
    // 1, ads that fill, online.
    ASSERT_TRUE(headless({}, &d).run);
    EXPECT_TRUE(d.scriptPath.empty());
    EXPECT_EQ(d.seed, 1u);
    EXPECT_FLOAT_EQ(d.stepSeconds, headless::kDefaultStepSeconds);
    EXPECT_TRUE(d.adFill);
    EXPECT_FALSE(d.offline);
    // Given twice, the last one counts.
    ASSERT_TRUE(headless({"--seed", "1", "--seed=9"}, &d).run);
    // The two spellings are mixed on purpose here: the joined 9 replaces the split 1, so both must
    // write to the same field.
    EXPECT_EQ(d.seed, 9u);
}

// Mixes both spellings on one command line. --trace appears together with --script because the
// desktop parser refuses a trace without a script.
TEST(CommandLineTest, DesktopTakesEveryOption) {
    desktop::DesktopOptions o;
    const Args args = {"--settings", "/tmp/s.json", "--offline", "--seed=9", "--size", "720x1280", "--msaa", "0",
                       "--script", "a.script", "--trace=t.ndjson", "--ads", "nofill", "--screenshot", "a.png",
                       "--describe", "--lang", "ar"};
    ASSERT_TRUE(desktop(args, &o).run) << desktop(args).text;
    EXPECT_EQ(o.settingsPath, "/tmp/s.json");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.seed, 9u);
    // 720x1280 is read as width first, then height.
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.msaa, 0);
    EXPECT_EQ(o.scriptPath, "a.script");
    EXPECT_EQ(o.tracePath, "t.ndjson");
    EXPECT_FALSE(o.adFill);
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_TRUE(o.describe);
    EXPECT_EQ(o.language, "ar");
    // Reuses o: the helper overwrites it completely, so the seed 9 from above is gone before the
    // next check.
    ASSERT_TRUE(desktop({}, &o).run);
    // Unlike the headless driver, whose seed defaults to 1, the desktop leaves its seed unset, so
    // a caller can tell "not given" from any number.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_TRUE(desktop({"--"}).run);  // the end of options, and nothing after it
}

// Runs each bad command line through both parsers. The expected text is only a part of the
// message, so a case may shorten it to the piece that matters, such as got '12x'; the two messages
// are then compared in full with each other. The seed 18446744073709551616 is one past the largest
// 64-bit value and must be refused, not wrapped to 0.
TEST(CommandLineTest, TheSameMistakeGetsTheSameWordsInBoth) {
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"--frobnicate=3"}, "unknown option '--frobnicate' (see --help)"},
        {{"script.txt"}, "unexpected argument 'script.txt' (see --help)"},
        // Past `--` every word is an argument, one that looks like an option too.
        {{"--", "--help"}, "unexpected argument '--help' (see --help)"},
        {{"--seed", "3", "--", "-", "--"}, "unexpected argument '-' (see --help)"},
        {{"--seed"}, "option --seed needs a value (see --help)"},
        {{"--seed="}, "option --seed needs a value (see --help)"},
        {{"--seed", "-3"}, "option --seed needs a whole number from 0 to 18446744073709551615, got '-3'"},
        {{"--seed", "12x"}, "got '12x'"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--ads", "some"}, "option --ads needs fill or nofill, got 'some' (see --help)"},
        {{"--settings"}, "option --settings needs a value"},
        {{"--script", "--seed", "3"}, "option --script needs a value"},
        {{"--offline=yes"}, "option --offline takes no value, got '--offline=yes'"},
        {{"--lang", "tlh"}, "option --lang needs one of en, es, pt-BR, fr, de, it, tr, pl, ru, uk, id, vi, ja, ko, zh-Hans, hi, ar, en-XA, got 'tlh'"},
    };
    for (const auto& [args, says] : cases) {
        const ParseResult h = headless(args);
        const ParseResult d = desktop(args);
        EXPECT_FALSE(h.run) << args[0];
        EXPECT_EQ(h.exitCode, 2) << args[0];
        // rfind with position 0 can match only at the start, so this is a prefix test. The prefix
        // is the one part in which the two messages may differ.
        EXPECT_EQ(h.text.rfind("slapduel-headless: ", 0), 0u) << h.text;
        EXPECT_EQ(d.text.rfind("slapduel: ", 0), 0u) << d.text;
        EXPECT_NE(h.text.find(says), std::string::npos) << h.text;
        // Compares everything after the program's name, including endings that the expected piece
        // leaves out.
        EXPECT_EQ(words(h), words(d)) << args[0];
        EXPECT_EQ(d.exitCode, 2);
    }
}

// Covers values that look like numbers but cannot be used. 1e-50 is above zero as a double yet
// becomes 0 in single precision, while 1e-9 survives the conversion and fails only for being below
// 0.001.
TEST(CommandLineTest, EachValueIsCheckedAsItWillBeUsed) {
    // The step is checked as the single-precision number the driver plays.
    for (const char* dt : {"0", "-0.01", "1e-50", "1e-9", "0.0009", "1.5", "nan", "inf", "fast", "0.1s"})
        EXPECT_NE(headless({"--dt", dt}).text.find("option --dt needs a number of seconds from 0.001 to 1"),
                  std::string::npos)
            << dt;
    // Both ends of the range are accepted. 0.001 has no exact single-precision form; the nearest
    // float lies slightly above it, so it still passes the lower limit.
    for (const char* dt : {"0.001", "1", "0.5", "1e-3"}) EXPECT_TRUE(headless({"--dt", dt}).run) << dt;
    for (const char* t : {"0", "-1", "nan", "inf"})
        EXPECT_NE(headless({"--max-time", t}).text.find("option --max-time needs"), std::string::npos) << t;
    // Each size breaks one rule: too small, no height in two forms, no width, too wide, a width
    // that overflows 64 bits, and a leading plus sign.
    for (const char* size : {"10x10", "540", "540x", "x960", "9000x960", "99999999999999999999x960", "+540x960"})
        EXPECT_NE(desktop({"--size", size}).text.find("option --size needs"), std::string::npos) << size;
    // 0 is absent from this list because it is a valid value, as the desktop options test shows.
    for (const char* msaa : {"17", "-1", "four"})
        EXPECT_NE(desktop({"--msaa", msaa}).text.find("option --msaa needs"), std::string::npos) << msaa;
    // A rule between two options: the value alone is fine, but it is refused because no script
    // came with it.
    EXPECT_NE(desktop({"--trace", "-"}).text.find("option --trace needs --script"), std::string::npos);
}

// Help and version give run false like a mistake does, so only the exit code, 0 against 2, tells
// them apart.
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
    // A space follows the name here, where an error has a colon, so an error message cannot pass
    // for the version.
    EXPECT_EQ(v.text.rfind("slapduel-headless ", 0), 0u);
    // The first newline must also be the last character, which means exactly one line, properly
    // ended. The prefix check above rules out an empty text, for which both sides would be npos.
    EXPECT_EQ(v.text.find('\n'), v.text.size() - 1);
    // The space after the name matters: without it, the headless program's version line would
    // match too.
    EXPECT_EQ(desktop({"--version"}).text.rfind("slapduel ", 0), 0u);
}

// Sets each option to something recognisable, then parses an empty command line into the same
// variable to check the defaults.
TEST(CommandLineTest, BalanceTakesEveryOption) {
    balance::BalanceOptions o;
    const Args args = {"--careers", "3",     "--levels=12", "--skills", "0.5,1,0.75", "--policies=power,none",
                       "--ads",     "skip",  "--retries",   "0",        "--seed",     "99",
                       "--dt",      "0.02",  "--jobs=6",    "--out",    "/tmp/x",     "--report"};
    ASSERT_TRUE(balanceArgs(args, &o).run) << balanceArgs(args).text;
    EXPECT_EQ(o.careers, 3);
    EXPECT_EQ(o.rules.levels, 12);
    // The list keeps the order given: 0.75 stays after 1 and is not sorted.
    EXPECT_EQ(o.skills, (std::vector<double>{0.5, 1.0, 0.75}));
    EXPECT_EQ(o.policies, (std::vector<balance::UpgradePolicy>{balance::UpgradePolicy::Power,
                                                               balance::UpgradePolicy::None}));
    // The balance tool's --ads takes watch or skip, not the drivers' fill or nofill, and sets a
    // rule of the careers.
    EXPECT_FALSE(o.rules.watchAds);
    EXPECT_EQ(o.rules.retries, 0);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_FLOAT_EQ(o.rules.stepSeconds, 0.02f);
    EXPECT_EQ(o.jobs, 6);
    EXPECT_EQ(o.outDir, "/tmp/x");
    EXPECT_TRUE(o.report);

    ASSERT_TRUE(balanceArgs({}, &o).run);
    EXPECT_EQ(o.policies.size(), 5u);
    EXPECT_TRUE(o.rules.watchAds);
    EXPECT_FLOAT_EQ(o.rules.stepSeconds, 1.0f / 30.0f);
    // 0 can come only from the default, since --jobs 0 is refused, so it is free to carry this
    // meaning.
    EXPECT_EQ(o.jobs, 0) << "one a core";
    EXPECT_FALSE(o.report);
}

// Uses the headless parser as the reference, so a reworded shared message must change in both
// programs or this fails.
TEST(CommandLineTest, BalanceSharedMistakesGetTheDriversWords) {
    for (const Args& args : std::vector<Args>{{"--frobnicate"},
                                              {"careers"},
                                              {"--seed"},
                                              {"--seed", "-3"},
                                              {"--dt", "1e-50"},
                                              {"--dt", "2"},
                                              {"--report=yes"}}) {
        const ParseResult b = balanceArgs(args);
        EXPECT_EQ(b.exitCode, 2) << args[0];
        EXPECT_EQ(b.text.rfind("slapduel-balance: ", 0), 0u) << b.text;
        // Only the balance tool has --report; the headless parser would call it unknown, so the
        // expected words are spelled out and the comparison skipped.
        if (args[0] == "--report=yes") {
            EXPECT_EQ(words(b), "option --report takes no value, got '--report=yes' (see --help)");
            continue;
        }
        headless::DriverOptions d;
        EXPECT_EQ(words(b), words(parseHeadlessArgs(args, d))) << args[0];
    }
}

// Checks the limits of single values, list items and the total. In the last case 1000000 careers
// is allowed by itself, but times three skills and the five default policies it makes 15000000,
// over the limit of 10000000. Lists refuse an empty item, as in 0.5,,0.7 or a trailing comma, and
// a repeated skill.
TEST(CommandLineTest, BalanceEachValueIsChecked) {
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--careers", "0"}, "option --careers needs a whole number from 1 to 1000000, got '0'"},
        {{"--careers", "2.5"}, "option --careers needs a whole number"},
        {{"--levels", "0"}, "option --levels needs a whole number from 1 to"},
        {{"--retries", "-1"}, "option --retries needs a whole number from 0 to"},
        {{"--jobs", "0"}, "option --jobs needs a whole number from 1 to"},
        {{"--skills", "1.5"}, "option --skills needs numbers from 0 to 1, separated by commas, each once, got '1.5'"},
        {{"--skills", "0.5,,0.7"}, "option --skills needs"},
        {{"--skills", "0.5,0.5"}, "option --skills needs"},
        {{"--skills", "nan"}, "option --skills needs"},
        {{"--skills", ""}, "option --skills needs a value"},
        {{"--policies", "greedy"}, "option --policies needs none, health, power, alternate or any"},
        {{"--policies", "none,"}, "option --policies needs"},
        {{"--ads", "fill"}, "option --ads needs watch or skip, got 'fill'"},
        {{"--out"}, "option --out needs a value"},
        {{"--careers", "1000000", "--skills", "0,0.5,1"}, "at most 10000000 careers in all, got 15000000"},
    };
    for (const auto& [args, says] : cases) {
        const ParseResult r = balanceArgs(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.text.find(says), std::string::npos) << r.text;
    }
    // The lowest allowed values pass, and skills include both ends of 0 to 1, so the refusals
    // above are not off by one.
    EXPECT_TRUE(balanceArgs({"--skills", "0,1", "--retries", "0", "--levels", "1"}).run);
}

// Looks for the options together with their value words, such as --careers N, so renaming a
// placeholder in the help text fails here too.
TEST(CommandLineTest, BalanceHelpNamesTheContractsOptions) {
    const ParseResult r = balanceArgs({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--careers N", "--levels L", "--skills", "--policies", "--ads watch|skip",
                               "--retries R", "--seed N", "--dt SECONDS", "--jobs J", "--out DIR", "--report"})
        EXPECT_NE(r.text.find(option), std::string::npos) << option;
    EXPECT_EQ(balanceArgs({"--version"}).text.rfind("slapduel-balance ", 0), 0u);
}

}  // namespace
}  // namespace sd::app
