// The start-up baselines for bench/web_size_startup.sh: the least an Emscripten page does
// before a first frame, a WebGL2 context on a canvas cleared once, marked the way the game
// marks its first interactive frame (Module.sdFirstFrameAt). The page draws as its script
// runs, as the game does, into a drawing buffer made at the game's size (the canvas's CSS
// size times the pixel ratio, at most 3); built with HELLO_AT_ANIMATION_FRAME it keeps the
// canvas's default size and waits for the next animation frame (the older baseline, kept
// for comparison).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace {

EM_BOOL firstFrame(double, void*) {
    glClearColor(0.094f, 0.094f, 0.133f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EM_ASM({ Module.sdFirstFrameAt = performance.now(); });
    return EM_FALSE;  // one frame is all it draws
}

}  // namespace

int main() {
#ifndef HELLO_AT_ANIMATION_FRAME
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 3.0);
    emscripten_set_canvas_element_size("#canvas", static_cast<int>(std::lround(w * ratio)),
                                       static_cast<int>(std::lround(h * ratio)));
#endif
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.alpha = EM_FALSE;
#ifndef HELLO_AT_ANIMATION_FRAME
    // The game's canvas: no depth, stencil or samples of its own.
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
#endif
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context("#canvas", &attrs);
    if (gl <= 0) return 1;
    emscripten_webgl_make_context_current(gl);
#ifdef HELLO_AT_ANIMATION_FRAME
    emscripten_request_animation_frame(firstFrame, nullptr);
#else
    firstFrame(0.0, nullptr);
#endif
    return 0;
}
