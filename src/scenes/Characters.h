// The twelve fighters: names, colours and proportions, shared by the menu carousel, the
// match scene's user fighters, the opponent roster and the HUD's portrait and name lists.
// A character's number is its index here everywhere.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Widget.h"

namespace sd::content {

enum class HairStyle { Short = 0, Spiky = 1, Bald = 2, Long = 3 };

struct CharacterLook {
    const char* name;
    unsigned skin;
    unsigned hair;
    unsigned shirt;
    unsigned pants;
    unsigned eyes;
    HairStyle style;
    float girth;      // torso width and depth, 1 = average
    float headScale;  // head size, 1 = average
    bool beard;
    int slapSound;    // the opponent's slap-sound index (0-5)
};

constexpr int kCharacterCount = 12;

const std::array<CharacterLook, kCharacterCount>& characters();
// Bounds-checked: an index outside the roster gives character 0.
const CharacterLook& character(int index);

// "portrait:skin=RRGGBB,hair=RRGGBB,shirt=RRGGBB,eyes=RRGGBB,style=N,beard=B", drawn by the
// renderer: N is the HairStyle's number, B 1 for a beard.
Sprite portraitSprite(const CharacterLook& look);
std::vector<Sprite> portraitSprites();
std::vector<std::string> characterNames();
// The translators' context of a shown character name: names are spelled anew in other
// scripts, and kept as they are in Latin ones.
inline constexpr const char* kNameContext = "fighter name";

}  // namespace sd::content
