// The driver on placeholder scenes (PlaceholderScenes.h), so these tests hold whatever the
// game's own scenes do. Ideas not yet written: --script - from a pipe; a link refused for
// not being https.
#include "hosts/headless/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>  // reads the trace's lines

#include "hosts/headless/PlaceholderScenes.h"
#include "support/TempDir.h"

namespace sd::headless {
namespace {

namespace fs = std::filesystem;

// The lambda holds its own copy of setup, because the driver calls it after this function has
// returned.
DriverOptions placeholderOptions(test::PlaceholderSetup setup = {}) {
    DriverOptions o;
    o.registerScenes = [setup](World& w) { test::registerPlaceholderScenes(w, setup); };
    return o;
}

// From the menu to a match that waits for the first tap.
const char* const kToFirstTap =
    "press resumeCareer\n"
    "until scene 1 1\n"
    "until shown tossPanel 3\n"
    "press clickonplayMatch\n"
    "until ready 1\n";

// Gives the first error of the trace, or an empty string when there is none, so it can be streamed
// into an assertion whether or not the run failed.
std::string errorText(const Driver& d) {
    auto errors = d.events("error");
    return errors.empty() ? std::string() : errors.front()["text"].get<std::string>();
}

// ---- bad input leaves everything alone

class DriverFilesTest : public test::TempDirTest {
protected:
    DriverFilesTest() : TempDirTest("slapduel-driver") {}
};

// The fault is on the script's third line, behind two good ones. That no world exists afterwards
// shows that the whole script is parsed before boot, rather than line by line as it is played.
TEST_F(DriverFilesTest, BadScriptLineStopsBeforeBootAndLeavesSettingsUntouched) {
    const std::string stored = R"({"version":1,"ints":{"level":3},"reals":{}})";
    DriverOptions o = placeholderOptions();
    o.settingsPath = file("settings.json", stored);
    o.scriptPath = file("bad.script", "press resumeCareer\nwait 1\nuntil sunset\n");
    Driver d(o);
    EXPECT_EQ(d.runFromOptions(), 2);
    EXPECT_EQ(d.message().rfind(o.scriptPath + ":3: ", 0), 0u) << d.message();
    EXPECT_EQ(d.world(), nullptr);
    EXPECT_TRUE(d.traceLines().empty());
    EXPECT_EQ(read(o.settingsPath), stored);
    // The two entries are the settings file and the script themselves: the refused run may leave
    // no trace or temporary file beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// Three paths that cannot be used: a script that does not exist, a settings path that is a
// directory, and a trace in a folder that does not exist. Each has to give 2 and name the path at
// fault.
TEST_F(DriverFilesTest, UnreadableFilesGiveTwo) {
    {
        DriverOptions o = placeholderOptions();
        o.scriptPath = (dir / "missing.script").string();
        Driver d(o);
        EXPECT_EQ(d.runFromOptions(), 2);
        EXPECT_NE(d.message().find("missing.script"), std::string::npos) << d.message();
    }
    {
        DriverOptions o = placeholderOptions();
        o.scriptPath = file("ok.script", "frames 1\n");
        o.settingsPath = (dir / "folder").string();
        fs::create_directory(o.settingsPath);
        Driver d(o);
        EXPECT_EQ(d.runFromOptions(), 2);
        EXPECT_NE(d.message().find("folder"), std::string::npos) << d.message();
        EXPECT_TRUE(fs::is_directory(o.settingsPath));
    }
    {
        DriverOptions o = placeholderOptions();
        o.scriptPath = file("ok2.script", "frames 1\n");
        o.tracePath = (dir / "no" / "such" / "trace.ndjson").string();
        Driver d(o);
        EXPECT_EQ(d.runFromOptions(), 2);
        EXPECT_NE(d.message().find("trace.ndjson"), std::string::npos) << d.message();
    }
}

TEST_F(DriverFilesTest, ATraceThatCannotBeWrittenStopsTheRunAndGivesTwo) {
    DriverOptions o = placeholderOptions();
    o.scriptPath = file("long.script", "wait 30\n");
    // On Linux this device opens like a normal file and fails each write with "no space left", so
    // the fault appears on writing and not on opening. The world is therefore already booted, yet
    // its frame count must still be 0.
    o.tracePath = "/dev/full";
    Driver d(o);
    EXPECT_EQ(d.runFromOptions(), 2);
    EXPECT_EQ(d.message(), "cannot write trace /dev/full: No space left on device");
    ASSERT_NE(d.world(), nullptr);
    EXPECT_EQ(d.world()->time().frame, 0u) << "nothing is played for a trace nobody gets";
}

TEST(DriverTest, AStepOutsideTheBoundsIsRefusedBeforeBoot) {
    // 0.0009 and 1.5 lie just outside the two bounds. NaN compares false with everything, so a
    // check written as "below the minimum or above the maximum" would let it through.
    for (float step : {0.0f, 1e-9f, 0.0009f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        DriverOptions o = placeholderOptions();
        o.stepSeconds = step;
        Driver d(o);
        EXPECT_EQ(d.runText("wait 1\n"), 2) << step;
        EXPECT_NE(d.message().find("is outside 0.001 to 1 s"), std::string::npos) << d.message();
        EXPECT_EQ(d.world(), nullptr);
    }
}

// Pressing play adds one to the stored "plays". The first run writes 1, and the second can reach 2
// only if it loaded that 1 from the file. The inner braces destroy the first driver before its
// files are read.
TEST_F(DriverFilesTest, SettingsFileAndTraceFileAreWritten) {
    DriverOptions o = placeholderOptions();
    o.settingsPath = (dir / "settings.json").string();
    o.tracePath = (dir / "trace.ndjson").string();
    o.scriptPath = file("run.script", std::string(kToFirstTap) + "quit\n");
    {
        Driver d(o);
        EXPECT_EQ(d.runFromOptions(), 0) << errorText(d);
    }
    EXPECT_NE(read(o.settingsPath).find("\"plays\":1"), std::string::npos) << read(o.settingsPath);
    std::string trace = read(o.tracePath);
    EXPECT_NE(trace.find("\"kind\":\"end\""), std::string::npos);
    // The next run starts from what the first one stored.
    o.tracePath.clear();
    Driver again(o);
    EXPECT_EQ(again.runFromOptions(), 0);
    EXPECT_EQ(again.settings()->getInt("plays", 0), 2);
}

// ---- commands and conditions

TEST(DriverTest, EveryConditionCanHoldAndTheRunEndsWithZero) {
    // "hidden" has to hold both for an object that exists but is inactive and for a name that no
    // object has. The second driver lets the bot finish the match, so that "matchend" already
    // holds when it is asked.
    Driver d(placeholderOptions());
    int rc = d.runText(std::string("until scene 0 0.1\n"
                                   "until shown careerButton 0.1\n"
                                   "until shown resumeCareer 0.1\n"  // a button by its action
                                   "until hidden hiddenButton 0.1\n"
                                   "until hidden noSuchThing 0.1\n") +
                       kToFirstTap +
                       "until hidden tossPanel 0.1\n"
                       "until marker<=12 3\n");
    ASSERT_EQ(rc, 0) << errorText(d);
    // The world is read as the run left it, so the marker must still be within 12 of the middle:
    // no further frame may be played once the last condition holds.
    EXPECT_LE(std::fabs(MatchQuery::of(*d.world())->markerX()), 12.0f);
    EXPECT_TRUE(MatchQuery::of(*d.world())->userMayTap());

    Driver end(placeholderOptions());
    ASSERT_EQ(end.runText(std::string(kToFirstTap) + "autoplay 1\nuntil matchend 0.1\n"), 0) << errorText(end);
}

TEST(DriverTest, UntilThatNeverHoldsIsAnErrorAfterItsSeconds) {
    Driver d(placeholderOptions());
    EXPECT_EQ(d.runText("frames 6\nuntil scene 1 2.5\nframes 1000\n", "u.script"), 1);
    auto errors = d.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["text"], "u.script:2: until scene 1 2.5: scene 1 did not hold within 2.5 s");
    EXPECT_NEAR(errors[0]["t"].get<double>(), 0.1 + 2.5, 1.0 / 60.0 + 1e-6);
    // The run stops at the error: the frames after it did not run.
    EXPECT_EQ(d.world()->time().frame, 6u + 150u);
    EXPECT_EQ(d.events("end").size(), 1u);
}

TEST(DriverTest, PressThatCannotHappenIsAnError) {
    struct Case {
        const char* name;
        const char* says;
    };
    // One name for each way a press can fail: the button is inactive, does not exist, is not
    // interactable, lies under another button, or belongs to the other scene. The message tells a
    // hidden button from an unknown one by its count.
    const Case cases[] = {
        {"secret", "no shown button named secret (1 hidden)"},
        {"nothingLikeIt", "no shown button named nothingLikeIt"},
        {"locked", "button locked is not interactable"},
        {"covered", "button covered is covered by coverButton"},
        {"clickonplayMatch", "no shown button named clickonplayMatch"},  // not in this scene
    };
    for (const Case& c : cases) {
        Driver d(placeholderOptions());
        EXPECT_EQ(d.runText(std::string("press ") + c.name + "\npress resumeCareer\n", "p.script"), 1) << c.name;
        EXPECT_EQ(errorText(d), std::string("p.script:1: press ") + c.name + ": " + c.says);
        // The script's second press would load scene 1, so staying in scene 0 shows that the run
        // stopped at the failed one.
        EXPECT_EQ(d.world()->sceneIndex(), 0) << "nothing after the error ran";
    }
}

TEST(DriverTest, PressUsesTheButtonsNameOrItsActionAndTapMissesButtons) {
    for (const char* name : {"careerButton", "resumeCareer"}) {
        Driver d(placeholderOptions());
        ASSERT_EQ(d.runText(std::string("press ") + name + "\n"), 0) << errorText(d);
        EXPECT_EQ(d.world()->sceneIndex(), 1);
    }
    Driver d(placeholderOptions());
    ASSERT_EQ(d.runText("tap\ntap\nframes 2\n"), 0);
    EXPECT_EQ(d.world()->sceneIndex(), 0);
    // Each tap takes two frames: 2 + 2 for the taps and 2 for the command after them make 6. A
    // script that counts frames has to allow for this.
    EXPECT_EQ(d.world()->time().frame, 6u);
}

// With a time scale of 0 the game's own clock stands still, so a wait measured on it would not
// end. The last wait of 0.05 s is half a step and is rounded up to a whole one: 14 steps of 0.1 s
// make 1.4 s and 84 frames.
TEST(DriverTest, WaitCountsUnscaledTimeInFixedSteps) {
    DriverOptions o = placeholderOptions();
    o.stepSeconds = 0.1f;
    o.afterBoot = [](World& w) { w.setTimeScale(0.0f); };
    Driver d(o);
    ASSERT_EQ(d.runText("wait 1\nframes 3\nwait 0.05\n"), 0);
    // Ten steps, three, and one; each step of 0.1 s is six frames of the window's 1/60 s.
    EXPECT_EQ(d.world()->time().frame, (10u + 3u + 1u) * 6u);
    EXPECT_NEAR(d.world()->time().unscaledTime, 1.4, 1e-5);
}

// The limit is on the whole run, not on one command: the first wait uses 0.5 s and the second is
// cut off after another 0.5 s. The message carries no script line, unlike that of a failed
// command.
TEST(DriverTest, MaxTimeStopsTheRunWithAnError) {
    DriverOptions o = placeholderOptions();
    o.maxSeconds = 1.0;
    Driver d(o);
    EXPECT_EQ(d.runText("wait 0.5\nwait 5\n"), 1);
    EXPECT_EQ(errorText(d), "max time of 1 s reached");
    EXPECT_NEAR(d.world()->time().unscaledTime, 1.0, 1.0 / 60.0);
}

TEST(DriverTest, QuitEndsTheRunThere) {
    Driver d(placeholderOptions());
    // Scene 5 does not exist, so the last command would fail and give 1 if it were still run.
    EXPECT_EQ(d.runText("frames 2\nquit\nuntil scene 5 1\n"), 0);
    EXPECT_EQ(d.world()->time().frame, 2u);
}

// ---- the bot

TEST(DriverTest, AutoplayPressesPlayAndAimsByItsSkill) {
    auto indexes = [](const Driver& d) {
        std::vector<int> out;
        for (auto& e : d.events("slap"))
            if (e["by"] == "player") out.push_back(e["index"].get<int>());
        return out;
    };
    // Index 5 needs the marker within 316 / 6, about 52.7, of the middle when the slap lands. That
    // is 0.2 s after the tap, in which the marker moves 80 units, so a perfect bot has to aim
    // ahead and not tap at the middle.
    Driver perfect(placeholderOptions());
    ASSERT_EQ(perfect.runText("press resumeCareer\nautoplay 1\n"), 0) << errorText(perfect);
    EXPECT_TRUE(MatchQuery::of(*perfect.world())->matchOver());
    auto best = indexes(perfect);
    ASSERT_FALSE(best.empty());
    for (int i : best) EXPECT_EQ(i, 5);

    // Random aim: over a few matches, weaker slaps than perfect ones turn up.
    std::set<int> seen;
    // One match may hold only a few slaps, so the indexes of four seeds are pooled. The set is
    // sorted, which makes its first element the weakest slap seen.
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        DriverOptions o = placeholderOptions();
        o.seed = seed;
        Driver d(o);
        ASSERT_EQ(d.runText("press resumeCareer\nautoplay 0\n"), 0) << errorText(d);
        for (int i : indexes(d)) seen.insert(i);
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_LT(*seen.begin(), 4);
}

TEST(DriverTest, AutoplayGivesUpOnAMatchThatNeverEnds) {
    test::PlaceholderSetup setup;
    // Endless sets all damage to 0, so neither side's health falls and only the bot's own time
    // limit can end the command.
    setup.endless = true;
    DriverOptions o = placeholderOptions(setup);
    o.stepSeconds = 0.25f;  // the bound is in seconds; big steps keep the test quick
    Driver d(o);
    EXPECT_EQ(d.runText("press resumeCareer\nautoplay\n", "a.script"), 1);
    EXPECT_EQ(errorText(d), "a.script:2: autoplay: no match end within 900 s");
}

// ---- the trace

TEST(DriverTest, TraceLinesHaveTheirKindsAndFields) {
    DriverOptions o = placeholderOptions();
    o.seed = 3;
    o.afterBoot = [](World& w) { w.settings().setFloat("handspeed", 0.1f); };
    Driver d(o);
    ASSERT_EQ(d.runText("press openrateUs\npress resumeCareer\nautoplay 1\n"), 0) << errorText(d);

    std::set<std::string> kinds;
    double lastT = 0;
    for (const std::string& line : d.traceLines()) {
        // The last argument turns parse exceptions off: a malformed line gives a value that is no
        // object, and the next assertion prints it.
        TraceJson e = TraceJson::parse(line, nullptr, false);
        ASSERT_TRUE(e.is_object()) << line;
        auto it = e.begin();
        // The order of the keys is part of the format. It holds only while TraceJson keeps
        // insertion order, as a sorted map would put "frame" before "t".
        ASSERT_EQ(it.key(), "t");
        ASSERT_EQ((++it).key(), "frame");
        ASSERT_EQ((++it).key(), "kind");
        EXPECT_GE(e["t"].get<double>(), lastT) << line;
        lastT = e["t"].get<double>();
        kinds.insert(e["kind"].get<std::string>());
    }
    for (const char* k : {"scene", "setting", "log", "analytics", "link", "sound", "vibrate", "slap", "end"})
        EXPECT_TRUE(kinds.count(k)) << k;
    EXPECT_FALSE(kinds.count("error"));

    auto scenes = d.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[0]["frame"], 0);
    EXPECT_EQ(scenes[1]["index"], 1);
    EXPECT_EQ(d.events("link")[0]["url"], "https://example.invalid/store");
    EXPECT_EQ(d.events("log")[0]["text"], "match started");
    auto a = d.events("analytics")[0];
    EXPECT_EQ(a["event"], "match_start");
    EXPECT_EQ(a["param"], "level");
    EXPECT_EQ(a["value"], 0);
    EXPECT_EQ(d.events("sound")[0]["name"], "slapSound");
    auto setting = d.events("setting")[0];
    EXPECT_EQ(setting["key"], "handspeed");
    // The setting was written as the float 0.1f. Widened to double it would print as
    // 0.10000000149, so the trace must write the short form that gives the same float.
    EXPECT_EQ(setting["value"].dump(), "0.1");
    auto slaps = d.events("slap");
    EXPECT_EQ(slaps[0]["by"], "player");
    // A slap of index 5 does 10 + 10 * 5 = 60 damage, and the opponent starts with 60, so the
    // first slap leaves 0 and ends the match.
    EXPECT_EQ(slaps[0]["damage"], 60);
    EXPECT_EQ(slaps[0]["health"], 0);
    EXPECT_EQ(slaps[0]["index"], 5);
}

// Keys and pad buttons press what has the focus and tap the match, as a finger would; the
// trace says where the focus went and what the game announced.
TEST(DriverTest, KeysAndPadButtonsPlayAndTheTraceSaysAndFocuses) {
    Driver d(placeholderOptions());
    // The two taps must leave the opponent standing for the last "until ready" to hold. They do 20
    // + 10 * (i + j) damage against 60 health, so their indexes may add up to 3 at most. A change
    // to the marker's speed or the delays can upset this.
    ASSERT_EQ(d.runText("key Enter\n"  // the focus starts on the first reachable button
                        "until shown tossPanel 3\n"
                        "pad south\n"  // the toss panel's play button took the focus
                        "until ready 3\n"
                        "key Space\n"
                        "until ready 3\n"
                        "pad south\n"
                        "until ready 3\n"),
              0)
        << errorText(d);
    auto focus = d.events("focus");
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0]["name"], "resumeCareer");
    EXPECT_EQ(focus[1]["name"], "clickonplayMatch");
    auto slaps = d.events("slap");
    ASSERT_GE(slaps.size(), 3u);
    EXPECT_EQ(slaps[0]["by"], "player");
    EXPECT_EQ(slaps[2]["by"], "player");
    std::vector<std::string> said;
    for (auto& e : d.events("say")) said.push_back(e["text"].get<std::string>());
    const auto turn = std::find(said.begin(), said.end(), "your turn: tap to slap");
    ASSERT_NE(turn, said.end());
    ASSERT_NE(turn + 1, said.end());
    // The stand-in match tells no full health: the figure stands alone.
    EXPECT_EQ(turn[1], "strength " + slaps[0]["index"].dump() + ": you slapped for " + slaps[0]["damage"].dump() +
                           "; opponent " + slaps[0]["health"].dump());
}

TEST(DriverTest, EndDumpsEverySettingAndTheMatchTexts) {
    DriverOptions o = placeholderOptions();
    // One integer and one float, because the end event must keep them apart: 250 stays 250, while
    // 300.0f is written as 300.0.
    o.initialSettings = {{"coins", 250}, {"handspeed", 300.0f}};
    o.afterBoot = [](World& w) {  // an overlay that outlives scenes is not the match's
        SceneObject& overlay = test::placeholderCanvas(w, "overlay");
        overlay.markSurvivesSceneLoads();
        test::placeholderText(w, "countdownText", overlay, "5");
    };
    Driver d(o);
    // The slap lands 0.2 s after the tap, within the 0.5 s waited, so "lastmarker" is stored and
    // the health text has changed. The opponent's answer would come a second after that.
    ASSERT_EQ(d.runText(std::string(kToFirstTap) + "tap\nwait 0.5\n"), 0) << errorText(d);
    auto ends = d.events("end");
    ASSERT_EQ(ends.size(), 1u);
    TraceJson end = ends[0];
    EXPECT_EQ(end["settings"]["coins"], 250);
    EXPECT_EQ(end["settings"]["handspeed"].dump(), "300.0");
    EXPECT_EQ(end["settings"]["plays"], 1);
    EXPECT_TRUE(end["settings"].contains("lastmarker"));
    EXPECT_EQ(end["texts"].size(), 2u) << end.dump();
    EXPECT_EQ(end["texts"]["levelText"], "Level 1");
    EXPECT_NE(end["texts"]["enemyhealthText"], "60");
    EXPECT_EQ(d.traceLines().back(), ends[0].dump()) << "end is the last line";

    // In the menu, no match texts.
    Driver menu(placeholderOptions());
    ASSERT_EQ(menu.runText("frames 1\n"), 0);
    // The menu does have a text, "titleText", so the empty list shows that texts are collected for
    // a match only.
    EXPECT_TRUE(menu.events("end")[0]["texts"].empty());
}

TEST(DriverTest, RuntimeErrorsAreTracedAndGiveOne) {
    DriverOptions o = placeholderOptions();
    // Only scenes 0 and 1 are registered. The failure comes from the world and not from a script
    // command, so the text has no script name or line in front.
    o.afterBoot = [](World& w) { w.loadScene(9); };
    Driver d(o);
    EXPECT_EQ(d.runText("frames 2\n"), 1);
    EXPECT_EQ(errorText(d), "no scene 9");
}

TEST(DriverTest, OfflineAndAdFillReachTheServices) {
    DriverOptions o = placeholderOptions();
    o.offline = true;
    o.adFill = false;
    // Starts as true, so the later check also fails if the hook is not called at all.
    bool reachable = true;
    o.afterBoot = [&reachable](World& w) {
        reachable = w.device().internetReachable();
        AdHandle ad = w.ads().create(AdFormat::Rewarded, "unit-r", BannerPosition::Bottom);
        w.ads().load(ad, AdRequest{});
    };
    Driver d(o);
    // The refusal arrives as a later event and not from load() itself, so the run needs some
    // seconds for it to reach the trace.
    ASSERT_EQ(d.runText("wait 2\n"), 0);
    EXPECT_FALSE(reachable);
    std::vector<std::string> ops;
    for (auto& e : d.events("ad")) {
        EXPECT_EQ(e["unit"], "unit-r");
        ops.push_back(e["op"]);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"create", "load", "FailedToLoad"}));
}

}  // namespace
}  // namespace sd::headless

namespace sd::headless {
namespace {

// A step longer than the window's is played in its parts, as the window plays a long
// frame: the slapping hand meets the head, and the match ends.
TEST(DriverLongSteps, MatchesEndWhateverTheStep) {
    // No registerScenes is set here, so these runs do not use the placeholder scenes. At 1/60 s a
    // frame the three steps are played as 6, 15 and 60 parts.
    for (float step : {0.1f, 0.25f, 1.0f}) {
        DriverOptions o;
        o.stepSeconds = step;
        // Without kept lines there are no events to read back, so the checks below use the trace's
        // last error and its counters.
        o.keepTrace = false;
        o.initialSettings = {{"character", 1}};
        Driver d(o);
        EXPECT_EQ(d.runText("until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 5\n"
                            "autoplay 0.8\nuntil matchend 1\n"),
                  0)
            << step << ": " << d.trace().lastError();
        EXPECT_GT(d.trace().count("slap"), 2u) << step;
    }
}

// A key the store would leave out at the next load is lost at a restart: writing one is a
// wiring mistake the run reports, once.
TEST(DriverStoredKeys, AWriteOfAKeyNoStoreKeepsIsAnError) {
    // "coins" is a known key and must pass without complaint. "notakey" is written twice with
    // different values, yet one error is expected, which is also what makes the run return 1.
    DriverOptions o;
    o.keepTrace = true;
    o.afterBoot = [](World& w) {
        w.settings().setInt("coins", 5);
        w.settings().setInt("notakey", 1);
        w.settings().setInt("notakey", 2);
    };
    Driver d(o);
    EXPECT_EQ(d.runText("frames 1\n"), 1);
    ASSERT_EQ(d.events("error").size(), 1u);
    EXPECT_NE(errorText(d).find("\"notakey\" is not a stored key"), std::string::npos) << errorText(d);
}

}  // namespace
}  // namespace sd::headless
