// The damage figure that floats from a struck cheek: a number, in the language's digits
// (the knockout banner's word is with the other pictures' words, in SpriteCaptions.h).
#pragma once

#include <string>

#include "render/Painter.h"

namespace sd::render {

inline std::string damageCaption(const Painter& p, int damage) { return "-" + p.number(damage); }

}  // namespace sd::render
