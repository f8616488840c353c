// The words drawn inside the renderer's own pictures (the toss banners, the stage badges,
// the house ads' tag, the knockout banner), in English: the painter translates them as it
// draws, and the translators' template lists them.
#pragma once

#include <string_view>

namespace sd::render {

struct SpriteCaption {
    std::string_view sprite;
    std::string_view text;
};

inline constexpr SpriteCaption kSpriteCaptions[] = {
    {"toss/youwin", "YOU WIN THE TOSS"}, {"toss/youlose", "YOU LOSE THE TOSS"}, {"toss/caption", "TOSSING..."},
    {"badge/quarterfinal", "QUARTER FINAL"}, {"badge/semifinal", "SEMI FINAL"}, {"badge/final", "FINAL"},
    {"ad/tag", "AD"}, {"banner/knockout", "K.O.!"},
};

constexpr std::string_view spriteCaption(std::string_view sprite) {
    for (const SpriteCaption& c : kSpriteCaptions)
        if (c.sprite == sprite) return c.text;
    return {};
}

}  // namespace sd::render
