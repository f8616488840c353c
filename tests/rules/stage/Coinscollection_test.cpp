// The coin flight: the counter's place worked out at the start of a match, a copy made
// there on request and eased toward it each frame, gone with its scene.
#include "rules/stage/Coinscollection.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/match/Gameplay.h"
#include "rules/screens/UI.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

constexpr const char* kLogPrefix = "coinsClone.transform.position";

class CoinscollectionTest : public ::testing::Test {
protected:
    CoinscollectionTest() {
        World& w = tw.world;
        w.registerScene(1, [](World& world) { world.create("nextMatch"); });
        w.openBuildScope();
        camera = &w.create("mainCamera");
        camera->addCamera();
        camera->setPosition({0.0f, 0.52f, -1.0f});

        SceneObject& canvas = w.create("canvas");
        canvas.addWidget().hasCanvas = true;
        SceneObject& hud = w.create("hud");
        UI& u = hud.add<UI>();
        meter = &w.create("coinsMeter", &canvas);
        Widget& mw = meter->addWidget();
        mw.hasImage = true;
        mw.anchorMin = mw.anchorMax = {0.0f, 0.0f};  // top left
        mw.size = {200.0f, 100.0f};
        meter->localPosition = {150.0f, 100.0f, 2.0f};
        u.coinsMeter = meter;

        // The match driver only lends its camera and coin template here. Its creation hook
        // looks for the menu's managers, which this world lacks: two wiring mistakes, unread.
        SceneObject& driver = w.create("gameplay");
        Gameplay& g = driver.add<Gameplay>();
        g.setEnabled(false);
        g.mainCamera = camera;
        g.coinsonHead = Template{"coins", [](World& world) -> SceneObject& { return world.create("coinsBurst"); }};

        flight = &w.create("coinsCollection").add<Coinscollection>();
        w.closeBuildScope();
        tw.frames(1);
    }
    int logged() const {
        int n = 0;
        for (auto& l : tw.log.lines) n += l.rfind(kLogPrefix, 0) == 0;
        return n;
    }

    test::TestWorld tw;
    SceneObject* camera = nullptr;
    SceneObject* meter = nullptr;
    Coinscollection* flight = nullptr;
};

TEST_F(CoinscollectionTest, DestinationIsTheCounterThroughTheCamera) {
    EXPECT_EQ(flight->speed, 2.0f);
    Vec2 c = meter->widget()->rect.center();
    Vec3 screen{c.x, kReferenceHeight - c.y, 2.0f};
    EXPECT_EQ(Coinscollection::coinsDestination(tw.world), screen);
    EXPECT_EQ(Coinscollection::convertedDestination(tw.world), tw.world.screenToWorld(*camera, screen));
}

TEST_F(CoinscollectionTest, NothingHappensUntilMoveCoins) {
    tw.frames(10);
    EXPECT_EQ(logged(), 0);
    EXPECT_FALSE(Coinscollection::coinsClone(tw.world));
}

TEST_F(CoinscollectionTest, CopyMadeAtTheDestinationAndHeldThereEveryFrame) {
    Coinscollection::moveCoins(tw.world);
    SceneObject* copy = Coinscollection::coinsClone(tw.world).get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "coinsBurst");
    EXPECT_EQ(copy->position(), Coinscollection::convertedDestination(tw.world));
    tw.frames(3);
    EXPECT_EQ(logged(), 3);
    EXPECT_EQ(tw.log.lines.back(), kLogPrefix + toString(copy->position()));

    // Eased by lerp with t = speed x scaled frame time.
    Vec3 from = Coinscollection::convertedDestination(tw.world) + Vec3{1.0f, 0.0f, 0.0f};
    copy->setPosition(from);
    tw.frames(1);
    Vec3 expected = lerp(from, Coinscollection::convertedDestination(tw.world), 2.0f * test::TestWorld::kDt);
    EXPECT_NEAR(copy->position().x, expected.x, 1e-5f);
}

TEST_F(CoinscollectionTest, SceneLoadEndsTheFlight) {
    Coinscollection::moveCoins(tw.world);
    tw.frames(1);
    tw.world.loadScene(1);
    tw.frames(1);
    int before = logged();
    tw.frames(5);
    EXPECT_FALSE(Coinscollection::coinsClone(tw.world));
    EXPECT_EQ(logged(), before);
    EXPECT_EQ(tw.world.findByName("coinsBurst"), nullptr);
}

}  // namespace
}  // namespace sd
