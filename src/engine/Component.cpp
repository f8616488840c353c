/*
 * Hands a component's routines and delayed calls to its world, and runs named operations from the
 * component's own table.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace sd {

Component::~Component() {
    // A component never put on an object has no world to tell.
    if (object_) object_->world().componentDestroyed(*this);
}

void Component::setEnabled(bool on) {
    if (on && !enabled_ && object_) world().mayBegin();
    enabled_ = on;
}

void Component::start(Routine routine) { world().startRoutine(*this, std::move(routine)); }

void Component::invoke(const std::string& name, float delay) { world().addCall(*this, name, delay, 0.0f); }

void Component::invokeRepeating(const std::string& name, float delay, float period) {
    // A zero or negative period becomes 0, the value invoke passes for a single call.
    world().addCall(*this, name, delay, period > 0.0f ? period : 0.0f);
}

void Component::call(const std::string& name) {
    auto it = calls_.find(name);
    if (it == calls_.end()) {
        world().reportError("no operation named \"" + name + "\" on " + object_->name);
        return;
    }
    it->second();
}

}  // namespace sd
