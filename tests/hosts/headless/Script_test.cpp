/*
 * Checks the script parser of the headless host from both sides. parseScript turns a whole text
 * into a list of commands, or returns nothing and puts the reason in the caller's error string.
 * One test reads a good script field by field, one feeds broken lines singly, and the last ties
 * the built-in demo to its file on disk. The tests share no state.
 */
#include "hosts/headless/Script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sd::headless {
namespace {

TEST(ScriptTest, ParsesEveryCommandAndCondition) {
    std::string error;
    auto s = parseScript(
        "# a comment line\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "frames 3\n"
        "tap\n"
        "press clickonplayMatch\n"
        "until ready\n"
        "until scene 1 30\n"
        "until shown tossPanel 4.5\n"
        "until hidden gameUi\n"
        "until marker<=20.5 2\n"
        "until matchend\n"
        "autoplay\n"
        "autoplay 0.25\n"
        "key ShiftTab\n"
        "pad east\n"
        "quit\n",
        "s.script", error);
    ASSERT_TRUE(s) << error;
    using K = Command::Kind;
    using C = Condition::Kind;
    // Seventeen lines less the comment and the blank one leave 15 commands. This must be an
    // ASSERT, as the checks below index up to c[14].
    ASSERT_EQ(s->commands.size(), 15u);
    const auto& c = s->commands;
    EXPECT_EQ(c[0].kind, K::Wait);
    EXPECT_EQ(c[0].number, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].text, "wait 1.5");
    EXPECT_EQ(c[1].kind, K::Frames);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[2].kind, K::Tap);
    EXPECT_EQ(c[3].name, "clickonplayMatch");
    EXPECT_EQ(c[4].condition.kind, C::Ready);
    // For an until, number is the time limit and condition.number the condition's own argument:
    // "until scene 1 30" gives 30 and 1.
    EXPECT_EQ(c[4].number, kDefaultUntilSeconds);
    EXPECT_EQ(c[5].condition.kind, C::Scene);
    EXPECT_EQ(c[5].condition.number, 1);
    EXPECT_EQ(c[5].number, 30);
    EXPECT_EQ(c[6].condition.kind, C::Shown);
    EXPECT_EQ(c[6].condition.name, "tossPanel");
    EXPECT_EQ(c[6].number, 4.5);
    EXPECT_EQ(c[7].condition.kind, C::Hidden);
    EXPECT_EQ(c[8].condition.kind, C::MarkerWithin);
    EXPECT_EQ(c[8].condition.number, 20.5);
    EXPECT_EQ(c[9].condition.kind, C::MatchEnd);
    EXPECT_EQ(c[10].number, kDefaultSkill);
    EXPECT_EQ(c[11].number, 0.25);
    EXPECT_EQ(c[12].kind, K::Key);
    EXPECT_EQ(c[12].key, Key::ShiftTab);
    EXPECT_EQ(c[13].kind, K::Pad);
    EXPECT_EQ(c[13].padButton, PadButton::East);
    EXPECT_EQ(c[14].kind, K::Quit);
}

TEST(ScriptTest, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        // A fragment the message must contain, not the whole message.
        const char* says;
    };
    // Names are case-sensitive and belong to one device: "key space" and "key south" both fail.
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"wait", "wait needs"},
        {"wait -1", "got '-1'"},
        {"wait soon", "got 'soon'"},
        {"wait 1 2", "unexpected '2'"},
        {"frames 1.5", "whole number"},
        {"frames", "whole number"},
        // Past what one command may run: undefined conversions, runs that never end.
        {"frames 9223372036854775807", "from 0 to 86400000"},
        {"frames 9223372036854774784", "from 0 to 86400000"},
        {"frames 86400001", "from 0 to 86400000"},
        {"wait 1000000000", "from 0 to 86400"},
        {"wait 86400.5", "from 0 to 86400"},
        {"until ready 1e9", "at most 86400"},
        {"press", "press needs a button name"},
        {"tap now", "unexpected 'now'"},
        {"until", "needs a condition"},
        {"until sunrise", "unknown condition 'sunrise'"},
        {"until scene", "needs a scene index"},
        {"until scene one", "got 'one'"},
        {"until shown", "needs a name"},
        {"until marker<=", "marker<= needs a number"},
        {"until marker<=-3", "marker<= needs a number"},
        {"until ready 0", "above 0"},
        {"until ready 5 6", "unexpected '6'"},
        {"autoplay 1.5", "from 0 to 1"},
        {"quit now", "unexpected 'now'"},
        {"key", "key needs Space, Enter"},
        {"key space", "got 'space'"},
        {"key south", "got 'south'"},
        {"key Tab Tab", "unexpected 'Tab'"},
        {"pad", "pad needs south, east"},
        {"pad A", "got 'A'"},
        {"pad Space", "got 'Space'"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The bad line comes third, between valid ones, so one mistake must reject the whole
        // script and the comment line must count towards the number.
        auto s = parseScript(std::string("wait 1\n# fine\n") + c.line + "\nquit\n", "my.script", error);
        EXPECT_FALSE(s) << c.line;
        // Searching back from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind("my.script:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScriptTest, BuiltInDemoIsTheShippedScriptAndParses) {
    std::ifstream in(SLAPDUEL_SOURCE_DIR "/scripts/demo.script");
    std::stringstream ss;
    ss << in.rdbuf();
    // The match is exact, so an edit to either copy must be made in both. A file that fails to
    // open reads as empty text.
    EXPECT_EQ(ss.str(), kDemoScript);
    std::string error;
    EXPECT_TRUE(parseScript(kDemoScript, "demo.script", error)) << error;
}

}  // namespace
}  // namespace sd::headless
