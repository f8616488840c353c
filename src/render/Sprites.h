// The named drawings behind Sprite ids: portraits, coin faces, toss banners, icons, the power
// meter, badges and panels, all drawn with the painter (no image files). An unknown id is
// not drawn here; the UI pass then draws a plain rounded rect in the image colour.
//
// Ids:
//   portrait:skin=RRGGBB,hair=RRGGBB,shirt=RRGGBB,eyes=RRGGBB,style=N,beard=B
//     style 0 short, 1 spiky, 2 bald, 3 long (the fighters' own numbering); beard 0 or 1
//   coin/head coin/tail toss/youwin toss/youlose toss/caption sound/on sound/off
//   icon/coin icon/heart icon/fist icon/pause icon/play icon/upgrade icon/home icon/retry
//   icon/next icon/star meter/bar meter/hand badge/quarterfinal badge/semifinal badge/final
//   panel/result panel/versus ad/overlay
#pragma once

#include <cstdint>
#include <string>
#include <optional>
#include <string_view>

#include "engine/Math.h"
#include "engine/Widget.h"

namespace sd::render {

class Painter;

enum class PortraitHair { Short = 0, Spiky = 1, Bald = 2, Long = 3 };

struct PortraitLook {
    Color skin = Color::rgb(0xe0b090);
    Color hair = Color::rgb(0x402818);
    Color shirt = Color::rgb(0x3060c0);
    Color eyes = Color::rgb(0x305080);
    PortraitHair style = PortraitHair::Short;
    bool beard = false;
};

// Parses a portrait id; false when it is not one.
bool parsePortrait(std::string_view id, PortraitLook& out);

// What a portrait draws of its fighter's head: the picture is made from these.
struct PortraitFeatures {
    bool hairOnTop = false;
    bool spikes = false;
    bool longHair = false;  // falling to the shoulders
    bool beard = false;
};
PortraitFeatures portraitFeatures(const PortraitLook& look);

// No outline over a sprite: a panel draws its own ring colour.
inline constexpr Color kNoFrame{0.0f, 0.0f, 0.0f, 0.0f};
// Draws the sprite into the rect, tinted; false when the id names no drawing. A panel takes
// `frame` (the outline drawn over it) as the colour of its own ring.
bool drawSprite(Painter& p, std::string_view id, Rect r, Color tint, Color frame = kNoFrame);
// The meter bar with a pattern in each band, drawn for "meter/bar" when the player asks for
// the high-contrast meter.
inline constexpr const char* kPatternedMeterSprite = "meter/barPatterned";
bool knownSprite(std::string_view id);

// Where a picture that carries words sets them (render/SpriteCaptions.h has the words):
// the box, the size and whether they may wrap. The fit checks of every language read it.
struct WordsPlace {
    Rect box;
    float size = 0;
    bool wrap = false;
};
// For "toss/..." banners, "badge/..." badges and "ad/overlay"; nothing for other sprites.
std::optional<WordsPlace> spriteWordsPlace(std::string_view id, Rect r);
// A burst's label, for a burst of outer radius r centred at c.
WordsPlace burstWordsPlace(Vec2 c, float r);

// A bold comic star with an outline and its label, centred at c with outer radius r. A label
// of only '*' and spaces ("* * *") draws that many little stars circling instead (a dazed
// head), turning with `seconds`.
void drawBurst(Painter& p, Vec2 c, float r, Color fill, Color outline, std::string_view label,
               std::uint64_t seed, double seconds = 0.0);

}  // namespace sd::render
