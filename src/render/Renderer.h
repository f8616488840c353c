// Draws one frame of a World with GLES 3.0 (WebGL2 offers the same): the 3D scene through
// the active camera, the comic bursts, a vignette, the UI canvases, then the bursts that
// belong over them (render/Bursts.h). Reads, never writes, game state (the UI layout pass
// is the runtime's own).
//
// The 1080 x 1920 reference frame is fitted into the framebuffer, centred and letterboxed;
// everything is drawn at framebuffer resolution, so high-DPI screens stay sharp. The frame
// goes to an offscreen target (multisampled when available) and is blitted to the window,
// which also lets a host read the last frame back for a screenshot.
//
// Sections: Viewport (fitting and pointer mapping), Renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace sd {
class World;
class Log;
}  // namespace sd

namespace sd::render {

class Font;
class Painter;
class ScenePass;
class UiPass;

// ---- Viewport

struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;  // framebuffer pixels, GL bottom-left origin
};

// The largest centred portrait rect of the reference frame's aspect inside the framebuffer.
Viewport fitReference(int framebufferWidth, int framebufferHeight);
// A framebuffer pixel (origin top left) to reference-frame units (origin top left, y down).
Vec2 framebufferToReference(Vec2 pixel, int framebufferWidth, int framebufferHeight);

// ---- Renderer

struct FrameStats {
    int drawCalls = 0;
    int widgets = 0;
    int bursts = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GLES 3.0 context. msaaSamples 0 draws without multisampling.
    bool init(Log* log, int msaaSamples = 4);
    void drawFrame(World& world, int framebufferWidth, int framebufferHeight);
    // The last frame's pixels, RGBA, rows from the top; false before the first frame.
    bool readLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    const FrameStats& stats() const { return stats_; }

private:
    void ensureTargets(int w, int h);
    void releaseTargets();

    Log* log_ = nullptr;
    std::unique_ptr<Font> font_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    int samples_ = 0;
    int targetW_ = 0, targetH_ = 0;
    unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    bool haveFrame_ = false;
    FrameStats stats_;
};

}  // namespace sd::render
