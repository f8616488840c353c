// The picture's own words: the knockout banner and the damage figure that floats from a
// struck cheek. Kept together so they can be put into other languages in one place.
#pragma once

#include <string>

namespace sd::render {

inline constexpr const char* kKnockoutCaption = "K.O.!";

inline std::string damageCaption(int damage) { return "-" + std::to_string(damage); }

}  // namespace sd::render
