/*
 * Creates a second WebGL2 context on first use and switches between it and whichever context was
 * current. begin() notes the current context before making its own current, and end() puts the
 * noted one back. The loss callbacks hold a raw pointer to this object, so it must stay at its
 * address while they are registered.
 */
#include "hosts/web/WebSceneSurface.h"

#include <emscripten.h>

namespace sd::web {

namespace {
constexpr const char* kSceneCanvas = "#scene";
}  // namespace

void WebSceneSurface::create() {
    // Set before the attempt, so a failed creation is not repeated at every begin().
    tried_ = true;
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    // The blob shadows gather in the alpha channel; every pixel of a finished scene is opaque.
    a.alpha = EM_TRUE;
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE made = emscripten_webgl_create_context(kSceneCanvas, &a);
    if (made <= 0) {
        if (log_) log_->write("web: no WebGL2 context for the scene's canvas; the scene is drawn in the game's");
        return;
    }
    handle_ = made;
    context_ = 1;
    emscripten_set_webglcontextlost_callback(kSceneCanvas, this, EM_FALSE, onLost);
    emscripten_set_webglcontextrestored_callback(kSceneCanvas, this, EM_FALSE, onRestored);
    EM_ASM({ document.getElementById("scene").classList.add("sd-on"); });
}

EM_BOOL WebSceneSurface::onLost(int, const void*, void* self) {
    auto* surface = static_cast<WebSceneSurface*>(self);
    if (surface->heard_) surface->heard_(true);
    return EM_TRUE;  // prevents the default, which is what lets the context come back
}

EM_BOOL WebSceneSurface::onRestored(int, const void*, void* self) {
    auto* surface = static_cast<WebSceneSurface*>(self);
    // Raised before the host hears of it: creation gives 1, the first restore 2.
    ++surface->context_;
    if (surface->heard_) surface->heard_(false);
    return EM_TRUE;
}

bool WebSceneSurface::begin(int w, int h) {
    if (!tried_) create();
    window_ = emscripten_webgl_get_current_context();
    if (!handle_) return false;
    // Resizing a canvas clears it, so it is done only when the size changes.
    if (w > 0 && h > 0 && (w != w_ || h != h_)) {
        emscripten_set_canvas_element_size(kSceneCanvas, w, h);
        w_ = w;
        h_ = h;
    }
    emscripten_webgl_make_context_current(handle_);
    // A lost context returns false after the switch, so end() is still needed to switch back.
    return !emscripten_is_webgl_context_lost(handle_);
}

void WebSceneSurface::end() {
    if (window_) emscripten_webgl_make_context_current(window_);
}

}  // namespace sd::web
