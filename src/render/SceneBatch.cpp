#include "render/SceneBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/World.h"
#include "render/DrawnPose.h"

namespace sd::render {

namespace {

// ---- levels of detail

// A round mesh of n slices misses the true outline by r (1 - cos(pi / n)): the middle
// level (12 slices) stays within a third of a pixel up to this radius, the low one (8).
constexpr float kMidDetailRadiusPixels = 9.5f;
constexpr float kLowDetailRadiusPixels = 4.25f;

// ---- shadows

// Objects wider than this (walls, floors, mats) cast no blob.
constexpr float kLargestShadowCaster = 1.5f;
// Blobs float this far above the floor so thin mats and rugs do not hide them.
constexpr float kShadowLift = 0.025f;
// One blob per group: the highest ancestor of a caster whose shadow-casting parts still fit
// in this extent (a whole fighter, a table), so parts merge into one soft shadow.
constexpr float kGroupExtent = 1.2f;

// A solid box: a blob lying wholly inside one is never seen (the stands hide the shadows
// of the fans standing on them), unless the eye is in there too.
struct SolidBox {
    Vec3 centre;
    Quat rotation;
    Vec3 half;
    bool holds(Vec3 p) const {
        Vec3 l = rotation.conjugate() * (p - centre);
        return std::fabs(l.x) <= half.x && std::fabs(l.y) <= half.y && std::fabs(l.z) <= half.z;
    }
};

bool hidden(Vec3 at, float sizeX, float sizeZ, const std::vector<SolidBox>& boxes, Vec3 eye) {
    for (const SolidBox& b : boxes) {
        if (b.holds(eye)) continue;
        bool all = true;
        for (float dx : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f}) all = all && b.holds(at + Vec3{dx * sizeX, 0.0f, dz * sizeZ});
        if (all) return true;
    }
    return false;
}

struct ShadowCaster {
    const SceneObject* object;
    float minX, maxX, minZ, maxZ, bottom;
};
struct Blob {
    Vec3 at;
    float sizeX, sizeZ, strength;
};

std::vector<Blob> gatherBlobs(const std::vector<ShadowCaster>& casters, float floorY) {
    std::map<const SceneObject*, ShadowCaster> groups;
    for (const ShadowCaster& c : casters)
        for (const SceneObject* n = c.object; n; n = n->parent()) {
            auto [it, fresh] = groups.try_emplace(n, c);
            if (!fresh) {
                ShadowCaster& g = it->second;
                g.minX = std::min(g.minX, c.minX);
                g.maxX = std::max(g.maxX, c.maxX);
                g.minZ = std::min(g.minZ, c.minZ);
                g.maxZ = std::max(g.maxZ, c.maxZ);
                g.bottom = std::min(g.bottom, c.bottom);
            }
        }
    auto fits = [](const ShadowCaster& g) { return std::max(g.maxX - g.minX, g.maxZ - g.minZ) <= kGroupExtent; };
    std::vector<const SceneObject*> chosen;
    for (const ShadowCaster& c : casters) {
        const SceneObject* best = c.object;
        for (const SceneObject* n = c.object; n; n = n->parent())
            if (fits(groups[n])) best = n;
        if (std::find(chosen.begin(), chosen.end(), best) == chosen.end()) chosen.push_back(best);
    }
    std::vector<Blob> blobs;
    for (const SceneObject* n : chosen) {
        const ShadowCaster& g = groups[n];
        float height = std::max(0.0f, g.bottom - floorY);
        float strength = 0.5f * clamp01(1.0f - height / 1.5f);
        if (strength < 0.02f) continue;
        float grow = 1.25f + height * 0.4f;
        blobs.push_back({{(g.minX + g.maxX) * 0.5f, floorY, (g.minZ + g.maxZ) * 0.5f},
                         (g.maxX - g.minX) * grow + 0.02f, (g.maxZ - g.minZ) * grow + 0.02f, strength});
    }
    return blobs;
}

// ---- view frustum

// The six planes of the view volume in world space (inside: dot(n, p) + d >= 0), taken from
// the rows of the view-projection matrix, which maps GL space (z flipped).
struct Frustum {
    std::array<float, 4> planes[6];

    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int sign = -1; sign <= 1; sign += 2) {
                std::array<float, 4>& p = planes[i * 2 + (sign > 0 ? 1 : 0)];
                for (int c = 0; c < 4; ++c) p[static_cast<std::size_t>(c)] = vp.at(3, c) + sign * vp.at(i, c);
                p[2] = -p[2];  // world z is GL -z
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (len > 1e-12f)
                    for (float& v : p) v /= len;
            }
    }
    bool sees(Vec3 c, float radius) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
        return true;
    }
};

Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

void fill(float out[4], Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

SceneInstance instanceOf(const Mat4& model, Color color, Color accent, float emissive, float stretch) {
    SceneInstance in{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) in.row[r][c] = model.at(r, c);
    fill(in.color, color);
    fill(in.accent, accent);
    in.params[0] = emissive;
    in.params[1] = stretch;
    return in;
}

struct Pending {
    float depth;
    SceneShader shader;
    SceneMesh mesh;
    SceneInstance instance;
};

constexpr std::size_t kMeshCount = static_cast<std::size_t>(SceneMesh::Count);

}  // namespace

SceneMesh meshFor(ShapeKind kind, float radiusPixels) {
    int level = radiusPixels <= kLowDetailRadiusPixels ? 2 : radiusPixels <= kMidDetailRadiusPixels ? 1 : 0;
    auto detailed = [&](SceneMesh finest) { return static_cast<SceneMesh>(static_cast<int>(finest) + level); };
    switch (kind) {
        case ShapeKind::Box: return SceneMesh::Box;
        case ShapeKind::Plane: return SceneMesh::Plane;
        case ShapeKind::Disc: return SceneMesh::Disc;
        case ShapeKind::Sphere: return detailed(SceneMesh::Sphere);
        case ShapeKind::Capsule: return detailed(SceneMesh::Capsule);
        case ShapeKind::Cylinder: return detailed(SceneMesh::Cylinder);
        case ShapeKind::Cone: return detailed(SceneMesh::Cone);
        case ShapeKind::Burst: break;
    }
    return SceneMesh::Count;
}

SceneShader shaderFor(ShapeKind kind) {
    // Faces that are flat (and a disc's rim, too thin to tell) light the same per vertex.
    return kind == ShapeKind::Box || kind == ShapeKind::Plane || kind == ShapeKind::Disc ? SceneShader::Flat
                                                                                         : SceneShader::Lit;
}

void SceneFrame::clear() {
    hasCamera = false;
    instances.clear();
    opaque.clear();
    blended.clear();
    blobFirst = blobCount = 0;
    bursts.clear();
    shapes = culled = 0;
}

Mat4 screenProjection(float fov, float nearPlane, float farPlane, const Rect& screen) {
    const Mat4 frameProj = Mat4::perspective(fov, kReferenceWidth / kReferenceHeight, nearPlane, farPlane);
    if (screen.w <= 0.0f || screen.h <= 0.0f) return frameProj;
    // The screen's edges in the frame's normalised device coordinates (y up), mapped to -1..1.
    const float l = 2.0f * screen.x / kReferenceWidth - 1.0f;
    const float r = 2.0f * (screen.x + screen.w) / kReferenceWidth - 1.0f;
    const float t = 1.0f - 2.0f * screen.y / kReferenceHeight;
    const float b = 1.0f - 2.0f * (screen.y + screen.h) / kReferenceHeight;
    Mat4 window;
    window.at(0, 0) = 2.0f / (r - l);
    window.at(0, 3) = -(r + l) / (r - l);
    window.at(1, 1) = 2.0f / (t - b);
    window.at(1, 3) = -(t + b) / (t - b);
    return window * frameProj;
}

OnScreen project(const SceneFrame& frame, Vec3 p) {
    if (!frame.hasCamera) return {};
    const Mat4& m = frame.viewProj;
    const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y - m.at(0, 2) * p.z + m.at(0, 3);
    const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y - m.at(1, 2) * p.z + m.at(1, 3);
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y - m.at(3, 2) * p.z + m.at(3, 3);
    if (w <= 1e-5f) return {};
    const Rect& s = frame.screen;
    return {{s.x + (x / w * 0.5f + 0.5f) * s.w, s.y + (0.5f - y / w * 0.5f) * s.h}, w, true};
}

void buildSceneFrame(World& world, const SceneView& view, SceneFrame& frame, const DrawnPose* drawn) {
    frame.clear();
    SceneObject* camObj = world.activeCamera();
    if (!camObj) return;
    const Camera& cam = *camObj->camera();
    Vec3 eye = camObj->position();
    Quat camRot = camObj->rotation();
    // Reduced motion: the camera shown where its sway is heading, not on the way there.
    if (const auto& pose = world.presentation().cameraPose; pose && pose->camera == camObj->id()) {
        eye = pose->position;
        camRot = pose->rotation;
    }
    const Rect& screen = view.screen;
    Mat4 proj = screenProjection(cam.fieldOfView, cam.nearPlane, cam.farPlane, screen);
    if (drawn && (drawn->shake.x != 0.0f || drawn->shake.y != 0.0f) && screen.w > 0.0f && screen.h > 0.0f) {
        Mat4 slide;
        slide.at(0, 3) = 2.0f * drawn->shake.x / screen.w;
        slide.at(1, 3) = -2.0f * drawn->shake.y / screen.h;
        proj = slide * proj;
    }
    frame.viewProj = proj * viewMatrix(eye, camRot);
    frame.screen = screen;
    frame.eye = eye;
    frame.hasCamera = true;
    const Frustum frustum(frame.viewProj);
    const Vec3 camForward = camRot * Vec3::forward();
    const Vec3 camUp = camRot * Vec3::up();
    // Pixels per unit of size at unit distance.
    const float focalPixels =
        0.5f * kReferenceHeight * view.pixelsPerUnit / std::tan(cam.fieldOfView * 3.14159265f / 360.0f);

    std::vector<Pending> opaque[2][kMeshCount];
    std::vector<Pending> blended;
    std::vector<ShadowCaster> casters;
    std::vector<SolidBox> solids;
    for (SceneObject* o : world.objects()) {
        const Shape* shape = o->shape();
        if (!shape || !o->activeInHierarchy()) continue;
        const DrawnPose::Change* change = drawn ? drawn->find(o->id()) : nullptr;
        const bool moved = change && change->moves;
        Vec3 pos = moved ? change->move.transformPoint(o->position()) : o->position();
        Vec3 size = mul(o->lossyScale(), shape->size);
        float depth = dot(pos - eye, camForward);
        if (shape->kind == ShapeKind::Burst) {
            if (depth <= cam.nearPlane) continue;
            const Mat4& vp = frame.viewProj;
            Vec3 clip = vp.transformPoint({pos.x, pos.y, -pos.z});
            Vec3 edgeW = pos + camUp * (std::fabs(size.x) * 0.5f);
            Vec3 clipEdge = vp.transformPoint({edgeW.x, edgeW.y, -edgeW.z});
            Vec2 c{screen.x + (clip.x * 0.5f + 0.5f) * screen.w, screen.y + (0.5f - clip.y * 0.5f) * screen.h};
            float r = std::fabs(clipEdge.y - clip.y) * 0.5f * screen.h;
            frame.bursts.push_back({c, r, depth, shape->color, shape->accent, shape->label, o->id()});
            continue;
        }
        if (shape->color.a <= 0.0f) continue;
        ++frame.shapes;

        // A shadow may fall into view from a caster outside it: casters are gathered first.
        float footprint = std::max(std::fabs(size.x), std::fabs(size.z));
        if (shape->castsShadow && shape->kind != ShapeKind::Plane && footprint <= kLargestShadowCaster &&
            pos.y > world.floorHeight - 0.01f &&
            // Flat things on the floor (mats, a pedestal) would only shade themselves.
            pos.y + std::fabs(size.y) * 0.5f > world.floorHeight + 2.0f * kShadowLift) {
            float hx = std::fabs(size.x) * 0.5f, hz = std::fabs(size.z) * 0.5f;
            casters.push_back({o, pos.x - hx, pos.x + hx, pos.z - hz, pos.z + hz, pos.y - std::fabs(size.y) * 0.5f});
        }

        if (shape->kind == ShapeKind::Box && shape->color.a >= 0.999f)
            solids.push_back({pos, o->rotation(), {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f}});

        // Every mesh lies in the unit box, so half the scaled box's diagonal bounds it (a
        // drawn squash or bulge grows it a little).
        float bound = (moved ? 0.6f : 0.5f) * length(size);
        if (!frustum.sees(pos, bound)) {
            ++frame.culled;
            continue;
        }
        float round = 0.5f * (shape->kind == ShapeKind::Sphere ? std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)})
                                                                : footprint);
        float radiusPixels = round * focalPixels / std::max(depth, cam.nearPlane);
        SceneMesh mesh = meshFor(shape->kind, radiusPixels);
        if (mesh == SceneMesh::Count) continue;
        Vec3 meshScale = size;
        float stretch = 0.0f;
        if (shape->kind == ShapeKind::Capsule) {
            // The unit capsule is a sphere split at its equator; its caps move apart.
            float ratio = std::max(1.0f, std::fabs(size.y) / std::max(1e-4f, std::fabs(size.x)));
            meshScale = {size.x, size.y / ratio, size.z};
            stretch = 0.5f * (ratio - 1.0f);
        }
        SceneShader shader = shaderFor(shape->kind);
        Mat4 model = worldMatrix(o->position(), o->rotation(), meshScale);
        if (moved) model = glOfWorld(change->move) * model;
        Color color = shape->color, accent = shape->accent;
        float emissive = shape->emissive;
        if (change && change->flash > 0.0f) {
            const Color white{1.0f, 1.0f, 1.0f, 1.0f};
            const float f = clamp01(change->flash);
            color = {lerp(color.r, white.r, f), lerp(color.g, white.g, f), lerp(color.b, white.b, f), color.a};
            accent = {lerp(accent.r, white.r, f), lerp(accent.g, white.g, f), lerp(accent.b, white.b, f), accent.a};
            emissive = std::max(emissive, 0.8f * f);
        }
        Pending p{depth, shader, mesh, instanceOf(model, color, accent, emissive, stretch)};
        if (shape->color.a < 0.999f) blended.push_back(p);
        else opaque[static_cast<int>(shader)][static_cast<std::size_t>(mesh)].push_back(p);
    }

    auto nearFirst = [](const Pending& a, const Pending& b) { return a.depth < b.depth; };
    auto append = [&](std::vector<Pending>& list, std::vector<SceneBatchRange>& ranges) {
        if (list.empty()) return;
        ranges.push_back({list.front().shader, list.front().mesh, static_cast<int>(frame.instances.size()),
                          static_cast<int>(list.size())});
        for (const Pending& p : list) frame.instances.push_back(p.instance);
    };
    // Shaded shapes first, the batch with the nearest shape first; of the flat ones the
    // largest kinds, walls and floor, last.
    std::vector<std::vector<Pending>*> lit;
    for (auto& list : opaque[static_cast<int>(SceneShader::Lit)]) {
        std::sort(list.begin(), list.end(), nearFirst);
        if (!list.empty()) lit.push_back(&list);
    }
    std::stable_sort(lit.begin(), lit.end(), [](const auto* a, const auto* b) { return a->front().depth < b->front().depth; });
    for (auto* list : lit) append(*list, frame.opaque);
    for (SceneMesh m : {SceneMesh::Disc, SceneMesh::Box, SceneMesh::Plane}) {
        auto& list = opaque[static_cast<int>(SceneShader::Flat)][static_cast<std::size_t>(m)];
        std::sort(list.begin(), list.end(), nearFirst);
        append(list, frame.opaque);
    }

    frame.blobFirst = static_cast<int>(frame.instances.size());
    for (const Blob& b : gatherBlobs(casters, world.floorHeight)) {
        Vec3 at = b.at + Vec3{0.0f, kShadowLift, 0.0f};
        if (!frustum.sees(at, 0.5f * std::sqrt(b.sizeX * b.sizeX + b.sizeZ * b.sizeZ)) ||
            hidden(at, b.sizeX, b.sizeZ, solids, eye))
            continue;
        frame.instances.push_back(
            instanceOf(worldMatrix(at, Quat::identity(), {b.sizeX, 1.0f, b.sizeZ}), {0, 0, 0, b.strength}, {}, 0.0f, 0.0f));
    }
    frame.blobCount = static_cast<int>(frame.instances.size()) - frame.blobFirst;

    // Far to near; neighbours of one mesh and shader share a draw.
    std::stable_sort(blended.begin(), blended.end(), [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    for (const Pending& p : blended) {
        SceneBatchRange* last = frame.blended.empty() ? nullptr : &frame.blended.back();
        if (!last || last->shader != p.shader || last->mesh != p.mesh)
            frame.blended.push_back({p.shader, p.mesh, static_cast<int>(frame.instances.size()), 0});
        ++frame.blended.back().count;
        frame.instances.push_back(p.instance);
    }
    std::sort(frame.bursts.begin(), frame.bursts.end(),
              [](const ProjectedBurst& a, const ProjectedBurst& b) { return a.depth > b.depth; });
}

}  // namespace sd::render
