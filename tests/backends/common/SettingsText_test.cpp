// The stored settings text, shared by the settings file and the browser's storage: its
// exact layout, exact round trips of every float, and the refusals with their reasons (the
// file store's tests cover the recovery around them).
#include "backends/common/SettingsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace sd {
namespace {

// The expected strings are compared whole, so key order counts: names come out sorted within each
// object, whatever order the map was filled in. The NaN and infinity entries are absent from the
// output, since JSON has no number for either; the other reals are unaffected.
TEST(SettingsText, LayoutIsTheStoredShape) {
    const std::map<std::string, SettingValue> values = {
        {"level", 3}, {"coins", 250}, {"min", std::numeric_limits<int>::min()}, {"handspeed", 300.0f},
        {"nan", std::numeric_limits<float>::quiet_NaN()}, {"inf", std::numeric_limits<float>::infinity()},
    };
    EXPECT_EQ(settingsText(values),
              "{\"ints\":{\"coins\":250,\"level\":3,\"min\":-2147483648},\"reals\":{\"handspeed\":300.0},\"version\":1}\n");
    EXPECT_EQ(settingsText({}), "{\"ints\":{},\"reals\":{},\"version\":1}\n");

    // Each text is a short decimal that reads back to the same float, not the float's full value:
    // 123456789.0f really holds 123456792, yet 123456790.0 is enough to find it again. Whole
    // numbers keep a ".0", and negative zero keeps its sign.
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
    std::mt19937 rng(11);
    std::map<std::string, SettingValue> values;
    // The loop counts stored values rather than draws, because a bit pattern with all exponent
    // bits set (about 1 in 256) is NaN or infinity and is skipped. Random bits, unlike random
    // values, also reach subnormals and both ends of the exponent range.
    for (int i = 0; values.size() < 20000; ++i) {
        const std::uint32_t bits = static_cast<std::uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values["r" + std::to_string(i)] = f;
    }
    std::map<std::string, SettingValue> back;
    std::string why;
    ASSERT_TRUE(parseSettingsText(settingsText(values), back, why)) << why;
    ASSERT_EQ(back.size(), values.size());
    for (const auto& [key, value] : values) {
        // std::get throws if a value came back as an int, so this also checks that whole-valued
        // reals keep their type.
        const float a = std::get<float>(value), b = std::get<float>(back.at(key));
        // Comparing bytes tells -0.0f from 0.0f, which == would call equal.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << key << " " << a;
    }
}

TEST(SettingsText, RefusalsSayWhy) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"{\"version\":1,\"ints\":{", "not valid JSON"},
        {"{\"version\":1,\"ints\":{},\"reals\":{}} trailing", "not valid JSON"},
        {"[1,2,3]", "not a JSON object"},
        {"{\"version\":1.0,\"ints\":{},\"reals\":{}}", "no \"version\": 1"},
        {"{\"version\":\"1\",\"ints\":{},\"reals\":{}}", "no \"version\": 1"},
        {"{\"version\":1,\"ints\":{},\"reals\":[]}", "no \"ints\" and \"reals\" objects"},
        {"{\"version\":1,\"ints\":{\"a\":1e3},\"reals\":{}}", "\"ints\".a is not a 32-bit integer"},
        {"{\"version\":1,\"ints\":{\"a\":18446744073709551615},\"reals\":{}}", "\"ints\".a is not a 32-bit integer"},
        {"{\"version\":1,\"ints\":{},\"reals\":{\"b\":null}}", "\"reals\".b is not a number"},
        // A float cannot hold it: refused rather than read as infinity.
        {"{\"version\":1,\"ints\":{},\"reals\":{\"b\":1e39}}", "\"reals\".b is beyond a float's range"},
        {"{\"version\":1,\"ints\":{},\"reals\":{\"b\":-1e400}}", "\"reals\".b is beyond a float's range"},
        {"{\"version\":1,\"ints\":{\"a\":1},\"reals\":{\"a\":2}}", "\"a\" is both an int and a real"},
    };
    for (const Case& c : cases) {
        // The map starts with one entry so that a parser which cleared it, or added the valid part
        // of a refused text, would fail the size check below.
        std::map<std::string, SettingValue> values = {{"kept", 1}};
        std::string why;
        EXPECT_FALSE(parseSettingsText(c.text, values, why)) << c.text;
        // The whole reason must match, so rewording a message in the parser means changing the
        // table too.
        EXPECT_EQ(why, c.why) << c.text;
        EXPECT_EQ(values.size(), 1u) << "a refused text changes nothing: " << c.text;
    }
    // Spaces, any key order and the largest float all read.
    std::map<std::string, SettingValue> values;
    std::string why;
    ASSERT_TRUE(parseSettingsText(" {\"reals\" : {\"m\": 3.4028235e38}, \"version\": 1, \"ints\": {\"a\": -2147483648}}\n",
                                  values, why))
        << why;
    // 3.4028235e38 must round to the largest float, while 1e39 in the table above is refused: the
    // range check must not reject the limit itself.
    EXPECT_EQ(std::get<float>(values.at("m")), std::numeric_limits<float>::max());
    EXPECT_EQ(std::get<int>(values.at("a")), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace sd
