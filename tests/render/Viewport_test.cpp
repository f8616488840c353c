// Fitting the portrait reference frame into windows of any shape, and pointer mapping.
#include <gtest/gtest.h>

#include "platform/Widget.h"
#include "render/Renderer.h"

using namespace sd;
using namespace sd::render;

TEST(Viewport, FitsCentredAndLetterboxed) {
    struct Case {
        int fbW, fbH;
        Viewport expect;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},        // the default window
        {1080, 1920, {0, 0, 1080, 1920}},    // high DPI: drawn at full framebuffer size
        {1000, 960, {230, 0, 540, 960}},     // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},     // tall: bars above and below
        {0, 0, {0, 0, 1, 1}},                // minimised: never a zero viewport
    };
    for (const Case& c : cases) {
        Viewport v = fitReference(c.fbW, c.fbH);
        EXPECT_EQ(v.x, c.expect.x) << c.fbW << "x" << c.fbH;
        EXPECT_EQ(v.y, c.expect.y) << c.fbW << "x" << c.fbH;
        EXPECT_EQ(v.w, c.expect.w) << c.fbW << "x" << c.fbH;
        EXPECT_EQ(v.h, c.expect.h) << c.fbW << "x" << c.fbH;
    }
}

TEST(Viewport, PointerMapsToReferenceUnits) {
    // Corners of the fitted frame land on the reference frame's corners, also letterboxed.
    Vec2 tl = framebufferToReference({230, 0}, 1000, 960);
    Vec2 br = framebufferToReference({770, 960}, 1000, 960);
    EXPECT_NEAR(tl.x, 0.0f, 1e-3f);
    EXPECT_NEAR(tl.y, 0.0f, 1e-3f);
    EXPECT_NEAR(br.x, kReferenceWidth, 1e-3f);
    EXPECT_NEAR(br.y, kReferenceHeight, 1e-3f);
    // A tall window: the bar above the frame maps to negative y (outside every widget).
    Vec2 above = framebufferToReference({270, 60}, 540, 1200);
    EXPECT_LT(above.y, 0.0f);
    Vec2 centre = framebufferToReference({270, 600}, 540, 1200);
    EXPECT_NEAR(centre.x, kReferenceWidth / 2, 1e-3f);
    EXPECT_NEAR(centre.y, kReferenceHeight / 2, 1e-3f);
}
