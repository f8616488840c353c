// How much the renderer draws: multisampling and the resolution of the 3D scene. A
// software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader, WARP) pays for every
// sample and pixel on the CPU, so there the renderer lowers its own quality: no
// multisampling, and the 3D scene at a lower resolution, upscaled, under a full-resolution
// UI. Known by the GL renderer's name.
#pragma once

#include <string_view>

namespace sd::render {

enum class QualityPolicy {
    Adaptive,  // lower the quality on a software rasteriser
    Full,      // always as asked
};

struct FrameQuality {
    int samples = 0;             // multisampling of the 3D scene and the UI
    float maxSceneScale = 1.0f;  // the 3D scene's resolution against the screen's, at most
    int scenePixelBudget = 0;    // the 3D scene's pixels at most; 0 for no limit
    bool software = false;       // the GL rasterises on the CPU
};

// On a software rasteriser, the 3D scene at up to 70% of the screen's resolution and at
// most this many pixels: a 540 x 960 match then draws in about 25 ms on two cores of
// llvmpipe (bench/render_frame_bench.sh), and a phone's dense screen in a browser on
// SwiftShader keeps its scene near 410 x 730.
constexpr float kSoftwareSceneScale = 0.7f;
constexpr int kSoftwareScenePixels = 300000;

bool isSoftwareRenderer(std::string_view glRenderer);
FrameQuality chooseQuality(QualityPolicy policy, int askedSamples, int maxSamples, std::string_view glRenderer);

struct SceneSize {
    int w = 1, h = 1;
};
// The 3D scene's size for a viewport of w x h screen pixels.
SceneSize sceneSize(const FrameQuality& q, int viewportW, int viewportH);

}  // namespace sd::render
