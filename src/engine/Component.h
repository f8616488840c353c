// Components: the game's classes attached to scene objects.
//
// Hooks, in the order the runtime calls them:
//   onCreate   when the object is created active, or first activated; for objects built by
//              a scene builder or a template, after the whole tree is built and wired.
//   onBegin    once, before the component's first tick, in creation order; components
//              created or activated during the onBegin pass are begun in the same pass.
//   onTick     every frame while the component is enabled and its object active.
//   onContact  another trigger volume entered this object's volume.
//
// A component owns the routines started on it and the delayed calls it arranged; both end
// when it is destroyed. Delayed calls go by name through the table a component registers,
// so a name that is not registered is reported as an error, not silently ignored.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Lifeline.h"
#include "engine/Routine.h"

namespace sd {

class SceneObject;
class World;
struct Trigger;

class Component : public LifelineOwner {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void onCreate() {}
    virtual void onBegin() {}
    // Doing nothing, it says so, and the world calls it no more: most components never tick.
    virtual void onTick() { ticks_ = false; }
    virtual void onContact(SceneObject& other) { (void)other; }

    SceneObject& object() const { return *object_; }
    World& world() const { return *world_; }
    // On an object (so world() may be called); a component made alone, as a test may, is not.
    bool attached() const { return object_ != nullptr; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool begun() const { return begun_; }

    // Runs the routine now up to its first wait; it is then owned by this component.
    void start(Routine routine);
    // Calls the registered operation `name` once, `delay` seconds of game time from now.
    void invoke(const std::string& name, float delay);
    // Calls it first after `delay`, then every `period` seconds, while this component lives.
    void invokeRepeating(const std::string& name, float delay, float period);
    bool hasCall(const std::string& name) const { return calls_.count(name) != 0; }
    void call(const std::string& name);

protected:
    void registerCall(const std::string& name, std::function<void()> fn) { calls_[name] = std::move(fn); }

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    World* world_ = nullptr;  // its object's, kept here so that world() is one load
    bool enabled_ = true;
    bool created_ = false;
    bool begun_ = false;
    bool ticks_ = true;
    unsigned long order_ = 0;
    std::map<std::string, std::function<void()>> calls_;
};

}  // namespace sd
