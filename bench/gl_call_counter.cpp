/*
 * Keeps one set of counters behind six wrappers that carry the exact C names and signatures of GL
 * functions. Calls linked to those names arrive here, add to the counters and go on to the real
 * function with unchanged arguments. The counters are plain longs without a lock and grow until
 * resetGlCalls() zeroes them, so a caller resets, draws, then reads.
 */
#include "gl_call_counter.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "render/Gl.h"

namespace sd::bench {
GlCalls& glCalls() {
    static GlCalls calls;
    return calls;
}
}  // namespace sd::bench

namespace {
template <class F>
F next(const char* name) {
    // RTLD_NEXT searches the libraries after this module; a plain lookup could find the wrapper
    // itself, which would then call itself without end.
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "gl_call_counter: no %s in the GL library\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

// Six vertices make 2 triangles as a list but 4 as a strip or fan, where each vertex after the
// second adds one. Points and lines count as none.
long trianglesOf(GLenum mode, GLsizei count) {
    if (mode == GL_TRIANGLES) return count / 3;
    if (mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN) return count > 2 ? count - 2 : 0;
    return 0;
}
}  // namespace

using sd::bench::glCalls;

extern "C" {

GL_APICALL void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    // A function-local static, so the lookup runs once, on the first call.
    static auto real = next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++glCalls().draws;
    glCalls().triangles += trianglesOf(mode, count);
    real(mode, first, count);
}

GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto real = next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++glCalls().draws;
    glCalls().triangles += trianglesOf(mode, count);
    real(mode, count, type, indices);
}

GL_APICALL void GL_APIENTRY glDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    static auto real = next<void (*)(GLenum, GLint, GLsizei, GLsizei)>("glDrawArraysInstanced");
    ++glCalls().draws;
    // One draw, but its triangles count for every instance: 36 listed vertices with 10 instances
    // add 120.
    glCalls().triangles += trianglesOf(mode, count) * instances;
    real(mode, first, count, instances);
}

GL_APICALL void GL_APIENTRY glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                                    GLsizei instances) {
    static auto real = next<void (*)(GLenum, GLsizei, GLenum, const void*, GLsizei)>("glDrawElementsInstanced");
    ++glCalls().draws;
    glCalls().triangles += trianglesOf(mode, count) * instances;
    real(mode, count, type, indices, instances);
}

GL_APICALL void GL_APIENTRY glClear(GLbitfield mask) {
    static auto real = next<void (*)(GLbitfield)>("glClear");
    ++glCalls().clears;
    real(mask);
}

GL_APICALL void GL_APIENTRY glBlitFramebuffer(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,
                                              GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter) {
    static auto real =
        next<void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)>("glBlitFramebuffer");
    ++glCalls().blits;
    real(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
}

}  // extern "C"
