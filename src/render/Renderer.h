// Draws one frame of a World with GLES 3.0 (WebGL2 offers the same): the 3D scene through
// the active camera, the comic bursts, the UI canvases, then the bursts that belong over
// them (render/Bursts.h). Reads, never writes, game state (the UI layout pass is the
// runtime's own).
//
// The whole framebuffer is the screen the world was laid out on (World::screen): the 3D
// scene fills it, its camera framing the 1080 x 1920 frame and showing more on the wider
// axis, and the UI is drawn over it at framebuffer resolution, so high-DPI screens stay
// sharp. A frame goes to the window through one copy:
//   - at full quality the scene and the UI are drawn into an offscreen target of the
//     window's size (multisampled when available), resolved straight into the window;
//   - with a lower scene resolution (Quality.h), the scene is drawn into a smaller target,
//     stretched over the window (Upscaler.h), and the UI is drawn over it in the window.
// Where the window's format does not take a multisampled resolve, or a host keeps frames to
// read them back (screenshots), the frame is composed in a single-sampled target of the
// window's size first and copied from there.
//   - given a scene surface (SceneSurface.h) and a lower scene resolution, the scene is drawn
//     there at its own size and the window holds the UI over a transparent clear: the host's
//     compositor does the stretching, and kept frames are not readable. The first frame is
//     drawn the window's way, so the surface's context is not made before it is shown.
//
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "render/DrawnPose.h"
#include "render/Moments.h"
#include "render/Quality.h"
#include "render/SceneBatch.h"

namespace sd {
class World;
class Log;
class Language;
struct Lighting;
}  // namespace sd

namespace sd::render {

class Font;
class Painter;
class ProgramStore;
class SceneSurface;
class ScenePass;
struct ProjectedBurst;
class UiPass;
class Upscaler;

// ---- Renderer

struct FrameStats {
    int drawCalls = 0;   // the 3D pass's
    int triangles = 0;   // the 3D pass's
    int instances = 0;   // shapes and blob shadows drawn
    int culled = 0;      // shapes outside the view, not drawn
    int widgets = 0;
    int bursts = 0;
    int sceneWidth = 0, sceneHeight = 0;  // the 3D scene's resolution
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GLES 3.0 context. msaaSamples 0 draws without multisampling. With the
    // adaptive policy a software rasteriser lowers the quality, and the log says so once.
    // A scene surface, when given, must outlive the renderer, and so must a program store
    // (ProgramStore.h).
    bool init(Log* log, int msaaSamples = 4, QualityPolicy policy = QualityPolicy::Adaptive,
              SceneSurface* surface = nullptr, ProgramStore* programs = nullptr);
    void drawFrame(World& world, int framebufferWidth, int framebufferHeight);
    // Keeps each frame readable for readLastFrame, at the cost of one more copy a frame.
    void keepFrames(bool keep) { keepFrames_ = keep; }
    // The last frame's pixels, RGBA, rows from the top; false before the first kept frame.
    bool readLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    const FrameStats& stats() const { return stats_; }
    const FrameQuality& quality() const { return quality_; }
    // How the latest slap looked in the last frame drawn.
    const Moments::Look& moment() const { return moments_.look(); }

private:
    void useLanguage(Language& language);
    struct Target {
        unsigned fbo = 0, color = 0, texture = 0, depth = 0;
        int w = 0, h = 0, samples = 0;
    };
    // A sampled target's colour is a texture (single-sampled), else a renderbuffer.
    bool ensureTarget(Target& t, int w, int h, int samples, bool depth, bool sampled = false);
    void release(Target& t);
    // Copies the composed frame from the frame target to the window.
    void present(int fbW, int fbH);
    // The scene into the scene surface at its size, unless that surface is lost.
    void drawSceneOnSurface(const Lighting& light, int w, int h);
    // Moves the scene to the offered surface when its context can be made.
    void adoptSurface();
    // Binds the target, viewport over all of it, no scissor, and clears it.
    void clearTarget(unsigned fbo, int w, int h, Color clear, bool depth);
    // The scene into a target of its size, cleared first.
    void drawScene(unsigned fbo, const Lighting& light, int w, int h);

    Log* log_ = nullptr;
    SceneSurface* offeredSurface_ = nullptr;  // tried after the first frame
    SceneSurface* surface_ = nullptr;         // set when the scene is drawn there
    int sceneContext_ = 0;             // the surface's context the scene's objects are in
    std::unique_ptr<Font> font_;
    std::uint64_t languageGeneration_ = 0;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<Upscaler> upscaler_;
    SceneFrame sceneFrame_;
    Moments moments_;
    DrawnPose drawnPose_;
    FrameQuality quality_;
    Target sceneTarget_;  // the 3D scene (and the UI at full scale): depth, maybe samples
    Target frameTarget_;  // single-sampled, the window's size: kept frames, or a resolve stop
    bool keepFrames_ = false;
    bool directResolve_ = true;  // a multisampled target resolves straight into the window
    bool resolveChecked_ = false;
    bool haveFrame_ = false;
    bool drewFrame_ = false;
    bool warnedNotKept_ = false;
    FrameStats stats_;
};

}  // namespace sd::render
