#include "hosts/common/Printable.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(Printable, ControlsAndBytesThatAreNotUtf8AreEscaped) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\nb\tc\r", "a\\nb\\tc\\r"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"caf\xc3\xa9 \xe2\x80\xa2 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x80\xa2 \xf0\x9f\x98\x80"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},              // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},     // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // an encoded surrogate
        {"\xc2\x9b", "\xc2\x9b"},       // a C1 control is UTF-8: left to the terminal's own rules
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace sd
