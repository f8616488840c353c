/*
 * Builds the affine maps that shift drawn parts and keeps a list of changes by object id. Changing
 * or flashing a root walks its subtree and merges the change into each object's entry, so a later
 * look-up needs no walk up the parents. The list stays sorted by id, which lets both insertion and
 * look-up use a binary search.
 */
#include "render/DrawnPose.h"

#include <algorithm>

#include "engine/World.h"

namespace sd::render {

Mat4 worldTranslation(Vec3 t) {
    Mat4 m;
    m.at(0, 3) = t.x;
    m.at(1, 3) = t.y;
    m.at(2, 3) = t.z;
    return m;
}

namespace {
// The map p -> pivot + L (p - pivot), for a linear part given by its columns.
Mat4 aboutPivot(Vec3 pivot, Vec3 c0, Vec3 c1, Vec3 c2) {
    Mat4 m;
    const Vec3 cols[3] = {c0, c1, c2};
    for (int c = 0; c < 3; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    // The translation is pivot - L * pivot, which keeps the pivot itself in place: L * pivot +
    // pivot - L * pivot = pivot.
    const Vec3 moved = c0 * pivot.x + c1 * pivot.y + c2 * pivot.z;
    m.at(0, 3) = pivot.x - moved.x;
    m.at(1, 3) = pivot.y - moved.y;
    m.at(2, 3) = pivot.z - moved.z;
    return m;
}
}  // namespace

Mat4 worldTurn(Vec3 pivot, Quat turn) {
    return aboutPivot(pivot, turn * Vec3{1, 0, 0}, turn * Vec3{0, 1, 0}, turn * Vec3{0, 0, 1});
}

// The axis must have length 1. Along it the factors add up to bulge + (squash - bulge) = squash;
// across it the dot product is 0 and bulge alone remains.
Mat4 worldSquash(Vec3 pivot, Vec3 axis, float squash, float bulge) {
    // bulge I + (squash - bulge) a aT
    auto column = [&](Vec3 e) { return e * bulge + axis * ((squash - bulge) * dot(axis, e)); };
    return aboutPivot(pivot, column({1, 0, 0}), column({0, 1, 0}), column({0, 0, 1}));
}

Mat4 glOfWorld(const Mat4& m) {
    // F m F with F = diag(1, 1, -1, 1): entries in the z row or the z column, not both, flip.
    Mat4 r = m;
    // The entry (2, 2) lies in both the row and the column; two flips would cancel, so it is
    // skipped.
    for (int i = 0; i < 4; ++i)
        if (i != 2) {
            r.at(2, i) = -r.at(2, i);
            r.at(i, 2) = -r.at(i, 2);
        }
    return r;
}

Vec3 applyLinear(const Mat4& m, Vec3 v) {
    return {m.at(0, 0) * v.x + m.at(0, 1) * v.y + m.at(0, 2) * v.z,
            m.at(1, 0) * v.x + m.at(1, 1) * v.y + m.at(1, 2) * v.z,
            m.at(2, 0) * v.x + m.at(2, 1) * v.y + m.at(2, 2) * v.z};
}

void DrawnPose::clear() {
    entries_.clear();
    shake = {};
}

DrawnPose::Entry& DrawnPose::entry(std::uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    if (it != entries_.end() && it->id == id) return *it;
    // An insertion can move the other entries, so a returned reference holds only until the next
    // call; forSubtree uses each one at once.
    return *entries_.insert(it, Entry{id, Change{}});
}

template <class Fn>
void DrawnPose::forSubtree(const World& world, std::uint64_t root, Fn fn) {
    const SceneObject* r = root ? world.find(root) : nullptr;
    if (!r) return;
    std::vector<const SceneObject*> todo{r};
    while (!todo.empty()) {
        const SceneObject* o = todo.back();
        todo.pop_back();
        fn(entry(o->id()).change);
        for (const SceneObject* c : o->children()) todo.push_back(c);
    }
}

void DrawnPose::change(const World& world, std::uint64_t root, const Mat4& move) {
    forSubtree(world, root, [&](Change& c) {
        c.move = move * c.move;
        c.moves = true;
    });
}

void DrawnPose::flash(const World& world, std::uint64_t root, float amount) {
    // Flashes take the strongest, not the sum: 0.3 and then 0.6 give 0.6.
    forSubtree(world, root, [&](Change& c) { c.flash = std::max(c.flash, amount); });
}

const DrawnPose::Change* DrawnPose::find(std::uint64_t id) const {
    if (entries_.empty()) return nullptr;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &it->change : nullptr;
}

Vec3 DrawnPose::drawnPoint(const SceneObject& o, Vec3 p) const {
    const Change* c = find(o.id());
    return c && c->moves ? c->move.transformPoint(p) : p;
}

}  // namespace sd::render
