// Stored values the rules never expect, as a table against what the game makes of them:
// first each read alone, then whole matches played from a settings file that holds them
// (the sanitizer build turns any overflow or bad conversion left into a failure).
#include "rules/progress/StoredValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // reads the trace

#include "hosts/headless/Driver.h"
#include "engine/Settings.h"
#include "rules/ads/Analyticscall.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Infinities and NaN have no int value, and converting them directly is undefined behaviour, so
// the reader has to sort them out before any cast.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct IntCase {
    // A reference into the rule table, so the range and default tested are the very ones the game
    // reads with.
    const StoredInt& rule;
    // Holds an int or a float, as a settings file may give either for the same key.
    SettingValue stored;
    int read;
    // Whether the stored value fell outside its range, which should bring one log line, a
    // corrected store and a dirty flag. A real that merely loses its fraction does not count: 3.7
    // reads as 3 and stays as stored.
    bool replaced;
};

TEST(StoredValues, IntsReadInsideTheirRangeAndAreReplacedOutsideIt) {
    // Numbers outside a range move to its nearer end: level 50,000,000 reads as 1,000,000 and -5
    // as 1. A NaN has no nearer end and takes the default, and so does a status such as "replay".
    // The rows at the edges (coins at the int maximum, health 1, slap power 5) pin down that both
    // limits are themselves allowed.
    const IntCase cases[] = {
        {stored::kLevel, 7, 7, false},
        {stored::kLevel, 1'000'000, 1'000'000, false},
        {stored::kLevel, 50'000'000, 1'000'000, true},
        {stored::kLevel, kIntMax, 1'000'000, true},
        {stored::kLevel, -5, 1, true},
        {stored::kLevel, 0, 1, true},
        {stored::kLevel, 3.0f, 3, false},  // a real where an int belongs reads as before
        {stored::kLevel, 3.7f, 3, false},
        {stored::kLevel, 0.5f, 1, true},
        {stored::kLevel, 2.5e9f, 1'000'000, true},
        {stored::kLevel, kNaN, 1, true},
        {stored::kChampionship, 11, 11, false},
        {stored::kChampionship, 50, 11, true},
        {stored::kCoins, kIntMax, kIntMax, false},
        {stored::kCoins, -1, 0, true},
        {stored::kCoins, 3e9f, kIntMax, true},
        {stored::kCoins, -kInf, 0, true},
        {stored::kPlayerHealth, -50, 1, true},
        {stored::kPlayerHealth, 0, 1, true},
        {stored::kPlayerHealth, 1, 1, false},
        {stored::kPlayerHealth, kIntMax, stored::kMaxStat, true},
        // Below the first 25: its fifth, 4, is still a step of damage.
        {stored::kSlapStrength, 24, 24, false},
        {stored::kSlapStrength, 5, 5, false},
        {stored::kSlapStrength, 4, 5, true},
        {stored::kSlapStrength, 0, 5, true},
        {stored::kPreviousSlap, -25, 5, true},
        {stored::kPreviousSlap, 24, 24, false},
        {stored::kPreviousHealth, 99, 99, false},
        {stored::kLastEnemyHealth, 0, 1, true},
        {stored::kLastEnemyHealth, 185, 185, false},
        {stored::kReplay, 1, 1, false},
        {stored::kReplay, 7, 0, true},  // a status reads as its default, not as 1
        {stored::kReplay, -1, 0, true},
        {stored::kHealthCounter, 0, 1, true},
        {stored::kHealthCounter, -3, 1, true},
        {stored::kSlapCounter, -100'000'000, 1, true},
        {stored::kSlapCounter, kIntMax, stored::kMaxCounter, true},
    };
    for (const IntCase& c : cases) {
        MemorySettings settings;
        // replaceAll puts the value in as a load would, without marking the settings dirty. The
        // dirty check below depends on that: only a correction may set the flag.
        settings.replaceAll({{c.rule.key, c.stored}});
        test::RecordingLog log;
        SCOPED_TRACE(std::string(c.rule.key) + " " +
                     std::visit([](auto v) { return std::to_string(v); }, c.stored));
        EXPECT_EQ(readStored(settings, log, c.rule), c.read);
        EXPECT_EQ(log.lines.size(), c.replaced ? 1u : 0u);
        EXPECT_EQ(settings.dirty(), c.replaced) << "the value used is stored, for the next save to mend";
        if (c.replaced) {
            // The fallback of -1 is not the expected reading of any row, so a key that was dropped
            // instead of corrected fails here.
            EXPECT_EQ(settings.getInt(c.rule.key, -1), c.read);
            EXPECT_NE(log.lines[0].find("settings: stored \"" + std::string(c.rule.key) + "\""), std::string::npos)
                << log.lines[0];
            // The second read finds the corrected value in range, so it returns the same number
            // and logs nothing more. This keeps a getter called every frame from flooding the log.
            EXPECT_EQ(readStored(settings, log, c.rule), c.read);
            EXPECT_EQ(log.lines.size(), 1u) << "said once";
        }
    }
    MemorySettings empty;
    test::RecordingLog log;
    // Reading a missing key must not count as a replacement, or a first run would fill the store
    // with defaults and log a line for each.
    for (const StoredInt& rule : stored::kIntRules) EXPECT_EQ(readStored(empty, log, rule), rule.defaultValue);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(empty.all().empty()) << "a missing key is the default, and stays missing";
}

TEST(StoredValues, HandSpeedReadsInsideItsRangeAndIsReplacedOutsideIt) {
    // Taken from the rule itself, so the table follows if the upper limit is changed.
    const float fastest = stored::kHandSpeed.highest;
    const struct {
        // An int is accepted for this real setting: 300 reads as 300.0 and is not reported. Zero
        // and negative speeds go to the default of 250, since the marker could not sweep properly
        // with them, while speeds that are too high, infinity included, stop at the fastest
        // allowed.
        SettingValue stored;
        float read;
        bool replaced;
    } cases[] = {
        {300.0f, 300.0f, false}, {300, 300.0f, false},     {250.0f, 250.0f, false}, {-300.0f, 250.0f, true},
        {0.0f, 250.0f, true},    {kInf, fastest, true},    {1e30f, fastest, true},  {kNaN, 250.0f, true},
    };
    for (const auto& c : cases) {
        MemorySettings settings;
        settings.replaceAll({{"handspeed", c.stored}});
        test::RecordingLog log;
        const float got = readStored(settings, log, stored::kHandSpeed);
        EXPECT_EQ(got, c.read);
        // The comparison above would already fail on NaN; this states the property the match
        // relies on, whatever the table says.
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_EQ(log.lines.size(), c.replaced ? 1u : 0u);
    }
}

TEST(StoredValues, CoinsSaturate) {
    EXPECT_EQ(addCoins(100, 50), 150);
    EXPECT_EQ(addCoins(kIntMax, 100), kIntMax);
    // Lands exactly on the maximum without saturating, next to the row above that would overflow.
    EXPECT_EQ(addCoins(kIntMax - 10, 10), kIntMax);
    // The balance also stops at 0 from below.
    EXPECT_EQ(addCoins(0, -1), 0);
    // The amount is 64 bits wide, so a fivefold reward on a huge payment can be worked out without
    // overflow and is cut only when added.
    EXPECT_EQ(addCoins(kIntMax, std::int64_t{5} * kIntMax), kIntMax);
}

// ---- whole matches from a settings file

const char* const kToMatch = "until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 5\n";
// The wait after the panel appears lets the coin count finish, because the coins are paid only at
// its last step and the checks read the store at the end of the run.
const std::string kLose = std::string(kToMatch) + "autoplay 0.0\nuntil shown levelfailPanel 7\nwait 4\n";
const std::string kWin = std::string(kToMatch) + "autoplay 1.0\nuntil shown levelcompletePanel 7\nwait 4\n";
// Waits for goHome instead of a win or a loss panel, for cases where either side may win and only
// the stored numbers matter.
const std::string kEither = std::string(kToMatch) + "autoplay 0.0\nuntil shown goHome 8\nwait 4\n";
// Buys one upgrade of a kind (a press that fails is a failed run).
std::string upgrade(const char* button) {
    // Buys during the match but never plays it out, so the coins at the end are the starting
    // balance less the price, with no level payment mixed in.
    return std::string(kToMatch) +
           "until shown tossPanel 6\npress clickonplayMatch\nuntil shown upgradeButton 5\n"
           "press onupgradebuttonClick\nuntil shown upgradePanel 1\npress " + button +
           "\npress oncloseupgradebuttonClick\nwait 1\n";
}
const std::string kBuyHealth = upgrade("upgradeplayerHealth");
const std::string kBuySlap = upgrade("upgradeplayerslapPower");

struct PlayCase {
    const char* what;
    // A raw JSON fragment without a leading comma; the test adds the comma when the fragment is
    // not empty.
    const char* ints;   // inside "ints", after "character":1
    const char* reals;  // inside "reals"
    // A reference, so the script has to outlive the table; the file-level strings above do.
    const std::string& script;
    // Compared as doubles, which hold every int exactly, so one column serves both ints and reals.
    std::vector<std::pair<const char*, double>> after;  // stored values at the end
    // Leaving this empty skips the log check; it does not assert that the run was silent.
    const char* said;  // part of a log line, or empty
};

class StoredValuesPlay : public test::TempDirTest {
protected:
    StoredValuesPlay() : TempDirTest("slapduel-stored") {}
};

TEST_F(StoredValuesPlay, MatchesFromAnEditedFileKeepEveryNumberSane) {
    // Two kinds of message are expected. A number out of range is named by key and value when it
    // is read, as in "level" -5. An entry that cannot be taken at all, such as coins given as text
    // or a real too big for a float, is named by section and key, as in "ints".coins, and its
    // default is used: the lost level 3 match ends at 0 + 150 coins, not 850. A win alone does not
    // advance the level, so the -5 case ends at level 1 with 100 coins.
    const PlayCase cases[] = {
        {"level fifty million, a lost match", R"("level":50000000)", "", kLose, {{"level", 1'000'000}}, "\"level\" 50000000"},
        {"level 2147483647, a lost match", R"("level":2147483647)", "", kLose, {{"level", 1'000'000}}, "\"level\""},
        {"level -5, a won match", R"("level":-5)", "", kWin, {{"level", 1}, {"coins", 100}}, "\"level\" -5"},
        {"the largest balance and a win", R"("coins":2147483647)", "", kWin, {{"coins", kIntMax}}, ""},
        {"a real balance beyond an int", "", R"("coins":3e9)", kWin, {{"coins", kIntMax}}, "\"coins\" 3e+09"},
        {"coins as text", R"("coins":"700","level":3)", "", kLose, {{"coins", 150}, {"level", 3}}, "\"ints\".coins"},
        // 60 coins buy one upgrade at 50: not for nothing, nor for a gain.
        {"a free health upgrade", R"("level":3,"coins":60,"healthcounter":0)", "", kBuyHealth,
         {{"coins", 10}, {"playerhealth", 120}, {"healthcounter", 2}}, "\"healthcounter\" 0"},
        {"an upgrade that pays", R"("level":3,"coins":60,"healthcounter":-3)", "", kBuyHealth,
         {{"coins", 10}, {"playerhealth", 120}}, "\"healthcounter\" -3"},
        {"a price past an int", R"("level":3,"coins":60,"slapcounter":-100000000)", "", kBuySlap,
         {{"coins", 10}, {"playerslapstrength", 40}}, "\"slapcounter\""},
        {"an opponent of no health", R"("level":3,"replay":1,"lastenemyhealth":0)", "", kWin,
         {{"lastenemyhealth", 1}}, "\"lastenemyhealth\" 0"},
        {"a slap power of 24", R"("level":3,"playerslapstrength":24)", "", kEither,
         {{"playerslapstrength", 24}}, ""},
        {"the least health and slap power that finish a match", R"("level":2,"playerhealth":1,"playerslapstrength":5)",
         "", kEither, {{"playerhealth", 1}, {"playerslapstrength", 5}}, ""},
        {"a hand speed beyond a float", "", R"("handspeed":1e39)", kWin, {{"coins", 100}}, "\"reals\".handspeed"},
        {"a backward hand speed", "", R"("handspeed":-300.0)", kWin, {{"handspeed", 250.0}}, "\"handspeed\" -300"},
        {"no health, huge slap power", R"("playerhealth":-50,"playerslapstrength":2000000000)", "", kEither,
         {{"playerhealth", 1}, {"playerslapstrength", stored::kMaxStat}}, "\"playerhealth\" -50"},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // For the 3e9 balance this gives
        // {"version":1,"ints":{"character":1},"reals":{"coins":3e9}}. The character is always set,
        // so each run starts with one chosen.
        const std::string text = std::string("{\"version\":1,\"ints\":{\"character\":1") + (*c.ints ? "," : "") +
                                 c.ints + "},\"reals\":{" + c.reals + "}}";
        headless::DriverOptions o;
        o.seed = 5;
        o.settingsPath = file("settings.json", text);
        // Every case writes the same settings.json, so a set-aside or backup copy from the case
        // before could otherwise be taken for this one's.
        std::filesystem::remove(o.settingsPath + ".corrupt");
        std::filesystem::remove(o.settingsPath + ".bak");
        headless::Driver d(o);
        const int rc = d.runText(c.script);
        const auto errors = d.events("error");
        ASSERT_EQ(rc, 0) << (errors.empty() ? d.message() : errors[0].dump());
        // The end event carries the final settings and the texts on screen. at(0) throws when
        // there is none, so a run that never finished cannot pass unnoticed.
        const auto end = d.events("end").at(0);
        // end is const, and operator[] on a const json needs an existing key, so a case may list
        // only keys the run leaves in the store. The range check below asks contains first for the
        // same reason.
        for (const auto& [key, want] : c.after) EXPECT_EQ(end["settings"][key].get<double>(), want) << key;
        // Every stored number the rules compute with is inside its range at the end.
        for (const StoredInt& rule : stored::kIntRules)
            if (end["settings"].contains(rule.key)) {
                // Read as a double, so a value stored as a real is judged before any narrowing to
                // int.
                const double v = end["settings"][rule.key].get<double>();
                EXPECT_TRUE(v >= rule.lowest && v <= rule.highest) << rule.key << " " << v;
            }
        // No text on screen shows a negative number, a NaN or an infinity.
        for (const auto& [name, shown] : end["texts"].items()) {
            const std::string s = shown.get<std::string>();
            // Looks at the first character only, so a hyphen inside a label is no failure.
            EXPECT_TRUE(s.empty() || s[0] != '-') << name << ": " << s;
            // Matches these letters anywhere in a text, so a word such as "info" on screen would
            // fail the line after this one too.
            EXPECT_EQ(s.find("nan"), std::string::npos) << name << ": " << s;
            EXPECT_EQ(s.find("inf"), std::string::npos) << name << ": " << s;
        }
        if (*c.said) {
            bool found = false;
            for (const auto& e : d.events("log"))
                found |= e["text"].get<std::string>().find(c.said) != std::string::npos;
            EXPECT_TRUE(found) << "no line names " << c.said;
        }
    }
}

}  // namespace
}  // namespace sd
