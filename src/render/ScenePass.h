// The 3D pass: every shown object with a shape, lit by the first shown Lighting facet and
// seen through the world's active camera, with blob shadows on the floor and a little fog.
// Bursts are not meshes: the pass hands them back, projected, for the 2D pass to draw.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Visual.h"
#include "render/Mat4.h"
#include "render/Meshes.h"

namespace sd {
class World;
class SceneObject;
}  // namespace sd

namespace sd::render {

struct ProjectedBurst {
    Vec2 centre;    // reference units
    float radius;   // reference units
    float depth;    // distance from the camera, for back-to-front order
    Color fill;
    Color outline;
    std::string label;
    std::uint64_t seed;
};

struct ScenePassStats {
    int drawCalls = 0;
    int shadows = 0;
};

class ScenePass {
public:
    ScenePass() = default;
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    ~ScenePass();

    bool init();
    // Draws into the bound framebuffer's viewport; returns the frame's lighting (for the
    // clear colour and vignette of the caller) through `lighting`.
    void draw(World& world, float aspect, const Lighting& lighting, std::vector<ProjectedBurst>& bursts);
    const ScenePassStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    GpuMesh upload(const MeshData& data);
    const GpuMesh& capsule(float ratio);
    void drawMesh(const GpuMesh& m, const Mat4& model, const Mat4& normalModel, Color color, Color accent,
                  float emissive, int mode);

    unsigned program_ = 0;
    int uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uColor_ = -1, uAccent_ = -1, uEmissive_ = -1, uMode_ = -1;
    int uViewport_ = -1, uVignette_ = -1;
    int uSky_ = -1, uGround_ = -1, uSun_ = -1, uSunDir_ = -1, uFog_ = -1, uFogDensity_ = -1, uEye_ = -1;
    std::map<ShapeKind, GpuMesh> meshes_;
    std::map<int, GpuMesh> capsules_;
    GpuMesh blob_;
    ScenePassStats stats_;
};

}  // namespace sd::render
