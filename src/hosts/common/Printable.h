// Text bound for a terminal, one line of it: what an argument or a file name brings in
// (a newline, an escape sequence, bytes that are not UTF-8) is written as an escape
// instead of acted on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sd {

// Control characters and bytes that are not UTF-8 as C escapes ("\n", "\t", "\x1b",
// "\xff"); everything else, UTF-8 included, as it is.
std::string printable(const std::string& text);

// Bytes of a well-formed UTF-8 sequence at text[at] (no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace sd
