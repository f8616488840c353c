#include "engine/Wiring.h"

#include <set>

#include "engine/World.h"

namespace sd {

namespace {
// What a world has reported already.
struct ReportedMissing {
    std::set<std::string> names;
};
}  // namespace

void reportMissing(World& world, const std::string& what) {
    if (!world.slot<ReportedMissing>().names.insert(what).second) return;
    world.reportError("wiring mistake: no live " + what);
}

}  // namespace sd
