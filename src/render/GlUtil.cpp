/*
 * Builds GL programs from a vertex and a fragment source and names the renderer in use. Outside
 * Emscripten, given a store and a driver that offers binary formats, a program is first looked up
 * by a key made from the driver and the sources; if that yields nothing it is compiled, linked and
 * saved under that key. A failed compile or link returns 0 and leaves its log in one shared
 * string, while trouble with the store only costs a fresh link. Everything that touches GL needs a
 * current context.
 */
#include "render/GlUtil.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/Gl.h"
#include "render/ProgramStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace sd::render {

namespace {
// Written only when a compile or link fails; a later success does not clear it.
std::string g_lastError;

// The info log of a shader or a program, through the matching pair of GL queries.
template <class GetIv, class GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminating zero and is 0 when there is no log, so the
    // buffer has at least one zeroed byte and always reads as a string.
    std::vector<char> text(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
    getLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure with the shader already deleted, so the caller only cleans up what
// succeeded.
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

std::string glText(GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString returns null for a name the context does not accept, and a std::string must not
    // be built from null.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

#ifndef __EMSCRIPTEN__
// FNV-1a over the driver's name and version and both sources, with a separator between
// them so that no two different sets run together into one text.
std::string programKey(const char* vertexSource, const char* fragmentSource) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const std::string& text) {
        for (unsigned char c : text) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // 0xff never occurs in UTF-8 text, so it cannot be mistaken for part of a string.
        h ^= 0xffu;
        h *= 1099511628211ull;
    };
    // Binaries belong to the driver that made them; a changed version string gives a new key, so
    // the old entry is not asked for.
    mix(glText(GL_RENDERER));
    mix(glText(GL_VERSION));
    mix(vertexSource);
    mix(fragmentSource);
    char key[17];
    // Highest four bits first: i = 0 shifts by 60, i = 15 by 0.
    for (int i = 0; i < 16; ++i) key[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 0xfu];
    key[16] = '\0';
    return key;
}

// A stored program is its binary format (4 bytes, little-endian) and then the binary.
GLuint loadStored(ProgramStore& store, const std::string& key) {
    std::vector<std::uint8_t> bytes;
    // Four bytes or fewer hold a format at most and no program.
    if (!store.load(key, bytes) || bytes.size() <= 4) return 0;
    // The last byte is widened to unsigned before the shift, since a set top bit would not fit a
    // signed int.
    const GLenum format = static_cast<GLenum>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                              static_cast<std::uint32_t>(bytes[3]) << 24);
    GLuint p = glCreateProgram();
    glProgramBinary(p, format, bytes.data() + 4, static_cast<GLsizei>(bytes.size() - 4));
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // A binary the driver no longer takes is an error to clear, not a failure to report.
    while (glGetError() != GL_NO_ERROR) {
    }
    // A refused binary shows as a failed link status; returning 0 sends buildProgram on to the
    // sources.
    if (ok) return p;
    glDeleteProgram(p);
    return 0;
}

void storeLinked(ProgramStore& store, const std::string& key, GLuint p) {
    GLint length = 0;
    glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<std::uint8_t> bytes(4 + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(p, length, &written, &format, bytes.data() + 4);
    // Failing here just leaves the program unsaved; the linked program is still good to use.
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    bytes.resize(4 + static_cast<std::size_t>(written));
    // Lowest byte first, as loadStored puts it together.
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(format >> (8 * i));
    store.save(key, bytes);
}

bool binariesOffered() {
    // GLES 3.0 allows a driver to offer no binary formats at all, and then storing is pointless.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}
#endif
}  // namespace

namespace {
// `retrievable`: the driver is to keep the binary to hand out.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                   [[maybe_unused]] bool retrievable) {
    std::string local;
    // The log is needed for g_lastError even when the caller passes no string.
    std::string* err = error ? error : &local;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, err);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, err) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        g_lastError = *err;
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
#ifndef __EMSCRIPTEN__
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (retrievable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(p);
    // Attached shaders are only marked for deletion and go when the program does, so this holds
    // for both outcomes of the link.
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
}  // namespace

unsigned buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                      [[maybe_unused]] ProgramStore* store) {
#ifdef __EMSCRIPTEN__
    // WebGL hands out no program binaries.
    return linkProgram(vertexSource, fragmentSource, error, false);
#else
    if (!store || !binariesOffered()) return linkProgram(vertexSource, fragmentSource, error, false);
    const std::string key = programKey(vertexSource, fragmentSource);
    // A hit skips compiling altogether, so the sources are not checked again.
    if (GLuint p = loadStored(*store, key)) return p;
    const GLuint p = linkProgram(vertexSource, fragmentSource, error, true);
    if (p) storeLinked(*store, key, p);
    return p;
#endif
}

const std::string& lastGlError() { return g_lastError; }

std::string glRendererName() {
    auto text = glText;
#ifdef __EMSCRIPTEN__
    constexpr GLenum kUnmaskedRendererWebgl = 0x9246;
    // Browsers may hide the real name behind GL_RENDERER; this extension, where granted, gives it.
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_debug_renderer_info")) {
        std::string unmasked = text(kUnmaskedRendererWebgl);
        if (!unmasked.empty()) return unmasked;
        // Clears the error a refused query leaves behind, so that a later glGetError does not
        // report it, and falls back to the ordinary name.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
#endif
    return text(GL_RENDERER);
}

}  // namespace sd::render
