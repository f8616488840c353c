// What the UI pass adds from one frame to the next: a panel that opens eases in (and what
// opens with it eases alike), its shade leaves the scene in sight, a bar's lost health
// lingers as a chunk before it drains, and a coin figure counts up to its new amount.
#include <gtest/gtest.h>

#include <string>

#include "engine/Presentation.h"
#include "render/Painter.h"
#include "render/UiPass.h"
#include "support/UiParts.h"

namespace sd::render {
namespace {

struct QuietLog : Log {
    void write(const std::string&) override {}
};

constexpr float kStep = 1.0f / 60.0f;

class UiPassTest : public ::testing::Test {
protected:
    UiPassTest() : world(Services{.log = &log}, settings, 1), root(test::canvas(world)) {}

    // One frame of the world, then the pass draws it.
    void frame() {
        world.frame(kStep);
        painter.begin(1080, 1920, {0.0f, 0.0f, kReferenceWidth, kReferenceHeight});
        pass.draw(world, painter);
    }
    void frames(double seconds) {
        for (double t = 0.0; t < seconds - 1e-6; t += kStep) frame();
    }
    SceneObject& backdrop(const std::string& name, float alpha) {
        SceneObject& s = test::shade(world, root, name);
        s.widget()->fillsScreen = true;
        s.widget()->image.color = Color::rgb(0x0a0614, alpha);
        // Half see-through: a card of its own would clip its top band, and a painter with no
        // GL lets go of what it holds at a clip.
        test::image(world, s, name + "Card", 540.0f, 960.0f, 800.0f, 1000.0f).widget()->image.color =
            Color::rgb(0x2a1850, 0.5f);
        s.setActive(false);
        return s;
    }

    QuietLog log;
    MemorySettings settings;
    World world;
    SceneObject& root;
    Painter painter;
    UiPass pass;
};

TEST_F(UiPassTest, APanelEasesInWithWhatOpensWithItAndQuicklyWithReducedMotion) {
    SceneObject& panel = backdrop("panel", 0.72f);
    SceneObject& group = world.create("alongside", &root);
    group.addWidget();
    group.setActive(false);
    frame();
    panel.setActive(true);
    group.setActive(true);
    frame();
    EXPECT_FLOAT_EQ(pass.panelEase(panel.id()), 0.0f) << "the frame it opens";
    EXPECT_FLOAT_EQ(pass.panelEase(group.id()), 0.0f);
    frames(kPanelEaseSeconds / 2);
    EXPECT_GT(pass.panelEase(panel.id()), 0.3f);
    EXPECT_LT(pass.panelEase(panel.id()), 0.8f);
    EXPECT_FLOAT_EQ(pass.panelEase(group.id()), pass.panelEase(panel.id()));
    frames(kPanelEaseSeconds);
    EXPECT_FLOAT_EQ(pass.panelEase(panel.id()), 1.0f);

    // Shown from the start it is simply there; with reduced motion it only fades, briefly.
    SceneObject& there = backdrop("there", 0.72f);
    there.setActive(true);
    frame();
    EXPECT_FLOAT_EQ(pass.panelEase(there.id()), 1.0f);
    settings.setInt("reducedmotion", 1);
    world.presentation().reducedMotion = true;
    there.setActive(false);
    frame();
    there.setActive(true);
    frame();
    frames(0.1);
    EXPECT_FLOAT_EQ(pass.panelEase(there.id()), 1.0f);
}

TEST_F(UiPassTest, AShadeLeavesTheSceneInSightInEitherCanvasMode) {
    SceneObject& panel = backdrop("panel", 0.72f);
    panel.setActive(true);
    for (CanvasMode mode : {CanvasMode::Overlay, CanvasMode::Camera}) {
        root.widget()->canvas.mode = mode;
        frames(0.3);
        // The light left of the scene: what the camera canvas's own dimming and the shade's
        // vertices (by their colour) let through.
        float through = mode == CanvasMode::Camera ? 0.65f : 1.0f;
        float shadeAlpha = 0.0f;
        for (const PainterVertex& v : painter.pending())
            if (v.r == 0x0a && v.g == 0x06 && v.b == 0x14) shadeAlpha = std::max(shadeAlpha, v.a / 255.0f);
        ASSERT_GT(shadeAlpha, 0.0f);
        through *= 1.0f - shadeAlpha;
        EXPECT_GE(through, 1.0f - kPanelSceneDimMost - 0.01f);
    }
}

TEST_F(UiPassTest, LostHealthLingersAsAChunkThenDrains) {
    SceneObject& bar = test::image(world, root, "bar", 540.0f, 300.0f, 400.0f, 50.0f);
    bar.widget()->image.fillMethod = FillMethod::Horizontal;
    bar.widget()->image.setFillAmount(1.0f);
    frame();
    bar.widget()->image.setFillAmount(0.6f);
    frame();
    EXPECT_FLOAT_EQ(*pass.chunkLevel(bar.id()), 1.0f);
    frames(0.4);
    EXPECT_FLOAT_EQ(*pass.chunkLevel(bar.id()), 1.0f) << "still lingering";
    frames(0.3);
    EXPECT_LT(*pass.chunkLevel(bar.id()), 1.0f) << "draining";
    EXPECT_GT(*pass.chunkLevel(bar.id()), 0.6f);
    frames(0.6);
    EXPECT_FLOAT_EQ(*pass.chunkLevel(bar.id()), 0.6f);
    bar.widget()->image.setFillAmount(0.9f);
    frame();
    EXPECT_FLOAT_EQ(*pass.chunkLevel(bar.id()), 0.9f) << "a bar that fills leaves nothing behind";
}

TEST_F(UiPassTest, ACoinFigureCountsUpToItsNewAmountAndDropsAtOnce) {
    SceneObject& row = test::image(world, root, "row", 540.0f, 900.0f, 400.0f, 100.0f);
    test::image(world, row, "icon", 40.0f, 50.0f, 80.0f, 80.0f).widget()->image.sprite = Sprite{"icon/coin"};
    SceneObject& figure = test::image(world, row, "figure", 200.0f, 50.0f, 200.0f, 100.0f);
    figure.widget()->hasText = true;
    figure.widget()->text.text = "100";
    frame();
    figure.widget()->text.text = "400";
    frame();
    frames(0.05);
    ASSERT_TRUE(pass.countShown(figure.id()));
    EXPECT_GT(*pass.countShown(figure.id()), 100);
    EXPECT_LT(*pass.countShown(figure.id()), 400);
    frames(coinCountSeconds(100, 400));
    EXPECT_EQ(*pass.countShown(figure.id()), 400);
    figure.widget()->text.text = "50";  // spent
    frame();
    EXPECT_EQ(*pass.countShown(figure.id()), 50);
}

}  // namespace
}  // namespace sd::render
