// The house-ads client on its own: loads, fill, the overlay's buttons, delivery order and
// lifetimes. The overlay is driven through real pointer taps on its buttons.
//
// Ideas not written yet: a banner's position on screen once the renderer draws banners.
#include "hosts/common/HouseAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "engine/ScreenFit.h"
#include "engine/UiOps.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

struct Recorder : LifelineOwner {
    std::vector<std::string> events;
};

class HouseAdsTest : public ::testing::Test {
protected:
    explicit HouseAdsTest(HouseAdsConfig config = {}) : ads(config), tw(7, &ads) { ads.attach(tw.world); }
    ~HouseAdsTest() override { ads.detach(); }

    AdHandle make(AdFormat format, Recorder& r, const std::string& unit = "unit") {
        AdHandle h = ads.create(format, unit, BannerPosition::Bottom);
        for (AdEvent e : {AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::FailedToShow,
                          AdEvent::EarnedReward, AdEvent::Closed, AdEvent::LeftApplication})
            ads.subscribe(h, e, [&r, e](const std::string& m) {
                r.events.push_back(std::string(adEventName(e)) + (m.empty() ? "" : ":" + m));
            }, r.lifeline());
        return h;
    }
    void loadNow(AdHandle h) {
        ads.load(h, AdRequest{});
        tw.advance(ads.config().loadDelaySeconds + 0.05f);
    }
    SceneObject* button(const char* name) { return tw.world.findByName(name); }
    // A real tap on the shown button, through the world's click phase.
    void tapButton(const char* name) {
        SceneObject* b = button(name);
        ASSERT_TRUE(b);
        tw.world.layoutWidgets();
        tw.tap(b->widget()->rect.center());
    }

    HouseAds ads;
    test::TestWorld tw;
};

TEST_F(HouseAdsTest, LoadCompletesAfterTheDelayOnUnscaledTime) {
    Recorder r;
    AdHandle h = make(AdFormat::Rewarded, r);
    tw.world.setTimeScale(0.0f);  // a network does not pause with the game
    ads.load(h, AdRequest{});
    tw.advance(ads.config().loadDelaySeconds - 0.05f);
    EXPECT_FALSE(ads.isLoaded(h));
    EXPECT_TRUE(r.events.empty());
    tw.advance(0.1f);
    EXPECT_TRUE(ads.isLoaded(h));
    EXPECT_EQ(r.events, std::vector<std::string>{"Loaded"});
}

TEST_F(HouseAdsTest, RewardedWatchedToTheEndEarnsThenCloses) {
    Recorder r;
    AdHandle h = make(AdFormat::Rewarded, r);
    loadNow(h);
    ads.show(h);
    EXPECT_EQ(r.events, std::vector<std::string>{"Loaded"}) << "callbacks wait for the main loop";
    tw.frames(1);
    EXPECT_EQ(r.events.back(), "Opening");
    EXPECT_TRUE(ads.overlayShown());
    EXPECT_FALSE(ads.isLoaded(h)) << "an ad is seen once";

    SceneObject* overlay = tw.world.findByName("adOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->survivesSceneLoads());
    EXPECT_GT(overlay->widget()->canvas.order, 1000);
    EXPECT_EQ(widgets::text(tw.world.findByName("adTitle")), "Advertisement");
    EXPECT_EQ(button("adSkip")->widget()->button.action, "adSkip");
    EXPECT_EQ(button("adClose")->widget()->button.action, "adClose");
    EXPECT_EQ(widgets::sprite(tw.world.findByName("adBackground")).id, "ad/overlay");

    tw.advance(ads.config().rewardedSeconds - 0.2f);
    EXPECT_TRUE(widgets::isShown(button("adSkip")));
    EXPECT_FALSE(widgets::isShown(button("adClose")));
    tw.advance(0.3f);
    EXPECT_FALSE(widgets::isShown(button("adSkip")));
    EXPECT_TRUE(widgets::isShown(button("adClose")));

    tapButton("adClose");
    tw.frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"Loaded", "Opening", "EarnedReward", "Closed"}));
    EXPECT_FALSE(ads.overlayShown());
}

TEST_F(HouseAdsTest, RewardedSkippedEarnsNothing) {
    Recorder r;
    AdHandle h = make(AdFormat::Rewarded, r);
    loadNow(h);
    ads.show(h);
    tw.advance(1.0f);
    tapButton("adSkip");
    tw.frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"Loaded", "Opening", "Closed"}));
    EXPECT_FALSE(ads.overlayShown());
}

TEST_F(HouseAdsTest, InterstitialClosableAfterTwoSecondsWithoutSkip) {
    Recorder r;
    AdHandle h = make(AdFormat::Interstitial, r);
    loadNow(h);
    ads.show(h);
    tw.advance(ads.config().interstitialCloseAfterSeconds - 0.1f);
    EXPECT_FALSE(widgets::isShown(button("adClose")));
    EXPECT_FALSE(widgets::isShown(button("adSkip")));
    ads.pressClose();  // too early: ignored
    tw.frames(1);
    EXPECT_TRUE(ads.overlayShown());
    tw.advance(0.2f);
    tapButton("adClose");
    tw.frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"Loaded", "Opening", "Closed"}));
}

TEST_F(HouseAdsTest, ShowingWhatIsNotLoadedFailsToShow) {
    Recorder r;
    AdHandle h = make(AdFormat::Rewarded, r);
    ads.show(h);
    tw.frames(1);
    EXPECT_EQ(r.events, std::vector<std::string>{"FailedToShow:Ad not loaded"});
    EXPECT_FALSE(ads.overlayShown());
}

TEST_F(HouseAdsTest, OverlaySurvivesASceneLoad) {
    tw.world.registerScene(1, [](World& w) { w.create("matchRoot"); });
    Recorder r;
    AdHandle h = make(AdFormat::Interstitial, r);
    loadNow(h);
    ads.show(h);
    tw.world.loadScene(1);
    tw.frames(2);
    EXPECT_TRUE(ads.overlayShown());
    tw.advance(2.5f);
    tapButton("adClose");
    tw.frames(1);
    EXPECT_EQ(r.events.back(), "Closed");
}

// On a screen taller and wider than the frame, the game's buttons against the screen's
// edges lie outside the frame: the open ad covers them as well, so none can be pressed.
TEST_F(HouseAdsTest, TheOpenAdCoversTheWholeScreen) {
    tw.world.setScreen(ScreenFit::of(1280.0f, 700.0f));
    SceneObject& canvasObj = tw.world.create("gameCanvas");
    canvasObj.addWidget().hasCanvas = true;
    SceneObject& corner = tw.world.create("cornerButton", &canvasObj);
    Widget& cw = corner.addWidget();
    cw.anchorTo = AnchorTo::Edges;
    cw.anchorMin = cw.anchorMax = {0.0f, 0.0f};
    cw.pivot = {0.0f, 0.0f};
    cw.size = {60.0f, 60.0f};
    cw.hasButton = true;
    Recorder r;
    AdHandle h = make(AdFormat::Interstitial, r);
    loadNow(h);
    tw.world.layoutWidgets();
    const Rect& screen = tw.world.screen().screen;
    ASSERT_LT(cw.rect.x, 0.0f) << "the corner button stands beside the frame";
    ASSERT_EQ(tw.world.buttonAt(cw.rect.center()), &corner);
    ads.show(h);
    tw.frames(1);
    tw.world.layoutWidgets();
    for (Vec2 p : {cw.rect.center(), Vec2{screen.x + 1.0f, screen.y + 1.0f},
                   Vec2{screen.x + screen.w - 1.0f, screen.y + screen.h - 1.0f}})
        EXPECT_NE(tw.world.buttonAt(p), &corner) << p.x << "," << p.y;
    EXPECT_TRUE(World::shown(*button("adBackground")));
    const Rect drawn = button("adBackground")->widget()->rect;
    EXPECT_TRUE(drawn.contains({screen.x, screen.y}) && drawn.contains({screen.x + screen.w, screen.y + screen.h}));
}

TEST_F(HouseAdsTest, NothingReachesAGoneSubscriberOrADestroyedAd) {
    auto gone = std::make_unique<Recorder>();
    Recorder kept;
    AdHandle a = make(AdFormat::Rewarded, *gone);
    AdHandle b = make(AdFormat::Interstitial, kept);
    ads.load(a, AdRequest{});
    ads.load(b, AdRequest{});
    gone.reset();
    ads.destroy(b);
    tw.advance(1.0f);
    EXPECT_TRUE(kept.events.empty());
    EXPECT_TRUE(ads.isLoaded(a));
    EXPECT_FALSE(ads.isLoaded(b));
}

class HouseAdsNoFillTest : public HouseAdsTest {
protected:
    HouseAdsNoFillTest()
        : HouseAdsTest({.fill = false, .loadDelaySeconds = 0.0f, .rewardedSeconds = 5.0f,
                        .interstitialCloseAfterSeconds = 2.0f}) {}
};

// A handler that loads again at once must wait for a later frame, even with no delay.
TEST_F(HouseAdsNoFillTest, ReloadFromTheFailureHandlerDoesNotSpinWithinAFrame) {
    int failures = 0;
    LifelineOwner me;
    AdHandle h = ads.create(AdFormat::Rewarded, "r", BannerPosition::Bottom);
    ads.subscribe(h, AdEvent::FailedToLoad, [&](const std::string& m) {
        EXPECT_EQ(m, "No fill");
        ++failures;
        ads.load(h, AdRequest{});
    }, me.lifeline());
    ads.load(h, AdRequest{});
    tw.frames(10);
    EXPECT_GE(failures, 9);
    EXPECT_LE(failures, 10);
}

// The advertising manager's way with a rewarded ad: on a failed load (or a close), a new ad
// for the same unit replaces the old one, which is dropped, not destroyed. The dropped ones
// are released once nothing is left for them to do, so an hour offline holds a few ads, not
// thousands; every callback still arrives, an in-flight load of a dropped ad included.
TEST_F(HouseAdsNoFillTest, DroppedAdsAreReleasedOnceTheyCanDoNothingMore) {
    LifelineOwner me;
    std::vector<std::string> seen;
    std::function<void()> request = [&] {
        AdHandle h = ads.create(AdFormat::Rewarded, "r", BannerPosition::Bottom);
        ads.subscribe(h, AdEvent::FailedToLoad, [&, h](const std::string& m) {
            seen.push_back(std::to_string(h) + " " + m);
            request();
        }, me.lifeline());
        ads.load(h, AdRequest{});
    };
    request();
    request();  // a second request while the first is in flight (a new match scene does so)
    std::size_t most = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        tw.frames(1);
        most = std::max(most, ads.adsHeld());
    }
    EXPECT_LE(most, 4u);
    EXPECT_GE(seen.size(), 2u * 3500u) << "two chains of requests, one failure a frame each";
    EXPECT_EQ(seen[0], "1 No fill");
    EXPECT_EQ(seen[1], "2 No fill") << "the dropped ad's load still reported";
}

// With fill, each watched ad is dropped after its close; it goes too.
TEST_F(HouseAdsTest, WatchedAdsDroppedAfterTheirCloseAreReleased) {
    Recorder r;
    for (int i = 0; i < 20; ++i) {
        AdHandle h = make(AdFormat::Rewarded, r);
        loadNow(h);
        ads.show(h);
        tw.advance(ads.config().rewardedSeconds + 0.1f);
        ads.pressClose();
        tw.frames(2);
    }
    EXPECT_EQ(ads.adsHeld(), 1u);
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "Closed"), 20);
}

// A loaded ad dropped by a subscriber that lives on stays (it may still show it); one that
// only a watcher hears goes, and the watcher still hears every ad it was told of.
TEST_F(HouseAdsTest, ALoadedDroppedAdStaysForASubscriberButNotForAWatcher) {
    for (const bool watched : {false, true}) {
        HouseAds client;
        test::TestWorld world(7, &client);
        client.attach(world.world);
        LifelineOwner holder;
        int loads = 0;
        for (int i = 0; i < 10; ++i) {
            AdHandle h = client.create(AdFormat::Rewarded, "r", BannerPosition::Bottom);
            auto heard = [&loads](const std::string&) { ++loads; };
            if (watched)
                client.watch(h, AdEvent::Loaded, heard, holder.lifeline());
            else
                client.subscribe(h, AdEvent::Loaded, heard, holder.lifeline());
            client.load(h, AdRequest{});
            world.advance(client.config().loadDelaySeconds + 0.05f);
        }
        world.frames(2);
        EXPECT_EQ(loads, 10) << (watched ? "watched" : "subscribed");
        EXPECT_EQ(client.adsHeld(), watched ? 1u : 10u) << (watched ? "watched" : "subscribed");
        client.detach();
    }
}

// Either may go first. A client that goes leaves the world's frame and takes its overlay
// with it; a world that goes is forgotten, so the client never reaches into it.
TEST(HouseAdsLifetime, TheClientAndTheWorldMayGoInEitherOrder) {
    struct Ticks : FrameHook {
        int n = 0;
        void onFrame(World&) override { ++n; }
    } ticks;
    {
        auto ads = std::make_unique<HouseAds>();
        test::TestWorld tw(7, ads.get());
        ads->attach(tw.world);
        tw.world.addFrameHook(&ticks);
        AdHandle h = ads->create(AdFormat::Interstitial, "unit", BannerPosition::Bottom);
        ads->load(h, AdRequest{});
        tw.advance(1.0f);
        ads->show(h);
        ASSERT_NE(tw.world.findByName("adOverlay"), nullptr);
        ads.reset();
        tw.frames(3);  // a hook left behind would be called on a freed client here
        EXPECT_GT(ticks.n, 60);
        EXPECT_EQ(tw.world.findByName("adOverlay"), nullptr);
        tw.world.removeFrameHook(&ticks);
    }
    {
        HouseAds ads;
        auto tw = std::make_unique<test::TestWorld>(7, &ads);
        ads.attach(tw->world);
        AdHandle h = ads.create(AdFormat::Rewarded, "unit", BannerPosition::Bottom);
        ads.load(h, AdRequest{});
        tw->advance(1.0f);
        ads.show(h);
        tw.reset();
        ads.destroy(h);  // would update an overlay in the freed world
        EXPECT_FALSE(ads.overlayShown());
    }
}

}  // namespace
}  // namespace sd
