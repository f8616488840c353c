// The renderer's quality: software rasterisers are known by name and get no multisampling
// and a smaller 3D scene; everything else draws as asked.
#include <gtest/gtest.h>

#include <string>

#include "render/Quality.h"

using namespace sd::render;

// Matching has to work on a part of the string, since the telling word may sit deep inside an
// ANGLE description. The word Mesa alone must not count, as it also appears for real Intel
// hardware, and an empty name counts as hardware.
TEST(Quality, KnowsSoftwareRasterisersByName) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer", true},
        {"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0)", true},
        {"Mali-G78", false},
        {"Adreno (TM) 740", false},
        {"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
        {"Apple GPU", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// The sample count asked for is held between 0 and the GL's maximum: 4 with a maximum of 2 gives
// 2, and -3 gives 0. Only Adaptive together with a software name then drops it to 0 and lowers the
// scene scale; Full ignores the name.
TEST(Quality, AdaptiveLowersOnlySoftwareAndFullKeepsWhatWasAsked) {
    struct Case {
        QualityPolicy policy;
        const char* renderer;
        int asked, max;
        int samples;
        float scale;
    } cases[] = {
        {QualityPolicy::Adaptive, "llvmpipe", 4, 8, 0, kSoftwareSceneScale},
        {QualityPolicy::Adaptive, "Mali-G78", 4, 8, 4, 1.0f},
        {QualityPolicy::Adaptive, "Mali-G78", 4, 2, 2, 1.0f},   // no more than the GL has
        {QualityPolicy::Adaptive, "Mali-G78", -3, 4, 0, 1.0f},  // nonsense asks for none
        {QualityPolicy::Full, "llvmpipe", 4, 8, 4, 1.0f},
        {QualityPolicy::Full, "llvmpipe", 4, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        FrameQuality q = chooseQuality(c.policy, c.asked, c.max, c.renderer);
        EXPECT_EQ(q.samples, c.samples) << c.renderer << " asked " << c.asked;
        EXPECT_FLOAT_EQ(q.maxSceneScale, c.scale) << c.renderer;
    }
}

// The first row shows the scale at work: 540 * 0.7 = 378 and 960 * 0.7 = 672. Zero or negative
// sizes come out as 1 by 1, so a scene always has a pixel and its height can be divided by.
TEST(Quality, SceneSizeKeepsAspectWithinScaleAndBudgetAndNeverZero) {
    FrameQuality soft = chooseQuality(QualityPolicy::Adaptive, 4, 8, "llvmpipe");
    FrameQuality full = chooseQuality(QualityPolicy::Full, 4, 8, "llvmpipe");
    struct Case {
        const FrameQuality* q;
        int w, h, expectW, expectH;
    } cases[] = {
        {&soft, 540, 960, 378, 672},  // the scale's limit
        {&full, 540, 960, 540, 960},
        {&full, 4000, 7000, 4000, 7000},  // no budget at full quality
        {&soft, 1, 1, 1, 1},
        {&soft, 0, -5, 1, 1},
    };
    for (const Case& c : cases) {
        SceneSize s = sceneSize(*c.q, c.w, c.h);
        EXPECT_EQ(s.w, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(s.h, c.expectH) << c.w << "x" << c.h;
    }
    // A phone's dense screen: the pixel budget rules, the shape stays.
    SceneSize dense = sceneSize(soft, 1080, 1920);
    // The sides are whole pixels, so the product may pass the budget slightly; the 2000 allows for
    // that rounding. The lower bound catches a scene shrunk much further than the budget demands.
    EXPECT_LE(dense.w * dense.h, kSoftwareScenePixels + 2000);
    EXPECT_GT(dense.w * dense.h, kSoftwareScenePixels * 9 / 10);
    // Rounding each side separately shifts the ratio a little from 0.5625, hence the tolerance.
    EXPECT_NEAR(static_cast<float>(dense.w) / dense.h, 1080.0f / 1920.0f, 0.005f);
}
