// Text bound for a terminal, one line of it: what an argument or a file name brings in
// (a newline, an escape sequence) is written as an escape instead of acted on.
#pragma once

#include <string>

namespace sd {

// Control characters as C escapes ("\n", "\t", "\x1b"); everything else as it is.
std::string printable(const std::string& text);

}  // namespace sd
