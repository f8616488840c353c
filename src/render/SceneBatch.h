// What the 3D pass draws this frame, gathered on the CPU: every shown shape turned into an
// instance (its model matrix and colours) and sorted into batches, one instanced draw each.
// A batch is one mesh under one shader, so a frame costs a handful of draws however many
// fans sit in the stands. Built without GL, so the choices can be tested:
//   - shapes outside the view are left out (bounding spheres against the view frustum);
//   - round shapes far enough away take a coarser mesh, chosen so the silhouette moves by
//     less than a third of a pixel (the nearest keep the finest, as they always had);
//   - flat-faced shapes (boxes, planes, discs: the floor, walls, mats, stands, the table)
//     take the flat shader, which lights each face once per vertex instead of per pixel;
//   - opaque batches are near to far inside and the large flat ones come last, so the
//     depth test rejects what the fighters hide before it is shaded;
//   - translucent shapes are drawn far to near, neighbours of one mesh sharing a draw;
//   - blob shadows, one per group of casters, are instances of the blob mesh.
// Bursts are not meshes: they are handed back, projected, for the 2D pass to draw.
// A drawn pose (DrawnPose.h), when given, moves and flashes parts as the picture asks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Visual.h"
#include "engine/Widget.h"
#include "render/Mat4.h"

namespace sd {
class World;
}  // namespace sd

namespace sd::render {

// Every mesh the pass can draw, with its levels of detail (finest first).
enum class SceneMesh : std::uint8_t {
    Box,
    Plane,
    Disc,
    Blob,
    Sphere,
    SphereMid,
    SphereLow,
    Capsule,
    CapsuleMid,
    CapsuleLow,
    Cylinder,
    CylinderMid,
    CylinderLow,
    Cone,
    ConeMid,
    ConeLow,
    Count
};

enum class SceneShader : std::uint8_t { Lit, Flat };

// The mesh of a shape whose round cross-section is `radiusPixels` on screen; nullopt-like
// SceneMesh::Count for kinds that are not meshes (bursts).
SceneMesh meshFor(ShapeKind kind, float radiusPixels);
SceneShader shaderFor(ShapeKind kind);

// One instance, as the vertex shader reads it: rows of the affine model matrix (GL space),
// the colour, the accent colour, and (emissive, capsule stretch, 0, 0).
struct SceneInstance {
    float row[3][4];
    float color[4];
    float accent[4];
    float params[4];
};

struct SceneBatchRange {
    SceneShader shader;
    SceneMesh mesh;
    int first;  // into SceneFrame::instances
    int count;
};

struct ProjectedBurst {
    Vec2 centre;    // reference units
    float radius;   // reference units
    float depth;    // distance from the camera, for back-to-front order
    Color fill;
    Color outline;
    std::string label;
    std::uint64_t seed;
};

struct SceneFrame {
    bool hasCamera = false;
    Mat4 viewProj;     // world (z flipped) to clip space
    Rect screen;       // reference units the clip space spans
    Vec3 eye;  // world space
    std::vector<SceneInstance> instances;
    std::vector<SceneBatchRange> opaque;   // in draw order
    std::vector<SceneBatchRange> blended;  // far to near
    int blobFirst = 0, blobCount = 0;      // blob shadows (colour alpha: strength)
    std::vector<ProjectedBurst> bursts;    // far to near
    int shapes = 0;                        // shown shapes considered
    int culled = 0;                        // of those, outside the view

    void clear();
};

// What a target shows of the camera's view: the camera frames the 1080 x 1920 frame as its
// field of view says, and the target shows the whole screen around it (engine/ScreenFit.h),
// at this many target pixels a reference unit. The wider axis sees more; nothing is cropped.
struct SceneView {
    Rect screen{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    float pixelsPerUnit = 0.5f;
};

// The projection of a camera with this vertical field of view (of the frame) onto the view.
Mat4 screenProjection(float fieldOfViewDegrees, float nearPlane, float farPlane, const Rect& screen);

class DrawnPose;

// Gathers the world's shown shapes as seen by its active camera.
void buildSceneFrame(World& world, const SceneView& view, SceneFrame& frame, const DrawnPose* drawn = nullptr);

// Where a world point falls on the screen (reference units), and its distance in front of
// the camera; nothing behind the camera.
struct OnScreen {
    Vec2 at;
    float depth = 0.0f;
    bool visible = false;
};
OnScreen project(const SceneFrame& frame, Vec3 world);

}  // namespace sd::render
