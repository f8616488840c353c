// Wiring mistakes made loud. Components reach each other through class-wide pointers, and
// the rules never allow most of them to be missing where they are read: a match scene
// always has its driver, its HUD, both fighters, the meter, the sounds and the crowd, and
// the menu's game and ad managers live on. Finding one empty means the scene was built
// wrong, so `live` reports it through the world's error path (the headless driver then
// fails the run) once per world and name, rather than skipping the step in silence. It
// still hands the empty pointer back: the caller skips the step instead of crashing.
//
// Where the rules do allow a pointer to be missing, the caller tests it plainly and says
// why in a comment.
#pragma once

#include <string>

namespace sd {

class World;

// Reports "wiring mistake: no live <what>" the first time this world meets it.
void reportMissing(World& world, const std::string& what);

template <class T>
T* live(World& world, T* pointer, const char* what) {
    if (!pointer) reportMissing(world, what);
    return pointer;
}

}  // namespace sd
