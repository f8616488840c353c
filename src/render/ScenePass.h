// The 3D pass: draws a SceneFrame (SceneBatch.h) lit by the frame's Lighting, each batch
// one instanced draw, with blob shadows on the floor and a little fog.
//
// Blob shadows are gathered in the target's alpha channel, which the caller clears to 1:
// the darkest blob wins where blobs overlap (a fighter's parts do not stack into a black
// pool), then a second pass over the same blobs multiplies the colour by it and puts the
// alpha back to 1, so the finished frame is opaque without another clear.
#pragma once

#include "engine/Visual.h"
#include "render/MeshBank.h"
#include "render/SceneBatch.h"

namespace sd::render {

class ProgramStore;

struct ScenePassStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
    int shadows = 0;
};

class ScenePass {
public:
    ScenePass() = default;
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    ~ScenePass();

    bool init(ProgramStore* programs = nullptr);
    // Draws into the bound framebuffer, whose viewport (target pixels) is given.
    void draw(const SceneFrame& frame, const Lighting& lighting, int viewportX, int viewportY, int viewportW,
              int viewportH);
    const ScenePassStats& stats() const { return stats_; }

private:
    struct Program {
        unsigned id = 0;
        int viewProj = -1, sky = -1, ground = -1, sun = -1, toSun = -1, eye = -1;
        int fog = -1, fogDensity = -1, viewport = -1, vignette = -1, gather = -1;
    };
    bool build(Program& p, const char* vertex, const char* fragment, ProgramStore* programs);
    void drawRanges(const std::vector<SceneBatchRange>& ranges);

    Program lit_, flat_, blob_;
    MeshBank meshes_;
    ScenePassStats stats_;
};

}  // namespace sd::render
