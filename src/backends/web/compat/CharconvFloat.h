// Emscripten 3.1.6's libc++ (LLVM 14) has no floating-point std::to_chars: a float call
// falls through to the deleted bool overload. The browser build force-includes this into
// the one file that needs it; the shortest "%.Ng" that reads back exactly stands in.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    for (int precision = 1; precision <= 9; ++precision) {
        char buf[48];
        int n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (n <= 0 || n >= static_cast<int>(sizeof buf)) break;
        if (std::strtof(buf, nullptr) != value && precision < 9) continue;
        if (n > last - first) return {last, errc::value_too_large};
        for (int i = 0; i < n; ++i) first[i] = buf[i];
        return {first + n, errc()};
    }
    return {last, errc::value_too_large};
}
}  // namespace std
#endif
