/*
 * Implements the object tree, its transforms and the parts an object carries. World values are not
 * cached: each read composes local values up the parent chain, so a change to a parent shows at
 * once in its descendants. The setters work the other way, turning a world value into a local one
 * under the current parent. The world is told when components, most kinds of facet and activations
 * arrive. Child lists hold plain pointers, while components and facets are owned by their object.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/World.h"

namespace sd {

SceneObject::SceneObject(World& world, std::uint64_t id, std::string name)
    : name(std::move(name)), world_(&world), id_(id) {}

SceneObject::~SceneObject() = default;

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlace) {
    if (parent == parent_) return;
    world_->mayBegin();
    // Read before the parent changes, since these values are composed through the old one. Without
    // keepWorldPlace the local values stay and the object moves with its new parent.
    const Vec3 worldPos = keepWorldPlace ? position() : Vec3{};
    const Quat worldRot = keepWorldPlace ? rotation() : Quat{};
    const Vec3 worldScale = keepWorldPlace ? lossyScale() : Vec3{};
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPlace) {
        // The size in the world stays too; exact for the uniform scales the scenes use.
        Vec3 s = parent_ ? parent_->lossyScale() : Vec3{1.0f, 1.0f, 1.0f};
        // A world size of 2 under a parent of size 4 becomes a local 0.5. An axis the parent
        // scales to 0 cannot be divided, so it keeps its local value.
        localScale = {s.x != 0 ? worldScale.x / s.x : localScale.x, s.y != 0 ? worldScale.y / s.y : localScale.y,
                      s.z != 0 ? worldScale.z / s.z : localScale.z};
        setPosition(worldPos);
        setRotation(worldRot);
    }
}

void SceneObject::detachChild(SceneObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

SceneObject* SceneObject::findChild(const std::string& childName) const {
    for (SceneObject* c : children_) {
        if (c->name == childName) return c;
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a later direct child.
        if (SceneObject* d = c->findChild(childName)) return d;
    }
    return nullptr;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active) world_->mayBegin();
    // Under an inactive parent only the flag changes, and the world hears of no activation.
    if (active && activeInHierarchy()) world_->objectActivated(*this);
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition;
    return parent_->transformPoint(localPosition);
}

void SceneObject::setPosition(Vec3 p) {
    if (!parent_) {
        localPosition = p;
        return;
    }
    // Undoes the parent's move, then its turn, then its scale. With an unturned parent at x = 10
    // and scale 2, a world x of 14 gives a local 2. The conjugate serves as the inverse only for
    // unit rotations.
    Vec3 rel = parent_->rotation().conjugate() * (p - parent_->position());
    Vec3 s = parent_->lossyScale();
    localPosition = {s.x != 0 ? rel.x / s.x : 0.0f, s.y != 0 ? rel.y / s.y : 0.0f,
                     s.z != 0 ? rel.z / s.z : 0.0f};
}

Quat SceneObject::rotation() const {
    if (!parent_) return localRotation;
    return (parent_->rotation() * localRotation).normalized();
}

void SceneObject::setRotation(Quat q) {
    if (!parent_) {
        localRotation = q.normalized();
        return;
    }
    localRotation = (parent_->rotation().conjugate() * q).normalized();
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale;
    // Multiplies axis by axis and leaves out the rotations between the levels.
    for (const SceneObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    // The order is scale, turn, move, and then the parent does the same. This object's own
    // transform is included, which is why position() asks the parent and not itself.
    Vec3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    p = localRotation * p + localPosition;
    return parent_ ? parent_->transformPoint(p) : p;
}

Trigger& SceneObject::addTrigger(Vec3 size, Vec3 center) {
    // The world is told only of the first volume. A later call replaces it, which ends references
    // to the old one; the other facets are replaced the same way.
    if (!trigger_) world_->facetAdded(*this, World::Facet::Trigger);
    trigger_ = std::make_unique<Trigger>();
    trigger_->size = size;
    trigger_->center = center;
    return *trigger_;
}

Body& SceneObject::addBody() {
    if (!body_) world_->facetAdded(*this, World::Facet::Body);
    body_ = std::make_unique<Body>();
    return *body_;
}

Animator& SceneObject::addAnimator(std::shared_ptr<const AnimatorController> controller) {
    if (!animator_) world_->facetAdded(*this, World::Facet::Animator);
    animator_ = std::make_unique<Animator>(std::move(controller));
    return *animator_;
}

AudioSource& SceneObject::addAudio(std::string clip) {
    audio_ = std::make_unique<AudioSource>(*this, std::move(clip));
    return *audio_;
}

Widget& SceneObject::addWidget() {
    if (!widget_) world_->facetAdded(*this, World::Facet::Widget);
    widget_ = std::make_unique<Widget>();
    return *widget_;
}

Shape& SceneObject::setShape(Shape s) {
    shape_ = std::make_unique<Shape>(std::move(s));
    // The time is stamped only if the object is showing now; otherwise shownAt stays as it came
    // with the shape.
    if (activeInHierarchy()) shape_->shownAt = world_->time().unscaledTime;
    return *shape_;
}

Camera& SceneObject::addCamera(Camera c) {
    if (!camera_) world_->facetAdded(*this, World::Facet::Camera);
    camera_ = std::make_unique<Camera>(c);
    return *camera_;
}

Lighting& SceneObject::addLighting(Lighting l) {
    lighting_ = std::make_unique<Lighting>(l);
    return *lighting_;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    // The back pointers are set before the world hears of the component. The reference outlives
    // the move, because a growing vector moves the owning pointers and not the components.
    c->object_ = this;
    c->world_ = world_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->componentAdded(ref);
}

ObjectRef::ObjectRef(const SceneObject* o) {
    if (o) {
        world_ = &o->world();
        id_ = o->id();
    }
}

SceneObject* ObjectRef::get() const {
    if (!world_ || id_ == 0) return nullptr;
    SceneObject* o = world_->find(id_);
    // An object waiting for destruction already counts as gone. The lookup goes by id through the
    // world, so the world must outlive any use of the handle.
    return (o && !o->destroyPending()) ? o : nullptr;
}

bool SceneObject::carriesTrigger() const {
    if (trigger_) return true;
    // Looks at presence alone: switched-off volumes and inactive children count too.
    for (const SceneObject* c : children_)
        if (c->carriesTrigger()) return true;
    return false;
}

namespace {
void stableSort(const SceneObject** first, const SceneObject** last, ObjectOrder before) {
    std::stable_sort(first, last, before);
}
}  // namespace

void stableSortObjects(std::vector<const SceneObject*>& objects, ObjectOrder before) {
    stableSort(objects.data(), objects.data() + objects.size(), before);
}

void stableSortObjects(std::vector<SceneObject*>::iterator first, std::vector<SceneObject*>::iterator last,
                       ObjectOrder before) {
    // An empty range has no element whose address could be taken below.
    if (first == last) return;
    // Pointers to objects and to const objects are alike to read and to move.
    const SceneObject** begin = const_cast<const SceneObject**>(&*first);
    stableSort(begin, begin + (last - first), before);
}

}  // namespace sd
