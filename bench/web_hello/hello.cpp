// The start-up baseline for bench/web_size_startup.sh: the least an Emscripten page does
// before a first frame, a WebGL2 context on a canvas cleared once, marked the way the game
// marks its first interactive frame (Module.sdFirstFrameAt).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

namespace {

EM_BOOL firstFrame(double, void*) {
    glClearColor(0.094f, 0.094f, 0.133f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EM_ASM({ Module.sdFirstFrameAt = performance.now(); });
    return EM_FALSE;  // one frame is all it draws
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.alpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context("#canvas", &attrs);
    if (gl <= 0) return 1;
    emscripten_webgl_make_context_current(gl);
    emscripten_request_animation_frame(firstFrame, nullptr);
    return 0;
}
