// The damage figure that floats from a struck cheek: a number, the same in every language
// (the knockout banner's word is with the other pictures' words, in SpriteCaptions.h).
#pragma once

#include <string>

namespace sd::render {

inline std::string damageCaption(int damage) { return "-" + std::to_string(damage); }

}  // namespace sd::render
