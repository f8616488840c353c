// The stored settings text, shared by the settings file and the browser's storage: its
// exact layout, exact round trips of every float, and the refusals with their reasons (the
// file store's tests cover the recovery around them).
#include "hosts/common/SettingsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace sd {
namespace {

// Pins the text byte for byte, final newline included. Keys come out in sorted order whatever
// order the list gives them, so the same values make the same text.
TEST(SettingsText, LayoutIsTheStoredShape) {
    const std::map<std::string, SettingValue> values = {
        {"level", 3}, {"coins", 250}, {"min", std::numeric_limits<int>::min()}, {"handspeed", 300.0f},
        {"nan", std::numeric_limits<float>::quiet_NaN()}, {"inf", std::numeric_limits<float>::infinity()},
    };
    // Six values go in and four come out: NaN and infinity have no JSON form, so their keys are
    // dropped. The type held in the variant picks the object, which is why 300.0f is written as
    // 300.0 under "reals".
    EXPECT_EQ(settingsText(values),
              "{\"ints\":{\"coins\":250,\"level\":3,\"min\":-2147483648},\"reals\":{\"handspeed\":300.0},\"version\":1}\n");
    // Both objects are written even when empty, because parseSettingsText refuses a text that
    // lacks either.
    EXPECT_EQ(settingsText({}), "{\"ints\":{},\"reals\":{},\"version\":1}\n");

    // Each float is written with just enough digits to read back as itself. 123456789.0f really
    // holds 123456792, and 123456790.0 is a shorter text nearest to that same float. Whole reals
    // keep a ".0", negative zero keeps its sign, and very large or small values take an exponent.
    struct Real {
        float value;
        const char* text;
    } reals[] = {
        {0.1f, "0.1"},         {-1.5f, "-1.5"},     {1.0f / 3.0f, "0.33333334"},
        {0.0f, "0.0"},         {-0.0f, "-0.0"},     {123456789.0f, "123456790.0"},
        {1e15f, "1e+15"},      {1e20f, "1e+20"},    {0.0001f, "0.0001"},
        {1e-5f, "1e-05"},      {1.5e-8f, "1.5e-08"}, {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Real& r : reals)
        EXPECT_EQ(settingsText({{"r", r.value}}), std::string("{\"ints\":{},\"reals\":{\"r\":") + r.text + "},\"version\":1}\n")
            << r.text;
}

TEST(SettingsText, EveryFiniteFloatReadsBackExactly) {
    // The fixed seed gives the same sequence on each run, so a failing key can be found again.
    std::mt19937 rng(11);
    std::map<std::string, SettingValue> values;
    // The loop counts stored values, not tries: patterns that are NaN or infinity are skipped,
    // while i still moves on and keeps the keys distinct.
    for (int i = 0; values.size() < 20000; ++i) {
        const std::uint32_t bits = static_cast<std::uint32_t>(rng());
        float f;
        // Copying the bits reaches subnormals and extreme exponents, which a random range of
        // values would hardly touch.
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values["r" + std::to_string(i)] = f;
    }
    std::string why;
    const auto read = parseSettingsText(settingsText(values), why);
    ASSERT_TRUE(read) << why;
    const auto& back = read->values;
    ASSERT_EQ(back.size(), values.size());
    EXPECT_TRUE(read->leftOut.empty());
    for (const auto& [key, value] : values) {
        const float a = std::get<float>(value), b = std::get<float>(back.at(key));
        // Comparing bytes tells -0.0 from 0.0, which == would call equal.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << key << " " << a;
    }
}

// These faults cost the whole text: the result is empty and why holds the exact reason. A version
// written as 1.0 or "1" is refused, since only the integer 1 counts.
TEST(SettingsText, RefusalsSayWhy) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"{\"version\":1,\"ints\":{", "not valid JSON"},
        {"{\"version\":1,\"ints\":{\"a\":-1e400},\"reals\":{}}", "not valid JSON"},  // beyond a double
        {"{\"version\":1,\"ints\":{},\"ints\":{},\"reals\":{}}", "a repeated \"ints\""},
        {"[1,2,3]", "not a JSON object"},
        {"{\"version\":1.0,\"ints\":{},\"reals\":{}}", "no \"version\": 1"},
        {"{\"version\":\"1\",\"ints\":{},\"reals\":{}}", "no \"version\": 1"},
        {"{\"version\":1,\"ints\":{},\"reals\":[]}", "no \"ints\" and \"reals\" objects"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by the case before cannot pass for this
        // one.
        std::string why;
        EXPECT_FALSE(parseSettingsText(c.text, why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    // Spaces, any key order and the largest float all read.
    std::string why;
    // Both numbers sit on the edge of their range. As a double, 3.4028235e38 is slightly above the
    // largest float and only rounds to it, so a range check made on the double before rounding
    // would wrongly refuse it.
    const auto read =
        parseSettingsText(" {\"reals\" : {\"m\": 3.4028235e38}, \"version\": 1, \"ints\": {\"a\": -2147483648}}\n", why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(std::get<float>(read->values.at("m")), std::numeric_limits<float>::max());
    EXPECT_EQ(std::get<int>(read->values.at("a")), std::numeric_limits<int>::min());
}

// A value no stored setting can be leaves out its own key only, and says why.
TEST(SettingsText, BadValuesLeaveOutOnlyTheirKeys) {
    // Each member leaves its object open, so that the loop can add the good key after the bad one.
    // 1e3 is refused although it equals 1000, because an int must be written without an exponent.
    struct Case {
        const char* member;  // inside {"version":1, ..., and a good "ints".level and "reals".speed
        const char* why;
    } cases[] = {
        {"\"ints\":{\"a\":1e3", "\"ints\".a is not a 32-bit integer"},
        {"\"ints\":{\"a\":\"700\"", "\"ints\".a is not a 32-bit integer"},
        {"\"ints\":{\"a\":2147483648", "\"ints\".a is not a 32-bit integer"},
        {"\"ints\":{\"a\":-2147483649", "\"ints\".a is not a 32-bit integer"},
        {"\"ints\":{\"a\":18446744073709551615", "\"ints\".a is not a 32-bit integer"},
        {"\"ints\":{\"a\":null", "\"ints\".a is not a 32-bit integer"},
        {"\"reals\":{\"a\":null", "\"reals\".a is not a number"},
        {"\"reals\":{\"a\":\"1\"", "\"reals\".a is not a number"},
        // A float cannot hold it: left out rather than read as infinity.
        {"\"reals\":{\"a\":1e39", "\"reals\".a is beyond a float's range"},
        {"\"reals\":{\"a\":-3.5e38", "\"reals\".a is beyond a float's range"},
        {"\"reals\":{\"a\":1,\"a\":2", "\"reals\".a is repeated"},
        {"\"ints\":{\"a\":{\"deep\":[[[1]]]}", "\"ints\".a is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        // rfind from position 0 asks whether the member starts with "ints", which decides the
        // ending. For example "ints":{"a":null gains ,"level":3} and then a whole "reals" object
        // holding speed.
        const bool inInts = std::string(c.member).rfind("\"ints\"", 0) == 0;
        const std::string text = std::string("{\"version\":1,") + c.member +
                                 (inInts ? ",\"level\":3},\"reals\":{\"speed\":2.5}}"
                                         : ",\"speed\":2.5},\"ints\":{\"level\":3}}");
        std::string why;
        const auto read = parseSettingsText(text, why);
        ASSERT_TRUE(read) << text << ": " << why;
        // Exactly one reason is expected, also for the repeated key, where neither 1 nor 2 is
        // kept: the two values counted below are level and speed.
        EXPECT_EQ(read->leftOut, std::vector<std::string>{c.why}) << text;
        EXPECT_EQ(read->values.size(), 2u) << text;
        EXPECT_EQ(std::get<int>(read->values.at("level")), 3) << text;
        EXPECT_EQ(std::get<float>(read->values.at("speed")), 2.5f) << text;
    }
    // A key that is both an int and a real is neither.
    std::string why;
    // The int 1 is dropped along with the real 2, so only b is left.
    const auto both = parseSettingsText("{\"version\":1,\"ints\":{\"a\":1,\"b\":2},\"reals\":{\"a\":2}}", why);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->leftOut, std::vector<std::string>{"\"a\" is both an int and a real"});
    EXPECT_EQ(both->values.size(), 1u);
}

// What a hand edit or a damaged medium leaves: read on purpose, never refused whole.
TEST(SettingsText, EditedAndDamagedTextsKeepWhatTheyCan) {
    const std::string good = "\"ints\":{\"level\":3},\"reals\":{\"speed\":2.5}";
    // An empty leftOut means the oddity cost nothing worth telling: the byte order mark is
    // skipped, and so is the unknown key "x" with its 100,000 nested but properly closed arrays.
    // Keys that are not UTF-8 are reported by count, without their bytes.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"a byte order mark", "\xef\xbb\xbf{\"version\":1," + good + "}", {}},
        {"a key that is not UTF-8", "{\"version\":1,\"ints\":{\"co\xffins\":7,\"level\":3},\"reals\":{\"speed\":2.5}}",
         {"1 key not in UTF-8"}},
        {"an overlong slash in a key", "{\"version\":1,\"ints\":{\"\xc0\xafx\":7,\"level\":3},\"reals\":{\"speed\":2.5}}",
         {"1 key not in UTF-8"}},
        {"bytes after the object", "{\"version\":1," + good + "}\n}garbage", {"bytes after the settings"}},
        {"zeros after the object", "{\"version\":1," + good + "}" + std::string(40, '\0'), {"bytes after the settings"}},
        {"a deep value", "{\"version\":1," + good + ",\"x\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
         {}},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto read = parseSettingsText(c.text, why);
        ASSERT_TRUE(read) << c.what << ": " << why;
        EXPECT_EQ(read->leftOut, c.leftOut) << c.what;
        EXPECT_EQ(read->values.size(), 2u) << c.what;
        EXPECT_EQ(std::get<int>(read->values.at("level")), 3) << c.what;
    }
    // A text cut short, or nested past reason, is damaged: no stack is spent on it.
    std::string why;
    // Unlike the deep value above, these brackets are never closed, so there is no object to save
    // anything from.
    EXPECT_FALSE(parseSettingsText(std::string(2'000'000, '['), why));
    EXPECT_EQ(why, "not valid JSON");
}

}  // namespace
}  // namespace sd
