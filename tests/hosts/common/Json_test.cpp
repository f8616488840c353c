// The small JSON value: strict reading (what it refuses matters as much as what it reads),
// bounded nesting, and writing that never fails.
#include "hosts/common/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sd {
namespace {

TEST(Json, ReadsValuesOfEveryKind) {
    struct Case {
        const char* text;
        const char* dump;  // written back
    } cases[] = {
        {"null", "null"},
        {" true ", "true"},
        {"\tfalse\r\n", "false"},
        {"0", "0"},
        {"-0", "0"},
        {"-12", "-12"},
        {"9223372036854775807", "9223372036854775807"},
        {"18446744073709551615", "18446744073709551615"},  // unsigned
        {"18446744073709551616", "1.8446744073709552e+19"},  // beyond 64 bits: a double
        {"1.5", "1.5"},
        {"-2.5E-3", "-0.0025"},
        {"1e2", "100.0"},
        {"0.1", "0.1"},
        {"1e-7", "1e-07"},
        {R"("a\"b\\c\/d\b\f\n\r\t")", R"("a\"b\\c/d\b\f\n\r\t")"},
        {R"("\u00e9\u00E9")", "\"\xc3\xa9\xc3\xa9\""},
        {R"("\ud83d\ude00")", "\"\xf0\x9f\x98\x80\""},  // a surrogate pair
        {"\"\xe2\x80\xa2\"", "\"\xe2\x80\xa2\""},
        {R"({"b":1,"a":[1,{"c":null}],"b":2})", R"({"a":[1,{"c":null}],"b":2})"},  // sorted, last wins
        {"[ ]", "[]"},
        {"{ }", "{}"},
    };
    for (const Case& c : cases) {
        std::optional<Json> v = Json::parse(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->dump(), c.dump) << c.text;
    }
    const std::optional<Json> v = Json::parse(R"({"i":-7,"u":18446744073709551615,"d":2.0,"s":"x"})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->find("i")->integerIn(-10, 10), -7);
    EXPECT_EQ(v->find("i")->integerIn(0, 10), std::nullopt);
    EXPECT_EQ(v->find("u")->integerIn(0, std::numeric_limits<std::int64_t>::max()), std::nullopt);
    EXPECT_TRUE(v->find("u")->isInteger());
    EXPECT_FALSE(v->find("d")->isInteger());  // 2.0 is written as a fraction
    EXPECT_EQ(v->find("d")->number(), 2.0);
    EXPECT_EQ(*v->find("s")->string(), "x");
    EXPECT_EQ(v->find("s")->number(), 0.0);
    EXPECT_EQ(v->find("missing"), nullptr);
    EXPECT_EQ(v->find("s")->find("x"), nullptr);  // not an object
}

TEST(Json, RefusesWhatIsNotJson) {
    const char* bad[] = {
        "", " ", "nul", "tru", "True", "NaN", "Infinity", "-", "+1", "01", "-01", "1.", ".5", "1e", "1e+",
        "0x10", "'a'", "\"open", "\"a\x01\"", "\"\\x\"", "\"\\u12\"", "\"\\u12g4\"",
        "\"\\ud800\"",         // a high surrogate alone
        "\"\\ud800\\u0041\"",  // followed by no low one
        "\"\\udc00\"",         // a low surrogate alone
        "\"\xc3\"",            // cut short
        "\"\xc0\xaf\"",        // overlong
        "\"\xed\xa0\x80\"",    // an encoded surrogate
        "\"\xf4\x90\x80\x80\"",  // above U+10FFFF
        "\"\xff\"",
        "[1,]", "[,1]", "[1 2]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":}", "{1:2}", "[", "{", "]",
        "1 2", "{} x", "[]]",
    };
    for (const char* text : bad) EXPECT_FALSE(Json::parse(text)) << text;
    // A NUL inside the text is not whitespace either.
    EXPECT_FALSE(Json::parse(std::string_view("{}\0", 3)));
}

TEST(Json, NestingIsBounded) {
    auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    EXPECT_TRUE(Json::parse(nested(Json::kMaxDepth)));
    EXPECT_FALSE(Json::parse(nested(Json::kMaxDepth + 1)));
    // Deep enough to overflow a recursive reader's stack: refused, not a crash.
    EXPECT_FALSE(Json::parse(std::string(1'000'000, '[')));
    std::string objects;
    for (int i = 0; i < 200'000; ++i) objects += "{\"a\":";
    EXPECT_FALSE(Json::parse(objects));
}

TEST(Json, WritingNeverFails) {
    Json j;
    j["z"] = "tab\there \x01 \"q\" back\\slash caf\xc3\xa9";
    j["bad"] = "\xff\xc3(";  // not UTF-8
    j["nan"] = std::numeric_limits<double>::quiet_NaN();
    j["inf"] = -std::numeric_limits<float>::infinity();
    j["f"] = 0.1f;
    j["n"] = std::numeric_limits<unsigned long long>::max();
    j["list"].push_back(true);
    j["list"].push_back(Json{{"w", 3}, {"h", 4}});
    EXPECT_EQ(j.dump(),
              "{\"bad\":\"\xef\xbf\xbd\xef\xbf\xbd(\",\"f\":0.10000000149011612,\"inf\":null,"
              "\"list\":[true,{\"h\":4,\"w\":3}],\"n\":18446744073709551615,\"nan\":null,"
              "\"z\":\"tab\\there \\u0001 \\\"q\\\" back\\\\slash caf\xc3\xa9\"}");
    // What is written reads back as the same value.
    const std::optional<Json> back = Json::parse(j.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dump(), j.dump());
    EXPECT_EQ(static_cast<float>(back->find("f")->number()), 0.1f);
}

}  // namespace
}  // namespace sd
