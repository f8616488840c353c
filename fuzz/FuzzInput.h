// The fuzzers' shared reading of their input: bytes cut into parts at each NUL, so that one
// input can give several texts (a settings file and its backup, a command line's words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sd::fuzz {

inline std::vector<std::string> parts(const std::uint8_t* data, std::size_t size, std::size_t most) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && out.size() < most)
            out.emplace_back();
        else
            out.back().push_back(static_cast<char>(data[i]));
    }
    return out;
}

// A fault in the code under test that no sanitizer sees: stop here, so the fuzzer keeps
// the input.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace sd::fuzz
