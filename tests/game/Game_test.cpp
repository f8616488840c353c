// The game entry on stand-in scenes: what start assembles, how frames and steps advance
// time, input reaching the next frame, the pause on leaving a match, and stop.
#include "game/Game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scenes/Scenes.h"
#include "rules/ads/Analyticscall.h"
#include "hosts/common/HouseAds.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// Counts flushes over the in-memory store, which is how the tests see that stop and backgrounded
// ask for the settings to be made durable. The values themselves are kept as MemorySettings keeps
// them.
struct CountingSettings : MemorySettings {
    int flushes = 0;
    void flush() override { ++flushes; }
};

// A menu (0) and a match (1) whose canvas holds a pause button bound to "ongamePaused", a
// HUD text and, in an overlay that outlives scenes, another text.
class GameTest : public ::testing::Test {
protected:
    // Hands the game pointers into this fixture, so what they point at has to stay alive until
    // stop. It may be called again after a stop, as the pause test does for each of its cases.
    void start(HouseAds* ads = nullptr) {
        game.start({
            .services = {.log = &log, .analytics = &analytics},
            .settings = &settings,
            .seed = 3,
            .houseAds = ads,
            .registerScenes = [this](World& w) {
                w.registerScene(content::kMenuScene, [](World& world) { world.create("menuRoot"); });
                w.registerScene(content::kMatchScene, [this](World& world) { buildMatch(world); });
            },
        });
    }
    void buildMatch(World& w) {
        // The world owns what is created here. The fixture keeps only a plain pointer to the pause
        // button, which is of no use once that world has gone.
        SceneObject& canvas = w.create("canvas");
        canvas.addWidget().hasCanvas = true;
        pause = &w.create("pauseButton", &canvas);
        Widget& b = pause->addWidget();
        b.hasButton = true;
        b.hasImage = true;
        // The life token stands in for the bound component's lifetime: a test resets it and then
        // expects a press to call nothing.
        b.button.bind("ongamePaused", life, [this] { ++pauses; });
        SceneObject& level = w.create("levelText", &canvas);
        level.addWidget().hasText = true;
        level.widget()->text.text = "Level 1";
        SceneObject& overlay = w.create("overlay");
        // Created by the match scene yet marked to outlive it, so its text must not turn up among
        // the match's own texts.
        overlay.markSurvivesSceneLoads();
        overlay.addWidget().hasText = true;
    }
    // The step after loadScene gives the load a frame to take effect before inMatch is asked. A
    // failed ASSERT here leaves only this helper; the calling test runs on.
    void toMatch() {
        game.world()->loadScene(content::kMatchScene);
        game.step(1.0f / 60.0f);
        ASSERT_TRUE(game.inMatch());
    }

    test::RecordingLog log;
    test::RecordingAnalytics analytics;
    CountingSettings settings;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
    SceneObject* pause = nullptr;
    int pauses = 0;
    // Declared last and so destroyed first, while the log, analytics and settings it was given
    // still exist.
    Game game;
};

TEST_F(GameTest, StartAssemblesTheWorldAndLoadsTheMenu) {
    EXPECT_EQ(game.world(), nullptr);
    start();
    ASSERT_NE(game.world(), nullptr);
    EXPECT_EQ(game.world()->sceneIndex(), content::kMenuScene);
    EXPECT_NE(game.world()->findByName("menuRoot"), nullptr);
    EXPECT_EQ(Analyticscall::client(*game.world()), &analytics);
    EXPECT_EQ(&game.world()->settings(), &settings);
    game.event(KeyEvent{Key::Tab, true});
    game.stop();
    EXPECT_EQ(game.world(), nullptr);
    EXPECT_EQ(game.controls().focused(), nullptr) << "the focus went with the world";
    EXPECT_TRUE(game.accessibleLayer().buttons.empty());
    EXPECT_GE(settings.flushes, 1) << "stop makes the settings durable";
}

TEST_F(GameTest, AFrameIsClampedAndPlayedInShortStepsAStepIsExact) {
    start();
    // A reference into the running world, good only until stop.
    const Clock& clock = game.world()->time();
    // One second is cut to 1/3 s, and 1/3 divided by 1/60 makes 20 frames.
    game.frame(1.0f);  // a stall: a third of a second at most, in steps of 1/60 s
    EXPECT_EQ(clock.frame, 20u);
    EXPECT_NEAR(clock.unscaledTime, 1.0 / 3.0, 1e-5);
    // The negative time counts as zero, but one frame still runs: the count goes from 20 to 21 and
    // the time stands still.
    game.frame(-0.5f);  // a clock that went back plays nothing
    EXPECT_EQ(clock.frame, 21u);
    EXPECT_NEAR(clock.unscaledTime, 1.0 / 3.0, 1e-5);
    game.step(0.25f);  // the driver's step is one frame, however long
    EXPECT_EQ(clock.frame, 22u);
    EXPECT_NEAR(clock.unscaledTime, 1.0 / 3.0 + 0.25, 1e-5);
}

TEST_F(GameTest, PointerEventsReachTheNextFrame) {
    game.event(PointerEvent{PointerEvent::Kind::Press, {1.0f, 2.0f}});  // before start: dropped
    start();
    game.event(PointerEvent{PointerEvent::Kind::Press, {100.0f, 200.0f}});
    // An event only waits at first; the world's input shows it from the next step on.
    EXPECT_FALSE(game.world()->input().pointerWentDown());
    game.step(1.0f / 60.0f);
    EXPECT_TRUE(game.world()->input().pointerWentDown());
    // 200 is the second press's height; the press dropped before start had 2.
    EXPECT_FLOAT_EQ(game.world()->input().position().y, 200.0f);
    game.event(PointerEvent{PointerEvent::Kind::Release, {100.0f, 200.0f}});
    game.step(1.0f / 60.0f);
    EXPECT_TRUE(game.world()->input().pointerWentUp());
}

TEST_F(GameTest, LeavingPausesAMatchOnlyThroughItsShownInteractablePauseButton) {
    struct Case {
        const char* what;
        bool inMatch, shown, interactable, boundComponentLives;
        int pauses;
    };
    // The first row meets every condition and pauses once; each later row takes one condition away
    // and must pause nothing.
    const Case cases[] = {
        {"a running match", true, true, true, true, 1},
        {"the pause panel already open", true, false, true, true, 0},
        {"a pause button switched off", true, true, false, true, 0},
        {"a bound component that has gone", true, true, true, false, 0},
        {"the menu", false, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pauses = 0;
        // Renewed before the match is built, because the button binds whatever token is current
        // then and an earlier row may have reset it.
        life = std::make_shared<const bool>(true);
        start();
        if (c.inMatch) toMatch();
        // Null in the menu row, where buildMatch never runs, so that row's button flags go unused.
        if (pause) {
            pause->setActive(c.shown);
            pause->widget()->button.interactable = c.interactable;
        }
        if (!c.boundComponentLives) life.reset();
        // Taken just before leaving, so that flushes from earlier rows and their stops are not
        // counted.
        const int flushes = settings.flushes;
        game.backgrounded();
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(settings.flushes, flushes + 1) << "leaving makes the settings durable";
        // Cleared because stop takes the button away with its world; otherwise the menu row would
        // reach through a stale pointer.
        pause = nullptr;
        game.stop();
    }
}

TEST_F(GameTest, HeldSidewaysTheMatchPausesOnceAndOnlyLettingGoCountsUntilUpright) {
    start();
    toMatch();
    game.setSideways(true);
    game.setSideways(true);  // told again: still one pause
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(game.sideways());
    // Presses of every kind are the player's at a phone on its side: dropped.
    game.event(PointerEvent{PointerEvent::Kind::Press, {100.0f, 200.0f}});
    game.event(KeyEvent{Key::Escape, true});
    game.event(LayerEvent{LayerEvent::Kind::Tap});
    // Without this step the press could merely be waiting, and the check below would prove
    // nothing.
    game.step(1.0f / 60.0f);
    EXPECT_FALSE(game.world()->input().pointerWentDown());
    // A release still ends what was held before the turn.
    game.event(PointerEvent{PointerEvent::Kind::Release, {100.0f, 200.0f}});
    game.step(1.0f / 60.0f);
    EXPECT_TRUE(game.world()->input().pointerWentUp());
    game.setSideways(false);
    EXPECT_EQ(pauses, 1) << "upright again, the pause panel waits for the player";
    // The same press as before now gets through, so it was the turn that held it back.
    game.event(PointerEvent{PointerEvent::Kind::Press, {100.0f, 200.0f}});
    game.step(1.0f / 60.0f);
    EXPECT_TRUE(game.world()->input().pointerWentDown());
    EXPECT_TRUE(game.inMatch()) << "the same match all along";
}

TEST_F(GameTest, TheScreenSetBeforeStartIsTheWorldsFromItsFirstFrame) {
    const ScreenFit phone = ScreenFit::of(360, 800);
    game.setScreen(phone);
    start();
    EXPECT_FLOAT_EQ(game.world()->screen().screen.h, phone.screen.h);
    const ScreenFit tablet = ScreenFit::of(768, 1024);
    // With a world already running the new screen shows at once, with no step between.
    game.setScreen(tablet);
    EXPECT_FLOAT_EQ(game.world()->screen().screen.w, tablet.screen.w);
}

TEST_F(GameTest, MatchTextsAreTheMatchScenesOwnInCreationOrder) {
    start();
    EXPECT_TRUE(game.matchTexts().empty()) << "none in the menu";
    toMatch();
    using Texts = std::vector<std::pair<std::string, std::string>>;
    // Comparing the whole list also proves that the overlay's text is left out.
    EXPECT_EQ(game.matchTexts(), (Texts{{"levelText", "Level 1"}}));
}

TEST_F(GameTest, TheHouseAdsFollowTheWorld) {
    HouseAds ads;
    start(&ads);
    AdHandle h = ads.create(AdFormat::Interstitial, "unit", BannerPosition::Bottom);
    ads.load(h, AdRequest{});
    // Sixty steps of 1/60 s give the ad about one second of world time in which to load.
    for (int i = 0; i < 60; ++i) game.step(1.0f / 60.0f);
    EXPECT_TRUE(ads.isLoaded(h)) << "attached: the world's frames give it its clock";
    ads.show(h);
    EXPECT_TRUE(ads.overlayShown());
    // The ads are local to this test and go before the fixture's game does, so the world is
    // stopped while they still exist.
    game.stop();
    EXPECT_FALSE(ads.overlayShown()) << "detached: its overlay went with the world";
}

TEST(GameOwnScenes, WithoutStandInsTheGamesMenuLoads) {
    test::RecordingLog log;
    Game game;
    game.start({.services = {.log = &log}});  // no settings either: they live in memory
    ASSERT_NE(game.world(), nullptr);
    EXPECT_EQ(game.world()->sceneIndex(), content::kMenuScene);
    EXPECT_GT(game.world()->objectCount(), 10u);
    EXPECT_FALSE(game.inMatch());
    // Asserted, since front() on an empty list is undefined.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "game: no stored settings; progress lasts only as long as this run");
}

}  // namespace
}  // namespace sd
