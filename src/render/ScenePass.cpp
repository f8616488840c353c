/*
 * Draws a gathered SceneFrame with GL. Building the programs and meshes has to succeed before the
 * first draw. Each draw then uploads the instances once, gives every program the same view and
 * lighting values, and issues the opaque batches, the blob shadows and the translucent batches in
 * that order. The later steps read the depth, and the shadows also the alpha, that earlier ones
 * left in the target.
 */
#include "render/ScenePass.h"

#include "render/Gl.h"
#include "render/GlUtil.h"
#include "render/SceneShaders.h"

namespace sd::render {

// The context that owns the programs must be current here.
ScenePass::~ScenePass() {
    for (Program* p : {&lit_, &flat_, &blob_})
        if (p->id) glDeleteProgram(p->id);
}

// A uniform the linked program does not use gets location -1, which glUniform calls ignore, so one
// set of names serves all three programs.
bool ScenePass::build(Program& p, const char* vertex, const char* fragment, ProgramStore* programs) {
    p.id = buildProgram(vertex, fragment, nullptr, programs);
    if (!p.id) return false;
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.viewProj = loc("uViewProj");
    p.sky = loc("uSky");
    p.ground = loc("uGround");
    p.sun = loc("uSun");
    p.toSun = loc("uToSun");
    p.eye = loc("uEye");
    p.fog = loc("uFog");
    p.fogDensity = loc("uFogDensity");
    p.viewport = loc("uViewport");
    p.vignette = loc("uVignette");
    p.gather = loc("uGather");
    return true;
}

bool ScenePass::init(ProgramStore* programs) {
    if (!build(lit_, kLitVertexShader, kLitFragmentShader, programs) ||
        !build(flat_, kFlatVertexShader, kFlatFragmentShader, programs) ||
        !build(blob_, kBlobVertexShader, kBlobFragmentShader, programs))
        return false;
    meshes_.init();
    return true;
}

void ScenePass::drawRanges(const std::vector<SceneBatchRange>& ranges) {
    // Zero matches no built program, so the first range binds its own. Starting afresh on each
    // call matters because the blob step binds another program in between.
    unsigned current = 0;
    for (const SceneBatchRange& r : ranges) {
        unsigned program = r.shader == SceneShader::Flat ? flat_.id : lit_.id;
        if (program != current) glUseProgram(current = program);
        stats_.triangles += meshes_.draw(r.mesh, r.first, r.count);
        ++stats_.drawCalls;
    }
}

void ScenePass::draw(const SceneFrame& frame, const Lighting& light, int vx, int vy, int vw, int vh) {
    // Reset before the early return, so a frame without a camera reports zeros.
    stats_ = {};
    if (!frame.hasCamera || !lit_.id) return;
    stats_.instances = static_cast<int>(frame.instances.size());
    stats_.shadows = frame.blobCount;
    meshes_.uploadInstances(frame.instances.data(), stats_.instances);

    // Negated to point towards the sun; z flips twice and keeps its sign: (0, -0.6, 0.8) is sent
    // as (0, 0.6, 0.8).
    const Vec3 sd = normalize(light.sunDirection);
    const Vec3 eye = frame.eye;
    for (const Program* p : {&lit_, &flat_, &blob_}) {
        glUseProgram(p->id);
        glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, frame.viewProj.m);
        glUniform3f(p->sky, light.sky.r, light.sky.g, light.sky.b);
        glUniform3f(p->ground, light.ground.r, light.ground.g, light.ground.b);
        glUniform3f(p->sun, light.sun.r, light.sun.g, light.sun.b);
        glUniform3f(p->toSun, -sd.x, -sd.y, sd.z);  // GL space: z flips
        glUniform3f(p->eye, eye.x, eye.y, -eye.z);
        glUniform3f(p->fog, light.fog.r, light.fog.g, light.fog.b);
        glUniform1f(p->fogDensity, light.fogDensity);
        glUniform4f(p->viewport, static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw),
                    static_cast<float>(vh));
        glUniform1f(p->vignette, light.vignette);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // The alpha channel keeps its 1 to gather the shadows in.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    drawRanges(frame.opaque);

    // Blob shadows lie on the floor, under what stands on it.
    if (frame.blobCount > 0) {
        glUseProgram(blob_.id);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glEnable(GL_BLEND);
        // GL_MIN ignores the blend factors and keeps the lowest alpha, so overlapping blobs do not
        // add up: 0.7 and 0.6 leave 0.6.
        glBlendEquation(GL_MIN);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the blobs towards the viewer in depth, so they win over the floor just beneath
        // them.
        glPolygonOffset(-2.0f, -4.0f);
        glUniform1f(blob_.gather, 1.0f);
        stats_.triangles += meshes_.draw(SceneMesh::Blob, frame.blobFirst, frame.blobCount);
        glBlendEquation(GL_FUNC_ADD);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Multiplies the colour by the gathered alpha, then replaces that alpha with the shader's
        // output, so a second blob on the pixel does not apply the gathered value again.
        glBlendFuncSeparate(GL_ZERO, GL_DST_ALPHA, GL_ONE, GL_ZERO);
        glUniform1f(blob_.gather, 0.0f);
        stats_.triangles += meshes_.draw(SceneMesh::Blob, frame.blobFirst, frame.blobCount);
        stats_.drawCalls += 2;
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Needed without blobs too, as the opaque step masks alpha off.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!frame.blended.empty()) {
        glEnable(GL_BLEND);
        // A target alpha of 1 stays 1: a source of 0.25 gives 0.25 + 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawRanges(frame.blended);
    }
    glDisable(GL_BLEND);
    // Depth clears obey this mask, so leaving it off would keep this frame's depth into the next.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    meshes_.unbind();
}

}  // namespace sd::render
