// The frame of the UI on screens of every shape: fitted whole into the safe area, the
// screen around it in the frame's units, the room of edge widgets, and pointer mapping.
#include "engine/ScreenFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace sd {
namespace {

struct Case {
    const char* name;
    float w, h;
    Insets insets;
    float scale;  // pixels per reference unit
    Rect screen;  // reference units
    Rect safe;
    Rect edges;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.5f) << what;
    EXPECT_NEAR(got.y, want.y, 0.5f) << what;
    EXPECT_NEAR(got.w, want.w, 0.5f) << what;
    EXPECT_NEAR(got.h, want.h, 0.5f) << what;
}

class ScreenFitShapes : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenFitShapes, TheFrameFitsTheSafeAreaAndTheScreenSurroundsIt) {
    const Case& c = GetParam();
    const ScreenFit f = ScreenFit::of(c.w, c.h, c.insets);
    EXPECT_NEAR(f.scale, c.scale, 1e-4f);
    expectRect(f.screen, c.screen, "screen");
    expectRect(f.safe, c.safe, "safe");
    expectRect(f.edges, c.edges, "edges");
    // The screen is the whole window, the frame lies within the safe area and the edges'
    // room within the safe area, around the frame.
    expectRect(f.toPixels(f.screen), {0.0f, 0.0f, std::max(c.w, 1.0f), std::max(c.h, 1.0f)}, "screen in pixels");
    const Rect safePx = f.toPixels(f.safe);
    const Rect framePx = f.toPixels(Rect{0.0f, 0.0f, kReferenceWidth, kReferenceHeight});
    EXPECT_GE(framePx.x, safePx.x - 0.01f);
    EXPECT_GE(framePx.y, safePx.y - 0.01f);
    EXPECT_LE(framePx.x + framePx.w, safePx.x + safePx.w + 0.01f);
    EXPECT_LE(framePx.y + framePx.h, safePx.y + safePx.h + 0.01f);
    EXPECT_LE(f.edges.x, 0.0f);
    EXPECT_GE(f.edges.x + f.edges.w, kReferenceWidth);
    EXPECT_GE(f.edges.x, f.safe.x - 0.01f);
    EXPECT_LE(f.edges.x + f.edges.w, f.safe.x + f.safe.w + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitShapes,
    ::testing::Values(
        // The frame's own shape: the frame is the screen.
        Case{"window540x960", 540, 960, {}, 0.5f, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        // Tall phones: as wide as the frame, more above and below it.
        Case{"phone360x800", 360, 800, {}, 1.0f / 3.0f, {0, -240, 1080, 2400}, {0, -240, 1080, 2400}, {0, -240, 1080, 2400}},
        // A notch and a home indicator: the frame keeps to the area between them, the
        // screen reaches under them, the edges' room does not.
        Case{"notched390x844", 390, 844, {0, 47, 0, 34}, 390.0f / 1080.0f, {0, -226.6f, 1080, 2337.2f},
             {0, -96.5f, 1080, 2112.9f}, {0, -96.5f, 1080, 2112.9f}},
        // A tablet: as tall as the frame, wider; a 3:4 screen is as wide as edges go.
        Case{"tablet768x1024", 768, 1024, {}, 1024.0f / 1920.0f, {-180, 0, 1440, 1920}, {-180, 0, 1440, 1920}, {-180, 0, 1440, 1920}},
        // A landscape window: the scene fills it, the edges' room is a 3:4 portrait in it.
        Case{"desktop1280x800", 1280, 800, {}, 800.0f / 1920.0f, {-996, 0, 3072, 1920}, {-996, 0, 3072, 1920}, {-180, 0, 1440, 1920}},
        // A phone on its side with a notch on the left: the safe area is off centre.
        Case{"sideways844x390", 844, 390, {47, 0, 34, 21}, 369.0f / 1920.0f, {-1689.6f, 0, 4391.5f, 2029.3f},
             {-1445.0f, 0, 3970.0f, 1920}, {-180, 0, 1440, 1920}},
        // Insets that leave no room are ignored; a minimised window still has a size.
        Case{"insetsTooLarge", 540, 960, {0, 600, 0, 600}, 0.5f, {0, 0, 1080, 1920}, {0, 0, 1080, 1920},
             {0, 0, 1080, 1920}},
        Case{"minimised", 0, 0, {}, 1.0f / 1920.0f, {-420, 0, 1920, 1920}, {-420, 0, 1920, 1920},
             {-180, 0, 1440, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenFit, PointerMapsToTheFrameAndBack) {
    const ScreenFit f = ScreenFit::of(1280, 800);
    // The frame's corners: a third of the window from its left and right, top and bottom.
    EXPECT_NEAR(f.toReference({415, 0}).x, 0.0f, 0.01f);
    EXPECT_NEAR(f.toReference({865, 800}).x, kReferenceWidth, 0.01f);
    EXPECT_NEAR(f.toReference({865, 800}).y, kReferenceHeight, 0.01f);
    // Left of the frame is left of 0: an edge widget there is reached, no content is.
    EXPECT_LT(f.toReference({100, 400}).x, 0.0f);
    for (Vec2 p : {Vec2{0, 0}, Vec2{640, 400}, Vec2{1279, 799}}) {
        const Vec2 back = f.toPixels(f.toReference(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(ScreenFit, DrawnAtAnotherResolutionKeepsTheLayoutOfTheSameShape) {
    const ScreenFit phone = ScreenFit::of(390, 844, {0, 47, 0, 34});
    // Three buffer pixels a CSS pixel: the same rects, three times the scale.
    const ScreenFit dense = phone.drawnAt(1170, 2532);
    expectRect(dense.safe, phone.safe, "safe");
    EXPECT_NEAR(dense.scale, phone.scale * 3.0f, 1e-4f);
    // A target of another shape was never laid out on: its own fit, without insets.
    const ScreenFit other = phone.drawnAt(1280, 800);
    expectRect(other.screen, ScreenFit::of(1280, 800).screen, "refitted");
}

}  // namespace
}  // namespace sd
