// The headless driver's script parser, on any text.
#include <cmath>
#include <cstdint>
#include <string>

#include "hosts/headless/Script.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = sd::headless::parseScript(text, "fuzz.script", error);
    sd::fuzz::require(script.has_value() == error.empty());
    if (script)
        for (const auto& c : script->commands) sd::fuzz::require(std::isfinite(c.number));
    // A message is one line.
    sd::fuzz::require(error.find('\n') == std::string::npos);
    return 0;
}
