// Where the picture draws parts of the scene other than where the world holds them: a
// struck head recoiling, a striking arm kept out of the head it hit, a cheering arm swung
// clear of the beaten opponent, a fighter flashing white, the view shaking. The world's
// pose is never touched (the rules, the trigger volumes and a headless run see none of it);
// the 3D pass applies these as it turns objects into instances (SceneBatch.h).
//
// A change is an affine map in world space applied to a whole subtree, plus a flash toward
// white. Changes stack: each applies on top of those made before it in the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "render/Mat4.h"

namespace sd {
class World;
class SceneObject;
}  // namespace sd

namespace sd::render {

// Affine maps of world space (points p -> m.transformPoint(p)).
Mat4 worldTranslation(Vec3 t);
// A turn about `pivot`.
Mat4 worldTurn(Vec3 pivot, Quat turn);
// Squeezed by `squash` along the unit `axis` about `pivot`, and grown by `bulge` across it.
Mat4 worldSquash(Vec3 pivot, Vec3 axis, float squash, float bulge);
// The GL-space matrix (z flipped, Mat4.h) of a world-space map.
Mat4 glOfWorld(const Mat4& m);
// The linear part of a world-space map applied to a direction.
Vec3 applyLinear(const Mat4& m, Vec3 v);

class DrawnPose {
public:
    struct Change {
        Mat4 move;         // world space
        bool moves = false;
        float flash = 0.0f;  // 0 none, 1 white
    };

    void clear();
    bool empty() const { return entries_.empty(); }
    // Changes the subtree under `root` (the world is walked now: a change lasts one frame).
    void change(const World& world, std::uint64_t root, const Mat4& move);
    void flash(const World& world, std::uint64_t root, float amount);
    // What changes this object, or nullptr.
    const Change* find(std::uint64_t id) const;
    // The world-space point as drawn, for a point of this object (or one it carries).
    Vec3 drawnPoint(const SceneObject& o, Vec3 worldPoint) const;

    // The view's offset this frame, in reference units (the scene slides under the UI).
    Vec2 shake{};

private:
    struct Entry {
        std::uint64_t id;
        Change change;
    };
    Entry& entry(std::uint64_t id);
    template <class Fn>
    void forSubtree(const World& world, std::uint64_t root, Fn fn);

    std::vector<Entry> entries_;  // sorted by id
};

}  // namespace sd::render
