// Effects as the renderer draws them: a burst plays once from the moment it is shown and
// then draws nothing while it stays shown; the effects of the upgrade panel's buttons are
// drawn over the UI, beside the card, whatever the canvas mode.
#include <gtest/gtest.h>

#include "hosts/headless/Driver.h"
#include "rules/fighters/Enemy.h"
#include "rules/match/Gameplay.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "render/Bursts.h"
#include "render/Painter.h"
#include "rules/screens/UI.h"
#include "rules/ads/Analyticscall.h"

namespace sd::render {
namespace {

TEST(BurstLook, PopsHoldsFadesAndThenIsGone) {
    struct Case {
        double age;
        float scale, alpha;  // -1: anything below 1 and above 0
    } cases[] = {
        {0.0, 0.55f, 1.0f},     // it starts small, fully opaque
        {0.5, 1.0f, 1.0f},      // settled at its size
        {1.3, 1.0f, -1.0f},     // fading in its last third
        {1.5, 0.0f, 0.0f},      // gone at its end
        {30.0, 0.0f, 0.0f},     // and long after, shown or not
        {-1.0, 0.55f, 1.0f},    // a clock behind the show time counts as just shown
    };
    for (const Case& c : cases) {
        const BurstLook look = burstLook(c.age, 1.5f);
        if (c.alpha < 0.0f) {
            EXPECT_GT(look.alpha, 0.0f) << c.age;
            EXPECT_LT(look.alpha, 1.0f) << c.age;
        } else {
            EXPECT_FLOAT_EQ(look.alpha, c.alpha) << c.age;
        }
        if (look.alpha > 0.0f) {
            EXPECT_NEAR(look.scale, c.scale, 1e-4f) << c.age;
        }
    }
    // A burst with no life of its own is drawn as it is for as long as it is shown.
    EXPECT_FLOAT_EQ(burstLook(1000.0, 0.0f).alpha, 1.0f);
    EXPECT_FLOAT_EQ(burstLook(1000.0, 0.0f).scale, 1.0f);
}

// A saved game at level 3 with coins: the upgrade panel opened in the user's first turn.
class PanelEffects : public ::testing::Test {
protected:
    PanelEffects() : driver(options()) {
        EXPECT_EQ(driver.runText("until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 10\n"
                                 "until shown tossPanel 6\npress clickonplayMatch\nuntil shown upgradeButton 5\n"
                                 "press onupgradebuttonClick\nuntil shown upgradePanel 1\n"),
                  0);
    }
    static headless::DriverOptions options() {
        headless::DriverOptions o;
        o.initialSettings = {{"character", 1}, {"level", 3}, {"coins", 500}};
        return o;
    }
    World& world() { return *driver.world(); }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world().frame(1.0f / 60.0f);
    }
    void press(const char* action) {
        world().layoutWidgets();
        for (SceneObject* o : world().objects())
            if (o->widget() && o->widget()->hasButton && o->widget()->button.action == action && World::shown(*o)) {
                world().input().press(o->widget()->rect.center());
                world().frame(1.0f / 60.0f);
                world().input().release(o->widget()->rect.center());
                world().frame(1.0f / 60.0f);
                return;
            }
        FAIL() << "no shown button " << action;
    }
    // The screen bursts drawn now, and whether any of it lies outside the upgrade card.
    int drawnBeside(bool& besideTheCard) {
        Painter p;
        p.begin(1080, 1920, {0.0f, 0.0f, 1080.0f, 1920.0f});
        const int n = drawScreenBursts(p, world());
        world().layoutWidgets();
        const Rect card = world().findByName("upgradePanelCard")->widget()->rect;
        besideTheCard = false;
        for (const PainterVertex& v : p.pending()) besideTheCard |= !card.contains({v.x, v.y});
        return n;
    }

    headless::Driver driver;
};

TEST_F(PanelEffects, APurchaseShowsItsBurstBesideTheCardInEitherCanvasModeThenItEnds) {
    press("upgradeplayerHealth");
    SceneObject* effect = Gameplay::gameplay(*driver.world())->upgradehealthEffect;
    ASSERT_TRUE(World::shown(*effect));
    bool beside = false;
    for (CanvasMode mode : {CanvasMode::Camera, CanvasMode::Overlay}) {
        widgets::setCanvasMode(UI::ui(*driver.world())->maincanvas, mode);
        EXPECT_EQ(drawnBeside(beside), 1);
        EXPECT_TRUE(beside) << "drawn beside the card, not under it";
    }
    frames(2.0f);  // unscaled: the purchase holds the game at a hundredth of its speed
    ASSERT_TRUE(World::shown(*effect)) << "the rules leave it shown";
    EXPECT_EQ(drawnBeside(beside), 0) << "it has played once and draws nothing more";
}

TEST_F(PanelEffects, AHitEffectPlaysOnceWhileItStaysShown) {
    press("oncloseupgradebuttonClick");
    SceneObject* hit = Enemy::enemy(*driver.world())->slapEffect;
    widgets::show(hit);
    const std::vector<ProjectedBurst> projected{{{540.0f, 700.0f}, 120.0f, 2.0f, {}, {}, "SLAP!", hit->id()}};
    Painter p;
    p.begin(1080, 1920, {0.0f, 0.0f, 1080.0f, 1920.0f});
    EXPECT_EQ(drawSceneBursts(p, world(), projected), 1);
    frames(2.0f);
    ASSERT_TRUE(World::shown(*hit));
    EXPECT_EQ(drawSceneBursts(p, world(), projected), 0);
    widgets::hide(hit);
    widgets::show(hit);  // shown again, it plays again
    EXPECT_EQ(drawSceneBursts(p, world(), projected), 1);
}

}  // namespace
}  // namespace sd::render
