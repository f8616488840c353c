/*
 * Builds a lit, gently waved grid once and redraws it each frame through an offscreen framebuffer
 * that is then copied to the window. init() must succeed before draw(), since it makes the
 * program, the mesh and the sample count that the later steps rely on. draw() asks ensureTarget()
 * for a framebuffer of the right size, sets the GL state it depends on, issues one indexed draw
 * and blits. The object owns its GL names, so the context must still be current when it is
 * destroyed.
 */
#include "render_baseline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/Gl.h"
#include "render/GlUtil.h"

namespace sd::bench {

namespace {
// Positions are already in clip space, so there is no matrix. The sheet's z stays within -0.2 to
// 0.2 and becomes 0.4 to 0.6, well inside the clip range.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
out vec3 vNormal;
void main() {
    vNormal = aNormal;
    gl_Position = vec4(aPos.xy, aPos.z * 0.5 + 0.5, 1.0);
}
)";
// The normal is normalized again because interpolation between vertices shortens it. Its y, moved
// from -1..1 to 0..1, blends the ground colour into the sky colour.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 hemi = mix(vec3(0.35, 0.28, 0.2), vec3(0.7, 0.78, 0.9), n.y * 0.5 + 0.5);
    float sun = max(dot(n, normalize(vec3(0.3, 0.8, 0.5))), 0.0);
    fragColor = vec4(vec3(0.8, 0.55, 0.35) * (hemi * 0.6 + vec3(1.0, 0.95, 0.85) * sun * 0.7), 1.0);
}
)";
}  // namespace

// A name of 0 means the object was never created, as when init() failed early or draw() never ran.
BaselineFrame::~BaselineFrame() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool BaselineFrame::init(int triangles, int msaaSamples) {
    program_ = render::buildProgram(kVertex, kFragment, nullptr);
    if (!program_) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than the driver offers would make the storage calls in
    // ensureTarget() fail.
    samples_ = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    // An n x n grid of quads, two triangles each, that just overfills the view.
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(triangles / 2.0))));
    // For 93000 triangles n is 216, which gives 93312 triangles and 217 x 217 = 47089 vertices,
    // within reach of 16-bit indices.
    std::vector<float> vertices;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            float x = u * 2.1f - 1.05f, y = v * 2.1f - 1.05f;
            // A gentle swell, so the light varies over the sheet.
            float z = 0.2f * std::sin(u * 6.0f) * std::cos(v * 5.0f);
            // Slopes of z by the chain rule: u grows by 1/2.1 per unit of x, hence the division.
            // The normal is (-dzdx, -dzdy, 1) scaled to length 1.
            float dzdx = 0.2f * 6.0f / 2.1f * std::cos(u * 6.0f) * std::cos(v * 5.0f);
            float dzdy = -0.2f * 5.0f / 2.1f * std::sin(u * 6.0f) * std::sin(v * 5.0f);
            float len = std::sqrt(dzdx * dzdx + dzdy * dzdy + 1.0f);
            vertices.insert(vertices.end(), {x, y, z, -dzdx / len, -dzdy / len, 1.0f / len});
        }
    std::vector<std::uint16_t> indices;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // A row holds n + 1 vertices, so d lies straight above a, and c one to the right of d.
            // With n = 2, the quad at i = 1, j = 0 has corners 1, 2, 5 and 4.
            auto a = static_cast<std::uint16_t>(j * (n + 1) + i);
            auto b = static_cast<std::uint16_t>(a + 1);
            auto c = static_cast<std::uint16_t>(a + n + 2);
            auto d = static_cast<std::uint16_t>(a + n + 1);
            // Both triangles run counterclockwise, GL's default front face; the other order would
            // be culled in draw().
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this index buffer binding, so draw() only has to bind vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(indices.size());
    return true;
}

// Recreates the target only when the size changes, so steady frames allocate nothing here. The
// sample count needs no check because init() fixes it.
void BaselineFrame::ensureTarget(int w, int h) {
    if (fbo_ && w == targetW_ && h == targetH_) return;
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    targetW_ = w;
    targetH_ = h;
}

void BaselineFrame::draw(int w, int h) {
    ensureTarget(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
    // Another renderer may have drawn in between. Scissor and write masks also limit glClear, so
    // they are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copying to the window also resolves the samples. GLES requires equal source and destination
    // rectangles for a multisampled source, so this blit can't scale.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace sd::bench
