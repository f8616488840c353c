/*
 * Holds the fixed character table and derives the portrait and name lists from it. Both lists walk
 * the table from front to back, so one index picks the same fighter in the table, the portraits
 * and the names. Reordering rows therefore renumbers the characters for every user of an index.
 */
#include "scenes/Characters.h"

#include <cstdio>

namespace sd::content {

namespace {

// name, skin, hair, shirt, pants, eyes, style, girth, head, beard, slap sound
const std::array<CharacterLook, kCharacterCount> kCharacters{{
    {"Big Bruno", 0xe0ac84, 0x2a1a10, 0xd83a2e, 0x2c2c44, 0x3a2a1a, HairStyle::Short, 1.30f, 1.00f, true, 2},
    {"Slappy Sam", 0xf2c8a0, 0xe0a030, 0x2f8cff, 0x303a58, 0x2a66b0, HairStyle::Spiky, 0.95f, 1.08f, false, 4},
    {"Iron Ivan", 0xe8c0a0, 0x808080, 0x4a5a30, 0x202020, 0x406080, HairStyle::Bald, 1.20f, 0.95f, true, 5},
    {"Rosa Rumble", 0xc88a60, 0x1a0a08, 0xff4f9a, 0x482060, 0x2a1a10, HairStyle::Long, 0.90f, 1.02f, false, 0},
    {"Tiny Tim", 0xf8d0b0, 0xb04010, 0x3ccf4e, 0x2a3a2a, 0x306030, HairStyle::Spiky, 0.80f, 1.15f, false, 3},
    {"Duke Dumpling", 0xa06a48, 0x101010, 0xffb020, 0x503018, 0x201008, HairStyle::Short, 1.35f, 1.05f, false, 1},
    {"Viking Vera", 0xf0d0b8, 0xf0d060, 0x6a3aa8, 0x30304a, 0x4080c0, HairStyle::Long, 1.05f, 0.98f, false, 4},
    {"Captain Kane", 0x8a5a3a, 0x202020, 0x1a3a8a, 0x1a1a2a, 0x1a1008, HairStyle::Bald, 1.10f, 1.00f, true, 2},
    {"Granny Grip", 0xf0c8b0, 0xe8e8f0, 0x40b0a0, 0x605070, 0x607080, HairStyle::Long, 0.95f, 1.00f, false, 3},
    {"Mad Max", 0xd8a078, 0x6a2a10, 0x202428, 0x3a2a1a, 0x603010, HairStyle::Spiky, 1.15f, 0.96f, true, 5},
    {"Lulu Loud", 0x6a4028, 0xff6a2a, 0xf0f040, 0x2a5a8a, 0x2a1a10, HairStyle::Short, 0.90f, 1.10f, false, 1},
    {"The Mountain", 0xb07850, 0x3a2010, 0x8a1a1a, 0x1a1a1a, 0x2a1a10, HairStyle::Bald, 1.45f, 0.92f, false, 0},
}};

}  // namespace

// Returns a reference to the static table, so callers may keep pointers or references to its rows.
const std::array<CharacterLook, kCharacterCount>& characters() { return kCharacters; }

const CharacterLook& character(int index) {
    if (index < 0 || index >= kCharacterCount) return kCharacters[0];
    return kCharacters[static_cast<std::size_t>(index)];
}

Sprite portraitSprite(const CharacterLook& look) {
    char buf[112];
    // Colours are padded to six digits, so 0x0a0b0c becomes 0A0B0C and the fields keep their
    // width. With six-digit colours and one-digit style and beard the text is 73 characters, well
    // within the buffer; a longer format needs the size checked again, since snprintf would cut it
    // short.
    std::snprintf(buf, sizeof buf, "portrait:skin=%06X,hair=%06X,shirt=%06X,eyes=%06X,style=%d,beard=%d", look.skin,
                  look.hair, look.shirt, look.eyes, static_cast<int>(look.style), look.beard ? 1 : 0);
    return Sprite{buf};
}

std::vector<Sprite> portraitSprites() {
    std::vector<Sprite> out;
    for (const CharacterLook& c : kCharacters) out.push_back(portraitSprite(c));
    return out;
}

std::vector<std::string> characterNames() {
    std::vector<std::string> out;
    for (const CharacterLook& c : kCharacters) out.emplace_back(c.name);
    return out;
}

}  // namespace sd::content
