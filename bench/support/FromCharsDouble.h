// Emscripten's libc++ 14 has std::from_chars for integers only. The headless driver reads
// its script's numbers with the floating-point one, so its WebAssembly build for the
// logic benchmark is compiled with this header forced in: the same plain decimal syntax
// (an optional '-', digits, a fraction, an exponent; no '+', spaces, hex, inf or nan),
// parsed by strtod in the "C" locale's format.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const char* p = first;
    auto digits = [&] {
        const char* from = p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        return p - from;
    };
    if (p < last && *p == '-') ++p;
    auto whole = digits();
    decltype(whole) fraction = 0;
    if (p < last && *p == '.') {
        ++p;
        fraction = digits();
    }
    if (whole + fraction == 0) return {first, errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* mark = p++;
        if (p < last && (*p == '-' || *p == '+')) ++p;
        if (digits() == 0) p = mark;  // "1e" reads as 1, as from_chars does
    }
    const std::string text(first, p);
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    return {p, errno == ERANGE ? errc::result_out_of_range : errc{}};
}

}  // namespace std

#endif
