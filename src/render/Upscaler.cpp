/*
 * Draws one texture across the current viewport through a small shader program. A successful init
 * with the GL context current has to come before draw. After draw, blending, depth test, culling
 * and scissoring stay off, and the program and texture stay bound, so later passes must set the
 * state they need.
 */
#include "render/Upscaler.h"

#include "render/Gl.h"
#include "render/GlUtil.h"

namespace sd::render {

namespace {
// A triangle over the whole viewport, from the vertex index alone.
const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// Alpha is written as 1, so whatever alpha the scene texture holds never reaches the target.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";
}  // namespace

Upscaler::~Upscaler() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool Upscaler::init(ProgramStore* programs) {
    program_ = buildProgram(kVertex, kFragment, nullptr, programs);
    if (!program_) return false;
    glUseProgram(program_);
    // Sampler uniforms keep their value in the program, so unit 0 is set once here and must match
    // the unit draw activates.
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    glGenVertexArrays(1, &vao_);
    return true;
}

void Upscaler::draw(unsigned texture) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    // No buffers are bound: indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), which
    // cover the viewport after clipping.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace sd::render
