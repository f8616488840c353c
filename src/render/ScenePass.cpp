#include "render/ScenePass.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "render/Gl.h"
#include "render/GlUtil.h"

namespace sd::render {

namespace {
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aAccent;
uniform mat4 uModel;
uniform mat4 uNormalModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out float vAccent;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalModel) * aNormal;
    vAccent = aAccent;
    gl_Position = uViewProj * w;
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
uniform vec4 uAccent;
uniform float uEmissive;
uniform int uMode;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uSun;
uniform vec3 uSunDir;
uniform vec3 uFog;
uniform float uFogDensity;
uniform vec3 uEye;
uniform vec4 uViewport;  // x, y, w, h in framebuffer pixels
uniform float uVignette;
in vec3 vWorld;
in vec3 vNormal;
in float vAccent;
out vec4 fragColor;
void main() {
    if (uMode == 1) {
        fragColor = vec4(0.02, 0.02, 0.05, uColor.a * vAccent * vAccent);
        return;
    }
    vec4 base = mix(uColor, uAccent, clamp(vAccent, 0.0, 1.0));
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uEye - vWorld);
    vec3 hemi = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float diffuse = max(dot(n, -uSunDir), 0.0);
    // Banded diffuse for a toy-like look, softened so edges stay smooth.
    diffuse = mix(diffuse, smoothstep(0.0, 0.5, diffuse), 0.5);
    // Powers by multiplication and a rational fog curve: software GL pays dearly for
    // pow and exp per fragment.
    float facing = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    float rim = facing * facing * facing * 0.25;
    vec3 h = normalize(-uSunDir + toEye);
    float s = max(dot(n, h), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;
    float spec = s * 0.18;
    vec3 lit = base.rgb * (hemi * 0.62 + uSun * diffuse * 0.72) + (uSky * rim + uSun * spec);
    vec3 color = mix(lit, base.rgb, uEmissive);
    float dist = length(uEye - vWorld);
    float k = uFogDensity * dist;
    float fog = 1.0 - 1.0 / (1.0 + k + 0.5 * k * k);
    color = mix(color, uFog, clamp(fog, 0.0, 1.0) * (1.0 - uEmissive * 0.5));
    // The vignette darkens toward the frame's corners (here, not as a pass of its own).
    vec2 q = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
    color *= 1.0 - uVignette * smoothstep(0.45, 1.45, length(q));
    fragColor = vec4(color, base.a);
}
)";

// Blob shadows are gathered in the target's alpha channel (the larger one wins where
// blobs overlap, so a fighter's parts do not stack into a black pool), then darken the
// colour in a second pass over the same blobs.

// Objects wider than this (walls, floors, mats) cast no blob.
constexpr float kLargestShadowCaster = 1.5f;
// Blobs float this far above the floor so thin mats and rugs do not hide them.
constexpr float kShadowLift = 0.025f;

struct ShadowCaster {
    const SceneObject* object;
    float minX, maxX, minZ, maxZ, bottom;
};
struct Blob {
    Vec3 at;
    float sizeX, sizeZ, strength;
};

// One blob per group: the highest ancestor of a caster whose shadow-casting parts still fit
// in kGroupExtent (a whole fighter, a table), so parts merge into one soft shadow.
constexpr float kGroupExtent = 1.2f;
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

Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 safeInverse(Vec3 s) {
    auto inv = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

ScenePass::~ScenePass() {
    auto release = [](GpuMesh& m) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    };
    for (auto& [k, m] : meshes_) release(m);
    for (auto& [k, m] : capsules_) release(m);
    release(blob_);
    if (program_) glDeleteProgram(program_);
}

bool ScenePass::init() {
    program_ = buildProgram(kVertexShader, kFragmentShader, nullptr);
    if (!program_) return false;
    auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
    uModel_ = loc("uModel");
    uNormal_ = loc("uNormalModel");
    uViewProj_ = loc("uViewProj");
    uColor_ = loc("uColor");
    uAccent_ = loc("uAccent");
    uEmissive_ = loc("uEmissive");
    uMode_ = loc("uMode");
    uSky_ = loc("uSky");
    uGround_ = loc("uGround");
    uSun_ = loc("uSun");
    uSunDir_ = loc("uSunDir");
    uFog_ = loc("uFog");
    uFogDensity_ = loc("uFogDensity");
    uEye_ = loc("uEye");
    uViewport_ = loc("uViewport");
    uVignette_ = loc("uVignette");
    meshes_[ShapeKind::Box] = upload(boxMesh());
    meshes_[ShapeKind::Sphere] = upload(sphereMesh());
    meshes_[ShapeKind::Cylinder] = upload(cylinderMesh());
    meshes_[ShapeKind::Cone] = upload(coneMesh());
    meshes_[ShapeKind::Disc] = upload(cylinderMesh(28, 1.0f));
    meshes_[ShapeKind::Plane] = upload(planeMesh());
    blob_ = upload(blobMesh());
    return true;
}

ScenePass::GpuMesh ScenePass::upload(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, accent)));
    glBindVertexArray(0);
    m.count = static_cast<int>(data.indices.size());
    return m;
}

const ScenePass::GpuMesh& ScenePass::capsule(float ratio) {
    int key = static_cast<int>(std::lround(std::clamp(ratio, 1.0f, 12.0f) * 10.0f));
    auto it = capsules_.find(key);
    if (it != capsules_.end()) return it->second;
    return capsules_[key] = upload(capsuleMesh(key / 10.0f));
}

void ScenePass::drawMesh(const GpuMesh& m, const Mat4& model, const Mat4& normalModel, Color color, Color accent,
                         float emissive, int mode) {
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
    glUniformMatrix4fv(uNormal_, 1, GL_FALSE, normalModel.m);
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glUniform4f(uAccent_, accent.r, accent.g, accent.b, accent.a);
    glUniform1f(uEmissive_, emissive);
    glUniform1i(uMode_, mode);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
}

void ScenePass::draw(World& world, float aspect, const Lighting& light, std::vector<ProjectedBurst>& bursts) {
    stats_ = {};
    SceneObject* camObj = world.activeCamera();
    if (!camObj || !program_) return;
    const Camera& cam = *camObj->camera();
    Vec3 eyeWorld = camObj->position();
    Quat camRot = camObj->rotation();
    // Reduced motion: the camera shown where its sway is heading, not on the way there.
    if (const auto& pose = world.presentation().cameraPose; pose && pose->camera == camObj->id()) {
        eyeWorld = pose->position;
        camRot = pose->rotation;
    }
    Mat4 proj = Mat4::perspective(cam.fieldOfView, aspect, cam.nearPlane, cam.farPlane);
    Mat4 viewProj = proj * viewMatrix(eyeWorld, camRot);

    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform3f(uSky_, light.sky.r, light.sky.g, light.sky.b);
    glUniform3f(uGround_, light.ground.r, light.ground.g, light.ground.b);
    glUniform3f(uSun_, light.sun.r, light.sun.g, light.sun.b);
    Vec3 sd = normalize(light.sunDirection);
    glUniform3f(uSunDir_, sd.x, sd.y, -sd.z);
    glUniform3f(uFog_, light.fog.r, light.fog.g, light.fog.b);
    glUniform1f(uFogDensity_, light.fogDensity);
    glUniform3f(uEye_, eyeWorld.x, eyeWorld.y, -eyeWorld.z);
    GLint vp[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, vp);
    glUniform4f(uViewport_, static_cast<float>(vp[0]), static_cast<float>(vp[1]), static_cast<float>(vp[2]),
                static_cast<float>(vp[3]));
    glUniform1f(uVignette_, light.vignette);

    struct Item {
        const GpuMesh* mesh;
        Mat4 model, normal;
        const Shape* shape;
        float depth;
    };
    std::vector<Item> opaque, blended;
    std::vector<ShadowCaster> casters;
    Vec3 camForward = camRot * Vec3::forward();
    Vec3 camUp = camRot * Vec3::up();

    for (SceneObject* o : world.objects()) {
        const Shape* shape = o->shape();
        if (!shape || !o->activeInHierarchy()) continue;
        Vec3 pos = o->position();
        Vec3 size = mul(o->lossyScale(), shape->size);
        float depth = dot(pos - eyeWorld, camForward);
        if (shape->kind == ShapeKind::Burst) {
            if (depth <= cam.nearPlane) continue;
            Vec3 clip = viewProj.transformPoint({pos.x, pos.y, -pos.z});
            Vec3 edgeW = pos + camUp * (std::fabs(size.x) * 0.5f);
            Vec3 clipEdge = viewProj.transformPoint({edgeW.x, edgeW.y, -edgeW.z});
            Vec2 c{(clip.x * 0.5f + 0.5f) * kReferenceWidth, (0.5f - clip.y * 0.5f) * kReferenceHeight};
            float r = std::fabs(clipEdge.y - clip.y) * 0.5f * kReferenceHeight;
            bursts.push_back({c, r, depth, shape->color, shape->accent, shape->label, o->id()});
            continue;
        }
        if (shape->color.a <= 0.0f) continue;
        Quat rot = o->rotation();
        const GpuMesh* mesh = nullptr;
        Vec3 meshScale = size;
        if (shape->kind == ShapeKind::Capsule) {
            float ratio = std::max(1.0f, std::fabs(size.y) / std::max(1e-4f, std::fabs(size.x)));
            ratio = std::lround(std::min(ratio, 12.0f) * 10.0f) / 10.0f;
            mesh = &capsule(ratio);
            meshScale = {size.x, size.y / ratio, size.z};
        } else {
            auto it = meshes_.find(shape->kind);
            if (it == meshes_.end()) continue;
            mesh = &it->second;
        }
        Item item{mesh, worldMatrix(pos, rot, meshScale), worldMatrix({}, rot, safeInverse(meshScale)), shape, depth};
        (shape->color.a < 0.999f ? blended : opaque).push_back(item);
        float footprint = std::max(std::fabs(size.x), std::fabs(size.z));
        if (shape->castsShadow && shape->kind != ShapeKind::Plane && footprint <= kLargestShadowCaster &&
            pos.y > world.floorHeight - 0.01f &&
            // Flat things on the floor (mats, a pedestal) would only shade themselves.
            pos.y + std::fabs(size.y) * 0.5f > world.floorHeight + 2.0f * kShadowLift) {
            float hx = std::fabs(size.x) * 0.5f, hz = std::fabs(size.z) * 0.5f;
            casters.push_back({o, pos.x - hx, pos.x + hx, pos.z - hz, pos.z + hz, pos.y - std::fabs(size.y) * 0.5f});
        }
    }
    std::vector<Blob> blobs = gatherBlobs(casters, world.floorHeight);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Near to far so early depth rejects what the table and fighters hide.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // The alpha channel stays 0 (the caller clears it so) to gather the shadows in.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    for (const Item& it : opaque)
        drawMesh(*it.mesh, it.model, it.normal, it.shape->color, it.shape->accent, it.shape->emissive, 0);

    // Blob shadows lie on the floor, under what stands on it.
    if (!blobs.empty()) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glEnable(GL_BLEND);
        glBlendEquation(GL_MAX);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2.0f, -4.0f);
        for (const Blob& b : blobs) {
            Mat4 m = worldMatrix(b.at + Vec3{0, kShadowLift, 0}, Quat::identity(), {b.sizeX, 1.0f, b.sizeZ});
            drawMesh(blob_, m, Mat4{}, {0, 0, 0, b.strength}, {0, 0, 0, 0}, 0.0f, 1);
            ++stats_.shadows;
        }
        glBlendEquation(GL_FUNC_ADD);
        // colour *= 1 - gathered alpha, over the same blobs; the alpha is spent as it is
        // applied, so where blobs overlap the darkening happens once.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_ZERO);
        for (const Blob& b : blobs) {
            Mat4 m = worldMatrix(b.at + Vec3{0, kShadowLift, 0}, Quat::identity(), {b.sizeX, 1.0f, b.sizeZ});
            drawMesh(blob_, m, Mat4{}, {0, 0, 0, b.strength}, {0, 0, 0, 0}, 0.0f, 1);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& it : blended)
        drawMesh(*it.mesh, it.model, it.normal, it.shape->color, it.shape->accent, it.shape->emissive, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    std::sort(bursts.begin(), bursts.end(), [](const ProjectedBurst& a, const ProjectedBurst& b) { return a.depth > b.depth; });
}

}  // namespace sd::render
