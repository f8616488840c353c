#include "engine/Wiring.h"

#include <map>
#include <set>

#include "engine/World.h"

namespace sd {

namespace {
// What each living world has reported; a world's entry goes with it.
std::map<const World*, std::set<std::string>>& reported() {
    static std::map<const World*, std::set<std::string>> byWorld;
    return byWorld;
}
}  // namespace

void reportMissing(World& world, const std::string& what) {
    auto [entry, first] = reported().try_emplace(&world);
    if (first) world.addTeardown([w = &world] { reported().erase(w); });
    if (!entry->second.insert(what).second) return;
    world.reportError("wiring mistake: no live " + what);
}

}  // namespace sd
