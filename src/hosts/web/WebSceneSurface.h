// The 3D scene's own canvas (#scene in web/index.html), under the game's canvas and
// stretched to the same size by the page: a WebGL2 context of its own at the scene's lower
// resolution, so the browser's compositor does the upscaling (render/SceneSurface.h).
// Made when the renderer first asks for it, which it does only when it lowers the scene's
// resolution: a browser that draws the scene at full resolution has one context.
#pragma once

#include <emscripten/html5.h>

#include "engine/Services.h"
#include "render/SceneSurface.h"

namespace sd::web {

class WebSceneSurface : public render::SceneSurface {
public:
    explicit WebSceneSurface(Log* log) : log_(log) {}
    bool begin(int w, int h) override;
    void end() override;
    int context() const override { return context_; }

private:
    static EM_BOOL onRestored(int type, const void* event, void* self);
    void create();

    Log* log_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_ = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE window_ = 0;  // current before begin
    int context_ = 0;
    int w_ = 0, h_ = 0;
    bool tried_ = false;
};

}  // namespace sd::web
