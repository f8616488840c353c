// The 3D scene's own canvas (#scene in web/index.html), under the game's canvas and
// stretched to the same size by the page: a WebGL2 context of its own at the scene's lower
// resolution, so the browser's compositor does the upscaling (render/SceneSurface.h).
// Made when the renderer first asks for it, which it does only when it lowers the scene's
// resolution: a browser that draws the scene at full resolution has one context.
//
// Its context can be lost on its own (the browser reclaiming the GPU from one canvas). The
// loss is taken (the browser's default, never to restore it, is prevented) and told to the
// host, which pauses and says so as for the game's canvas; once the context is back the
// renderer makes its scene objects anew in it (context() has moved on).
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <utility>

#include "engine/Services.h"
#include "render/SceneSurface.h"

namespace sd::web {

class WebSceneSurface : public render::SceneSurface {
public:
    explicit WebSceneSurface(Log* log) : log_(log) {}
    // Hears the context go (true) and come back (false).
    void onLoss(std::function<void(bool lost)> heard) { heard_ = std::move(heard); }
    bool begin(int w, int h) override;
    void end() override;
    int context() const override { return context_; }

private:
    static EM_BOOL onLost(int type, const void* event, void* self);
    static EM_BOOL onRestored(int type, const void* event, void* self);
    void create();

    Log* log_;
    std::function<void(bool)> heard_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_ = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE window_ = 0;  // current before begin
    int context_ = 0;
    int w_ = 0, h_ = 0;
    bool tried_ = false;
};

}  // namespace sd::web
