// The match's eight sound effects: each Sounds field, the name its object carries (the
// field's own name, which the headless trace reports when the effect starts) and the clip
// it plays. The match scene builds one source per row; the test fixtures and the scene
// tests go by the same rows.
#pragma once

#include <array>

#include "rules/screens/Sounds.h"

namespace sd::content {

struct SoundEffect {
    SceneObject* Sounds::*field;
    const char* name;
    const char* clip;
};

// In the order Sounds declares them.
inline constexpr std::array<SoundEffect, 8> kSoundEffects{{
    {&Sounds::slapSound, "slapSound", "slap"},
    {&Sounds::croudcheersSound, "croudcheersSound", "crowd"},
    {&Sounds::ooSound, "ooSound", "oo"},
    {&Sounds::slowslapsound, "slowslapsound", "slowslap"},
    {&Sounds::amazedSound, "amazedSound", "amazed"},
    {&Sounds::awwsound, "awwsound", "aww"},
    {&Sounds::onloseSound, "onloseSound", "lose"},
    {&Sounds::upgradeSound, "upgradeSound", "upgrade"},
}};

}  // namespace sd::content
