// Whole journeys through the real game and the headless driver: each script in this folder
// is played from a first run (or a saved game) and its trace is checked for what the user
// would have seen and what the game stored, logged and reported.
//
// Ideas not yet written: a journey offline (no reward offered), one with --ads nofill.
#include "hosts/headless/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>  // getpid, for a folder of our own

#include <nlohmann/json.hpp>  // reads the trace's lines

#include "hosts/headless/Script.h"
#include "game/Comfort.h"
#include "rules/ads/Analyticscall.h"

namespace sd::headless {
namespace {

namespace fs = std::filesystem;

std::string journeyScript(const std::string& name) {
    std::ifstream in(fs::path(SLAPDUEL_SOURCE_DIR) / "tests" / "journeys" / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Journey {
    int rc = -1;
    std::string message;
    std::vector<TraceJson> events;

    std::vector<TraceJson> of(const std::string& kind) const {
        std::vector<TraceJson> out;
        for (auto& e : events)
            if (e["kind"] == kind) out.push_back(e);
        return out;
    }
    // One field of every event of a kind, in order.
    std::vector<std::string> strings(const std::string& kind, const std::string& field) const {
        std::vector<std::string> out;
        for (auto& e : of(kind)) out.push_back(e[field].get<std::string>());
        return out;
    }
    std::vector<std::string> errors() const { return strings("error", "text"); }
    std::vector<std::string> analytics() const { return strings("analytics", "event"); }
    std::vector<std::string> said() const { return strings("say", "text"); }
    std::vector<std::string> focused() const { return strings("focus", "name"); }
    // Every value written under `key`, in order.
    std::vector<double> writes(const std::string& key) const {
        std::vector<double> out;
        for (auto& e : of("setting"))
            if (e["key"] == key) out.push_back(e["value"].get<double>());
        return out;
    }
    std::vector<int> scenes() const {
        std::vector<int> out;
        for (auto& e : of("scene")) out.push_back(e["index"].get<int>());
        return out;
    }
    // Ad operations and callbacks as "op format", formats taken from the creations.
    std::vector<std::string> ads() const {
        std::map<std::string, std::string> format;
        std::vector<std::string> out;
        for (auto& e : of("ad")) {
            std::string unit = e["unit"].get<std::string>();
            if (e["op"] == "create") format[unit] = e["format"].get<std::string>();
            out.push_back(e["op"].get<std::string>() + " " + (format.count(unit) ? format[unit] : unit));
        }
        return out;
    }
    int count(const std::vector<std::string>& list, const std::string& item) const {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    bool logged(const std::string& text) const {
        for (auto& e : of("log"))
            if (e["text"] == text) return true;
        return false;
    }
    const TraceJson& end() const { return events.back(); }
};

Journey play(const std::string& script, DriverOptions options = {}) {
    options.keepTrace = true;
    Journey j;
    {
        Driver d(options);
        j.rc = d.runText(journeyScript(script), script);
        j.message = d.message();
        j.events = d.events();
    }
    // The scenes bound the analytics of a world that is gone now.
    return j;
}

// The position of each item in `list` (one after another), or -1 where it is missing.
std::vector<int> positions(const std::vector<std::string>& list, const std::vector<std::string>& items) {
    std::vector<int> out;
    std::size_t from = 0;
    for (auto& item : items) {
        auto it = std::find(list.begin() + static_cast<long>(from), list.end(), item);
        if (it == list.end()) {
            out.push_back(-1);
            continue;
        }
        from = static_cast<std::size_t>(it - list.begin()) + 1;
        out.push_back(static_cast<int>(from - 1));
    }
    return out;
}

void expectInOrder(const std::vector<std::string>& list, const std::vector<std::string>& items) {
    auto pos = positions(list, items);
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_GE(pos[i], 0) << "missing, or out of order: " << items[i];
}

// ---- career from a first run --------------------------------------------------------------

class CareerJourney : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DriverOptions o;
        o.seed = 11;
        journey = new Journey(play("career.script", o));
    }
    static void TearDownTestSuite() {
        delete journey;
        journey = nullptr;
    }
    static Journey* journey;
};
Journey* CareerJourney::journey = nullptr;

TEST_F(CareerJourney, RunsToItsEnd) {
    EXPECT_EQ(journey->rc, 0) << journey->message;
    EXPECT_EQ(journey->errors(), std::vector<std::string>{});
}

TEST_F(CareerJourney, ChoosesACharacterAndPlaysEveryScene) {
    const Journey& j = *journey;
    EXPECT_EQ(j.scenes(), (std::vector<int>{0, 1, 1, 1, 1, 0, 1}));
    auto& settings = j.end()["settings"];
    EXPECT_EQ(settings["character"], 1);
    EXPECT_EQ(settings["player"], 1);
    EXPECT_EQ(settings["career"], 1);
    EXPECT_EQ(settings["level"], 2);
    EXPECT_EQ(settings["replay"], 1) << "the lost level is replayed";
}

// 100 coins for level 1, then 400 more from the rewarded bonus (five times in total).
TEST_F(CareerJourney, RewardedAdWatchedToItsEndPaysTheBonus) {
    const Journey& j = *journey;
    auto coins = j.writes("coins");
    ASSERT_GE(coins.size(), 2u);
    EXPECT_EQ(coins[0], 100);
    EXPECT_EQ(coins[1], 500);
    expectInOrder(j.ads(), {"show rewarded", "Opening rewarded", "EarnedReward rewarded", "Closed rewarded"});
    EXPECT_TRUE(j.logged("HandleRewardedAdClosed event received"));
}

// One interstitial for the next level and one for the second retry; none for the first
// retry or for home.
TEST_F(CareerJourney, InterstitialsAtNextLevelAndTheSecondRetry) {
    const Journey& j = *journey;
    auto ads = j.ads();
    EXPECT_EQ(j.count(ads, "Opening interstitial"), 2);
    std::vector<std::string> flow;
    std::map<std::string, std::string> format;
    for (auto& e : j.events) {
        if (e["kind"] == "analytics" && (e["event"] == "next_level_button_pressed" ||
                                         e["event"] == "retry_button_pressed" || e["event"] == "home_button_pressed"))
            flow.push_back(e["event"].get<std::string>());
        if (e["kind"] != "ad") continue;
        if (e["op"] == "create") format[e["unit"].get<std::string>()] = e["format"].get<std::string>();
        if (e["op"] == "Opening" && format[e["unit"].get<std::string>()] == "interstitial")
            flow.push_back("interstitial");
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"next_level_button_pressed", "interstitial", "retry_button_pressed",
                                              "retry_button_pressed", "interstitial", "home_button_pressed"}));
}

// The catalogue of events this journey reaches, with their numbers and in their order.
TEST_F(CareerJourney, AnalyticsCatalogue) {
    const Journey& j = *journey;
    const std::vector<std::string> expected = {
        "career_clicked",
        "character_1",
        "career_level_1_reached",
        "championship_level_1_reached",
        "level_complete",
        "rewardclicked",
        "rewardclaimed_clicked",
        "next_level_button_pressed",
        "career_level_2_reached",
        "championship_level_1_reached",
        "level_failed",
        "retry_button_pressed",
        "career_level_2_reached",
        "championship_level_1_reached",
        "level_failed",
        "retry_button_pressed",
        "career_level_2_reached",
        "championship_level_1_reached",
        "level_failed",
        "home_button_pressed",
        "career_clicked",
        "resumed_character_1",
        "career_level_2_reached",
        "championship_level_1_reached",
    };
    EXPECT_EQ(j.analytics(), expected);
    const std::map<std::string, std::string> params = {
        {"career_clicked", "career"},         {"character_1", "selectedcharacter"},
        {"career_level_1_reached", "levelnumber"}, {"championship_level_1_reached", "levelnumber"},
        {"level_complete", "complete"},       {"rewardclicked", "rewardclicked"},
        {"rewardclaimed_clicked", "reward"},  {"next_level_button_pressed", "nextlevel"},
        {"level_failed", "failed"},           {"retry_button_pressed", "retry"},
        {"home_button_pressed", "homebutton"}, {"resumed_character_1", "resumed"},
    };
    for (auto& e : j.of("analytics")) {
        EXPECT_EQ(e["value"], 0);
        auto p = params.find(e["event"].get<std::string>());
        if (p != params.end()) {
            EXPECT_EQ(e["param"], p->second) << p->first;
        }
    }
}

// ---- championship from a saved game at match 8 -----------------------------------------

// A saved game strong enough for the bot to win four matches in a row: with nineteen times
// its slap power in health, the user outlasts an opponent that has one more slap power
// of health than the user and slaps at most 0.9 of the user's power.
DriverOptions championshipSave() {
    DriverOptions o;
    o.seed = 5;
    o.initialSettings = {{"character", 1},      {"player", 2},           {"enemynumber", 3},
                         {"levelchampionship", 8}, {"level", 10},       {"playerhealth", 1900},
                         {"playerslapstrength", 100}, {"previousslappower", 100}};
    return o;
}

TEST(ChampionshipJourney, QuarterFinalToTheWonPanelAndBackToMatchOne) {
    Journey j = play("championship.script", championshipSave());
    ASSERT_EQ(j.rc, 0) << j.message;
    EXPECT_EQ(j.errors(), std::vector<std::string>{});
    EXPECT_EQ(j.writes("levelchampionship"), (std::vector<double>{9, 10, 11, 1}));
    expectInOrder(j.analytics(), {"championship_clicked", "resumed_character_2", "career_level_10_reached",
                                  "championship_level_8_reached", "level_complete", "next_level_button_pressed",
                                  "championship_level_9_reached", "level_complete", "championship_level_10_reached",
                                  "level_complete", "championship_level_11_reached", "level_complete",
                                  "championship_level_1_reached"});
    EXPECT_EQ(j.count(j.ads(), "Opening interstitial"), 4);
    EXPECT_EQ(j.end()["texts"]["levelnumberText"], "Match 1");
}

// ---- upgrades bought during a match ------------------------------------------------------

TEST(UpgradeJourney, BothUpgradesBoughtWithTheGameFrozen) {
    DriverOptions o;
    o.seed = 3;
    o.initialSettings = {{"character", 1}, {"player", 5}, {"level", 3}, {"coins", 1000}};
    Journey j = play("upgrades.script", o);
    ASSERT_EQ(j.rc, 0) << j.message;
    EXPECT_EQ(j.errors(), std::vector<std::string>{});
    EXPECT_EQ(j.analytics(), (std::vector<std::string>{"career_clicked", "resumed_character_5", "career_level_3_reached",
                                                       "championship_level_1_reached", "upgrade_button_clicked",
                                                       "health_upgraded", "slappower_upgraded"}));
    EXPECT_EQ(j.writes("coins"), (std::vector<double>{950, 900}));
    EXPECT_EQ(j.writes("healthcounter"), std::vector<double>{2});
    EXPECT_EQ(j.writes("slapcounter"), std::vector<double>{2});
    std::vector<double> scales;
    for (auto& e : j.of("timescale")) scales.push_back(e["value"].get<double>());
    ASSERT_EQ(scales.size(), 3u);
    EXPECT_EQ(scales[0], 0.0);
    EXPECT_NEAR(scales[1], 0.01, 1e-6);
    EXPECT_EQ(scales[2], 1.0);
    auto& settings = j.end()["settings"];
    EXPECT_EQ(settings["playerhealth"], 120);
    EXPECT_EQ(settings["previoushealth"], 100);
    EXPECT_EQ(settings["playerslapstrength"], 40);
    EXPECT_EQ(settings["previousslappower"], 25);
    EXPECT_EQ(settings["replay"], 1);
}

// ---- the sound switch across a restart ----------------------------------------------------

TEST(SoundJourney, SwitchedOffSurvivesARestartWithTheSettingsFile) {
    fs::path dir = fs::temp_directory_path() / ("slapduel-journey-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    DriverOptions o;
    o.settingsPath = (dir / "settings.json").string();

    Journey first = play("sound_off.script", o);
    ASSERT_EQ(first.rc, 0) << first.message;
    EXPECT_EQ(first.writes("sound"), std::vector<double>{1});
    EXPECT_FALSE(first.of("sound").empty()) << "a first run starts with sound on";

    Journey second = play("sound_restart.script", o);
    ASSERT_EQ(second.rc, 0) << second.message;
    EXPECT_EQ(second.end()["settings"]["sound"], 0);
    EXPECT_EQ(second.scenes(), (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(second.of("slap").empty()) << "a match was played";
    // Silent from the start of the run until the switch was pressed again.
    auto sounds = second.of("sound");
    auto switched = second.of("setting");
    double pressedAt = 1e9;
    for (auto& s : switched)
        if (s["key"] == "sound") pressedAt = s["t"].get<double>();
    ASSERT_LT(pressedAt, 1e9);
    ASSERT_FALSE(sounds.empty()) << "the switch's own track starts again";
    for (auto& s : sounds) EXPECT_GE(s["t"].get<double>(), pressedAt) << s.dump();
    fs::remove_all(dir);
}

// ---- what the game says for assistive technology -----------------------------------------

// Every landed slap is read out with the struck fighter's health (the user's with the
// strength its meter reading gave), every user turn once before its slap, every knockout
// with its winner, and the result panel once counted.
TEST_F(CareerJourney, TurnsSlapsKnockoutsAndTheResultAreAnnounced) {
    const Journey& j = *journey;
    int matchLoads = 0;  // the first match is level 1 (opponent 100), every later one level 2 (135)
    bool turnSaid = false;
    int knockouts = 0;
    for (std::size_t i = 0; i + 2 < j.events.size(); ++i) {
        const TraceJson& e = j.events[i];
        if (e["kind"] == "scene" && e["index"] == 1) ++matchLoads;
        if (e["kind"] == "say" && e["text"] == "your turn: tap to slap") turnSaid = true;
        if (e["kind"] != "slap") continue;
        const bool user = e["by"] == "player";
        if (user) {
            EXPECT_TRUE(turnSaid) << "no turn announced before " << e.dump();
            turnSaid = false;
        }
        const int health = e["health"].get<int>();
        const int full = user ? (matchLoads > 1 ? 135 : 100) : 100;
        const std::string strength = user ? "strength " + std::to_string(e["index"].get<int>()) + ": " : "";
        const std::string want = strength + (user ? "you" : "opponent") + " slapped for " +
                                 std::to_string(e["damage"].get<int>()) + "; " + (user ? "opponent " : "you ") +
                                 std::to_string(std::max(health, 0)) + " of " + std::to_string(full);
        const TraceJson& next = j.events[i + 1];
        EXPECT_EQ(next["kind"], "say") << e.dump();
        EXPECT_EQ(next.value("text", std::string()), want);
        if (health > 0) continue;
        ++knockouts;
        auto after = std::find_if(j.events.begin() + static_cast<long>(i) + 2, j.events.end(),
                                  [](const TraceJson& x) { return x["kind"] == "say"; });
        ASSERT_NE(after, j.events.end());
        EXPECT_EQ((*after)["text"], user ? "knockout: you win" : "knockout: you lose");
    }
    EXPECT_EQ(knockouts, 4) << "level 1 won, level 2 lost three times";
    const auto said = j.said();
    EXPECT_EQ(j.count(said, "Level complete! 100 coins"), 1);
    EXPECT_EQ(j.count(said, "Level complete! 500 coins"), 1) << "read again once the bonus is counted";
}

// ---- a career by keyboard alone and by controller alone ----------------------------------

class HandsOnJourney : public ::testing::TestWithParam<const char*> {};

// Menu, carousel, a won match, the result panel, the next level past its interstitial, an
// upgrade bought in the match and home: no pointer at all.
TEST_P(HandsOnJourney, ACareerFromTheMenuAndBackHomeWithoutThePointer) {
    std::string error;
    auto script = parseScript(journeyScript(GetParam()), GetParam(), error);
    ASSERT_TRUE(script) << error;
    for (const Command& c : script->commands)
        EXPECT_TRUE(c.kind == Command::Kind::Key || c.kind == Command::Kind::Pad || c.kind == Command::Kind::Until ||
                    c.kind == Command::Kind::Wait)
            << "a pointer in line " << c.line << ": " << c.text;

    DriverOptions o;
    o.seed = 7;
    const Journey j = play(GetParam(), o);
    ASSERT_EQ(j.rc, 0) << j.message;
    EXPECT_EQ(j.errors(), std::vector<std::string>{});
    EXPECT_EQ(j.scenes(), (std::vector<int>{0, 1, 1, 0}));
    expectInOrder(j.analytics(), {"career_clicked", "character_1", "level_complete", "next_level_button_pressed",
                                  "upgrade_button_clicked", "health_upgraded", "home_button_pressed"});
    expectInOrder(j.ads(), {"show interstitial", "Opening interstitial", "Closed interstitial"});
    expectInOrder(j.focused(), {"openCareer", "chooseCharacters", "clickonplayMatch", "nextLevel", "adClose",
                                "onupgradebuttonClick", "upgradeplayerHealth", "goHome", "openCareer"});
    expectInOrder(j.said(), {"your turn: tap to slap", "knockout: you win", "Level complete! 100 coins"});
    auto& settings = j.end()["settings"];
    EXPECT_EQ(settings["character"], 1);
    EXPECT_EQ(settings["level"], 2);
    EXPECT_EQ(settings["coins"], 50);
    EXPECT_EQ(settings["playerhealth"], 120);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HandsOnJourney, ::testing::Values("keyboard.script", "controller.script"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// ---- comfort settings ---------------------------------------------------------------------

// Reduced motion and the patterned meter change what is drawn, never what is played: the
// whole career journey traces the same, line for line, but for the two stored keys.
TEST(ComfortJourney, ReducedMotionAndThePatternedMeterLeaveTheTraceAlone) {
    // What the renderer was given, frame by frame.
    struct Watch : FrameHook {
        int reduced = 0, patterned = 0, posed = 0, astray = 0;
        void onFrame(World& w) override {
            reduced += w.presentation().reducedMotion;
            patterned += w.presentation().patternedMeter;
            posed += w.presentation().cameraPose.has_value();
            // Only ever one of the sway's own two poses.
            if (const auto& pose = w.presentation().cameraPose)
                astray += std::min(distance(pose->position, {0.3037f, 0.5156f, 0.5817f}),
                                   distance(pose->position, {-0.303f, 0.5156f, 0.5817f})) > 1e-4f;
        }
    };
    auto run = [](bool comfort, Watch& watch) {
        DriverOptions o;
        o.seed = 11;
        if (comfort) o.initialSettings = {{kReducedMotionKey, 1}, {kHighContrastMeterKey, 1}};
        o.afterBoot = [&watch](World& w) { w.addFrameHook(&watch); };
        Driver d(o);
        EXPECT_EQ(d.runText(journeyScript("career.script"), "career.script"), 0);
        d.world()->removeFrameHook(&watch);
        std::vector<std::string> lines = d.traceLines();
        TraceJson end = TraceJson::parse(lines.back());
        end["settings"].erase(kReducedMotionKey);
        end["settings"].erase(kHighContrastMeterKey);
        lines.back() = end.dump();
        return lines;
    };
    Watch off, on;
    const auto plain = run(false, off);
    const auto comfortable = run(true, on);
    EXPECT_EQ(off.reduced + off.patterned + off.posed, 0);
    EXPECT_GT(on.reduced, 1000);
    EXPECT_EQ(on.patterned, on.reduced);
    EXPECT_GT(on.posed, 100) << "the match camera is shown at the pose it swings to";
    EXPECT_EQ(on.astray, 0) << "and only there";
    ASSERT_EQ(plain.size(), comfortable.size());
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], comfortable[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace sd::headless
