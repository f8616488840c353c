/*
 * Turns the GL renderer's name and the asked sample count into limits for drawing, and those
 * limits into a scene size for a given viewport.
 */
#include "render/Quality.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace sd::render {

bool isSoftwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    // The known names are in lower case, so the driver's spelling must be too.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast",
                              "microsoft basic render"})
        if (name.find(known) != std::string::npos) return true;
    return false;
}

FrameQuality chooseQuality(QualityPolicy policy, int askedSamples, int maxSamples, std::string_view glRenderer) {
    FrameQuality q;
    q.software = isSoftwareRenderer(glRenderer);
    q.samples = std::clamp(askedSamples, 0, std::max(0, maxSamples));
    // Under the Full policy the software flag is still set, but the limits stay open.
    if (policy == QualityPolicy::Adaptive && q.software) {
        q.samples = 0;
        q.maxSceneScale = kSoftwareSceneScale;
        q.scenePixelBudget = kSoftwareScenePixels;
    }
    return q;
}

SceneSize sceneSize(const FrameQuality& q, int viewportW, int viewportH) {
    viewportW = std::max(viewportW, 1);
    viewportH = std::max(viewportH, 1);
    double scale = std::clamp(static_cast<double>(q.maxSceneScale), 0.05, 1.0);
    // Both sides shrink by the same factor, hence the root. For 1080 x 1920 the software budget
    // gives sqrt(300000 / 2073600) = 0.38, below the 0.7 limit, so the scene is 411 x 730.
    if (q.scenePixelBudget > 0)
        scale = std::min(scale, std::sqrt(q.scenePixelBudget / (static_cast<double>(viewportW) * viewportH)));
    if (scale >= 1.0) return {viewportW, viewportH};
    return {std::max(1, static_cast<int>(std::lround(viewportW * scale))),
            std::max(1, static_cast<int>(std::lround(viewportH * scale)))};
}

}  // namespace sd::render
