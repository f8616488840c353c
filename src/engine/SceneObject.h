// Scene objects: a name, a tag, an active flag, a parent, a local transform, components
// and optional facets (trigger, body, animator, audio source, widget, shape, camera,
// lighting).
//
// World position and rotation compose the parents' local transforms. setParent keeps the
// world place (position, rotation and size) by default. Destruction is deferred to a safe point of the frame (never
// inside a hook that iterates objects); children go with their parent.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Visual.h"
#include "engine/Widget.h"

namespace sd {

class World;

class SceneObject {
public:
    SceneObject(World& world, std::uint64_t id, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag;
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    World& world() const { return *world_; }
    std::uint64_t id() const { return id_; }

    // ---- hierarchy
    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool keepWorldPlace = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    // Depth-first search of the descendants (not this object) by name.
    SceneObject* findChild(const std::string& childName) const;

    // ---- shown and hidden
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // ---- transform
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    // ---- components
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- facets
    Trigger* trigger() const { return trigger_.get(); }
    // A trigger volume rides on this object or on one under it.
    bool carriesTrigger() const;
    Trigger& addTrigger(Vec3 size, Vec3 center = {});
    Body* body() const { return body_.get(); }
    Body& addBody();
    Animator* animator() const { return animator_.get(); }
    Animator& addAnimator(std::shared_ptr<const AnimatorController> controller);
    AudioSource* audio() const { return audio_.get(); }
    AudioSource& addAudio(std::string clip);
    Widget* widget() const { return widget_.get(); }
    Widget& addWidget();
    Shape* shape() const { return shape_.get(); }
    Shape& setShape(Shape s);
    Camera* camera() const { return camera_.get(); }
    Camera& addCamera(Camera c = {});
    Lighting* lighting() const { return lighting_.get(); }
    Lighting& addLighting(Lighting l = {});

    // ---- lifetime
    void markSurvivesSceneLoads() { survives_ = true; }
    bool survivesSceneLoads() const { return survives_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    void detachChild(SceneObject* child);

    World* world_;
    std::uint64_t id_;
    bool active_ = true;
    bool survives_ = false;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Trigger> trigger_;
    std::unique_ptr<Body> body_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<AudioSource> audio_;
    std::unique_ptr<Widget> widget_;
    std::unique_ptr<Shape> shape_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Lighting> lighting_;
};

// Sorts objects into the order `before` gives, equal ones kept as they were: one copy of the
// merge sort serves every caller (a comparator of its own each would bring its own copy).
using ObjectOrder = bool (*)(const SceneObject* a, const SceneObject* b);
void stableSortObjects(std::vector<SceneObject*>::iterator first, std::vector<SceneObject*>::iterator last,
                       ObjectOrder before);
void stableSortObjects(std::vector<const SceneObject*>& objects, ObjectOrder before);

// A weak handle to an object: resolves to nullptr once the object is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const SceneObject* o);
    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace sd
