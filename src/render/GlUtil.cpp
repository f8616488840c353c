/*
 * Turns shader sources into a linked GL program and reads the renderer's name. The build compiles
 * the vertex stage, then the fragment stage, then links, and stops at the first step that fails. A
 * failure yields 0, and its message goes both to the caller and to one string that outlives the
 * call.
 */
#include "render/GlUtil.h"

#include <vector>

#include "render/Gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace sd::render {

namespace {
// A successful build leaves the old message here, so a non-empty string does not mean the latest
// build failed.
std::string g_lastError;

// The info log of a shader or a program, through the matching pair of GL queries.
template <class GetIv, class GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // At least one zero byte, so an object without a log reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
    getLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) *error = "shader: " + infoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

unsigned buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    std::string local;
    std::string* err = error ? error : &local;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, err);
    // Skipped after a vertex failure, which keeps the vertex stage's message in err.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, err) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        g_lastError = *err;
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader alive as long as its program, so this only gives up our names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        *err = "link: " + infoLog(p, glGetProgramiv, glGetProgramInfoLog);
        g_lastError = *err;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

const std::string& lastGlError() { return g_lastError; }

std::string glRendererName() {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
#ifdef __EMSCRIPTEN__
    constexpr GLenum kUnmaskedRendererWebgl = 0x9246;
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_debug_renderer_info")) {
        std::string unmasked = text(kUnmaskedRendererWebgl);
        if (!unmasked.empty()) return unmasked;
        // A refused name query leaves an error flag behind; it is drained so a later glGetError
        // does not report it.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
#endif
    return text(GL_RENDERER);
}

}  // namespace sd::render
