// The ad manager on the house-ads client: the single live copy, the rewarded bonus from
// show to claim buttons, and the interstitial kept requested.
#include "rules/ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hosts/common/HouseAds.h"
#include "engine/UiOps.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/UI.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

class AdManagerTest : public ::testing::Test {
protected:
    // The client is handed to the world by address, so it has to exist first. Members are built in
    // the order they are declared, and ads stands before tw for that reason.
    explicit AdManagerTest(HouseAdsConfig config = {}) : ads(config), tw(7, &ads) {
        ads.attach(tw.world);
        // Set before the first manager exists, so its initialize and create operations are
        // recorded too. Each entry is the operation, a space and the unit, the form that traced()
        // matches.
        ads.setTrace([this](const std::string& op, const std::string& unit) { trace.push_back(op + " " + unit); });
        // Loading scene 0 builds another manager with a rewarded id of its own, so the trace can
        // tell its requests from those of the first copy.
        tw.world.registerScene(0, [this](World& w) { addManager(w, "rewarded-again"); });
        // Everything up to the closing of the scope is built as one piece. The ids are assigned
        // after the component is added, and they are in place by the time the manager makes its
        // requests, as the traced "create rewarded-1" shows.
        tw.world.openBuildScope();
        tw.world.create("gameManager").add<Gamemanager>();
        SceneObject& hud = tw.world.create("hud");
        UI& u = hud.add<UI>();
        // Each element is a button under the hud. The two watch buttons start shown and the two
        // claim buttons hidden, the state that closing a rewarded ad is expected to change.
        auto element = [&](const char* name, bool shown) {
            SceneObject& o = tw.world.create(name, &hud);
            o.addWidget().hasButton = true;
            o.setActive(shown);
            return &o;
        };
        u.rewardonlevelComplete = element("rewardonlevelComplete", true);
        u.rewardonlevelFaild = element("rewardonlevelFaild", true);
        u.claimrewardLevelcomplete = element("claimrewardLevelcomplete", false);
        u.claimrewardlevelFailed = element("claimrewardlevelFailed", false);
        hud_ = &u;
        first = &addManager(tw.world, "rewarded-1");
        tw.world.closeBuildScope();
        tw.frames(1);
    }
    // Runs while the world, the client and the trace are all still alive. Members are destroyed in
    // reverse order afterwards, the world before the client, so the client must have let go of it
    // by then.
    ~AdManagerTest() override { ads.detach(); }

    AdManager& addManager(World& w, const std::string& rewardedId) {
        AdManager& m = w.create("adManager").add<AdManager>();
        m.androidAppId = "app";
        m.androidrewardedId = rewardedId;
        m.androidInterstitialId = "inter";
        m.androidBannerId = "banner";
        return m;
    }
    // The extra tenth of a second carries the clock past the load delay, so a request made just
    // before is answered on return.
    void settle() { tw.advance(ads.config().loadDelaySeconds + 0.1f); }
    int traced(const std::string& line) const { return static_cast<int>(std::count(trace.begin(), trace.end(), line)); }
    bool claimShown() const {
        return widgets::isShown(hud_->claimrewardLevelcomplete) && widgets::isShown(hud_->claimrewardlevelFailed);
    }
    // Not the opposite of claimShown(): with just one of the two buttons visible both functions
    // return false, so tests check them separately to catch a half-changed pair.
    bool claimHidden() const {
        return !widgets::isShown(hud_->claimrewardLevelcomplete) && !widgets::isShown(hud_->claimrewardlevelFailed);
    }
    // Shows the loaded rewarded ad and either watches it to the end or skips it.
    void watchRewarded(bool toTheEnd) {
        // A fatal failure here leaves this helper only, not the test that called it. The ad must
        // have been loaded beforehand, usually through settle().
        ASSERT_TRUE(AdManager::isRewardedLoaded(tw.world));
        AdManager::o(tw.world)->showrewardedAds();
        tw.frames(1);
        EXPECT_EQ(tw.world.timeScale(), 0.0f);
        if (toTheEnd) {
            // The world's time scale is 0 by now, yet the ad still runs to its end: its length is
            // measured on a clock that the freeze does not stop.
            tw.advance(ads.config().rewardedSeconds + 0.1f);
            ads.pressClose();
        } else {
            tw.advance(1.0f);
            ads.pressSkip();
        }
        // One more frame lets the close reach the manager before the caller looks at the buttons
        // and the time scale.
        tw.frames(1);
    }

    HouseAds ads;
    test::TestWorld tw;
    std::vector<std::string> trace;
    AdManager* first = nullptr;
    UI* hud_ = nullptr;
};

TEST_F(AdManagerTest, FirstCopyBecomesLiveAndRequestsBoth) {
    EXPECT_EQ(AdManager::o(tw.world), first);
    EXPECT_TRUE(first->object().survivesSceneLoads());
    EXPECT_EQ(traced("initialize app"), 1);
    EXPECT_EQ(traced("create inter"), 1);
    EXPECT_EQ(traced("create rewarded-1"), 1);
    EXPECT_TRUE(tw.log.has("requesting interstitial"));
    // The fixture has run a single frame, shorter than the load delay, so both requests are made
    // but unanswered until settle().
    EXPECT_FALSE(AdManager::isRewardedLoaded(tw.world));
    settle();
    EXPECT_TRUE(AdManager::isRewardedLoaded(tw.world));
    EXPECT_TRUE(first->IsInterstitialReady());
    EXPECT_EQ(tw.log.count("HandleRewardedAdLoaded event received"), 1);
    EXPECT_EQ(tw.log.count("HandleInterstitialLoaded event received"), 1);
}

// Returning to the menu builds a second copy: it goes, but only after one rewarded request,
// whose answer then reaches nobody.
TEST_F(AdManagerTest, SecondCopyDestroysItselfButStillRequestsOnce) {
    // Lets the first copy's rewarded ad load before the scene changes. The loaded text is then in
    // the log once, and the count at the end can show whether the second copy's answer added
    // another.
    settle();
    tw.world.loadScene(0);
    // Gives the scene load and the second copy's removal time to happen; after them the search by
    // name finds a single manager.
    tw.frames(2);
    EXPECT_EQ(AdManager::o(tw.world), first);
    EXPECT_EQ(tw.world.findAllByName("adManager").size(), 1u);
    EXPECT_EQ(traced("create rewarded-again"), 1);
    EXPECT_EQ(traced("load rewarded-again"), 1);
    EXPECT_EQ(traced("initialize app"), 1);
    EXPECT_EQ(traced("create inter"), 1);
    settle();
    EXPECT_EQ(tw.log.count("HandleRewardedAdLoaded event received"), 1);
}

// Either way the close frees the game, hides both watch buttons, clears the earned flag and
// asks for a new rewarded ad at once; only an ad watched to its end shows the claim buttons.
TEST_F(AdManagerTest, ClosingARewardedAdShowsTheClaimButtonsOnlyIfWatchedToTheEnd) {
    for (bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd ? "watched to the end" : "skipped");
        // Both rounds share one fixture, so the buttons go back to their starting state. Without
        // this the claim buttons from the watched round would still be visible in the skipped one.
        widgets::show(hud_->rewardonlevelComplete);
        widgets::show(hud_->rewardonlevelFaild);
        widgets::hide(hud_->claimrewardLevelcomplete);
        widgets::hide(hud_->claimrewardlevelFailed);
        settle();
        // Taken after loading and before showing, so the one extra request found later comes from
        // the close.
        const int requests = traced("create rewarded-1");
        watchRewarded(toTheEnd);
        EXPECT_EQ(tw.world.timeScale(), 1.0f);
        EXPECT_FALSE(widgets::isShown(hud_->rewardonlevelComplete));
        EXPECT_FALSE(widgets::isShown(hud_->rewardonlevelFaild));
        EXPECT_EQ(claimShown(), toTheEnd);
        EXPECT_EQ(claimHidden(), !toTheEnd);
        // Cleared even after a full watch. If the flag stayed set, skipping the next ad would show
        // the claim buttons for a reward already given.
        EXPECT_FALSE(Gamemanager::gameManager(tw.world)->rewardEarned);
        EXPECT_EQ(traced("create rewarded-1"), requests + 1);
        EXPECT_TRUE(tw.log.has("HandleRewardedAdOpening event received"));
        EXPECT_TRUE(tw.log.has("HandleRewardedAdClosed event received"));
    }
}

TEST_F(AdManagerTest, TwoRewardsInARowFirstEarnedSecondNot) {
    settle();
    watchRewarded(true);
    ASSERT_TRUE(claimShown());
    widgets::hide(hud_->claimrewardLevelcomplete);  // as the claim does
    widgets::hide(hud_->claimrewardlevelFailed);
    // Loads the replacement that the first close asked for; without this wait watchRewarded()
    // would stop at its check for a loaded ad.
    settle();
    watchRewarded(false);
    EXPECT_TRUE(claimHidden());
}

TEST_F(AdManagerTest, ShowRewardedWithNothingLoadedDoesNothing) {
    // No settle() came first, so the setup's request is still loading. The call must neither reach
    // the client nor freeze the game, since no ad would ever close to free it again.
    first->showrewardedAds();
    tw.frames(1);
    EXPECT_EQ(traced("show rewarded-1"), 0);
    EXPECT_EQ(tw.world.timeScale(), 1.0f);
}

// Loaded or not, ShowInterstitial asks for a new one 1 s of game time later.
TEST_F(AdManagerTest, InterstitialReplacedOneSecondAfterEveryShow) {
    // The unloaded round has to come first: it relies on the setup's request being unanswered, and
    // the loaded round then waits for an answer.
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "not loaded");
        if (loaded) settle();
        ASSERT_EQ(first->IsInterstitialReady(), loaded);
        int before = tw.log.count("requesting interstitial");
        first->ShowInterstitial();
        tw.frames(1);
        EXPECT_EQ(ads.overlayShown(), loaded);
        if (loaded) {
            EXPECT_EQ(tw.world.timeScale(), 0.0f);
            EXPECT_TRUE(tw.log.has("interstitial opened"));
            // Three seconds would be ample for the one second wait if it ran on real time. That
            // the count has not changed shows the wait is held up by the freeze and resumes after
            // the close.
            tw.advance(3.0f);  // game time stands still under the ad
            EXPECT_EQ(tw.log.count("requesting interstitial"), before);
            ads.pressClose();
            tw.frames(1);
            EXPECT_EQ(tw.world.timeScale(), 1.0f);
            EXPECT_TRUE(tw.log.has("HandleInterstitialClosed event received"));
        }
        // The two steps bracket the wait: 0.9 s plus the frame already run stays below one second,
        // and another 0.15 s takes it past.
        tw.advance(0.9f);
        EXPECT_EQ(tw.log.count("requesting interstitial"), before);
        tw.advance(0.15f);
        EXPECT_EQ(tw.log.count("requesting interstitial"), before + 1);
    }
}

TEST_F(AdManagerTest, BannerOperations) {
    first->DestroyBanner();  // none yet: nothing happens
    EXPECT_EQ(traced("destroy banner"), 0);
    first->ShowBannerTop();
    first->ShowBannerBottom();
    // Showing the bottom banner first destroys the top one, so one banner exists at a time.
    EXPECT_EQ(traced("destroy banner"), 1);
    settle();
    // Two banners were requested within one load delay, but the first was destroyed before its
    // answer, so just the second reports that it loaded.
    EXPECT_EQ(tw.log.count("HandleAdLoaded event received"), 1);
    first->DestroyBanner();
    EXPECT_EQ(traced("destroy banner"), 2);
}

// Every callback writes its fixed text, the client's message appended where there is one;
// the opening and closing ones also freeze and free the game.
TEST_F(AdManagerTest, EveryCallbackLogsItsFixedText) {
    const std::string m = "boom";
    struct Row {
        std::function<void()> call;
        // The exact lines the call must write, in order. An empty list means it must write
        // nothing, as for the earned reward.
        std::vector<std::string> lines;
        float timeScaleAfter;  // < 0: unchanged
    };
    const std::vector<Row> rows{
        {[&] { first->HandleRewardedAdLoaded(); }, {"HandleRewardedAdLoaded event received"}, -1},
        {[&] { first->HandleRewardedAdFailedToLoad(m); },
         {"HandleRewardedAdFailedToLoad event received with message: boom"}, -1},
        {[&] { first->HandleRewardedAdOpening(); }, {"HandleRewardedAdOpening event received"}, 0.0f},
        {[&] { first->HandleRewardedAdFailedToShow(m); },
         {"HandleRewardedAdFailedToShow event received with message: boom"}, -1},
        {[&] { first->HandleUserEarnedReward(); }, {}, -1},
        {[&] { first->HandleRewardedAdClosed(); }, {"HandleRewardedAdClosed event received"}, 1.0f},
        {[&] { first->HandleInterstitialLoaded(); }, {"HandleInterstitialLoaded event received"}, -1},
        {[&] { first->HandleInterstitialFailedToLoad(m); },
         {"HandleInterstitialFailedToLoad event received with message: boom"}, -1},
        {[&] { first->HandleInterstitialOpened(); },
         {"HandleInterstitialOpened event received", "interstitial opened"}, 0.0f},
        {[&] { first->HandleInterstitialClosed(); }, {"HandleInterstitialClosed event received"}, 1.0f},
        {[&] { first->HandleInterstitialLeftApplication(); },
         {"HandleInterstitialLeftApplication event received"}, -1},
        {[&] { first->HandleAdLoaded(); }, {"HandleAdLoaded event received"}, -1},
        {[&] { first->HandleFailedToReceiveAd(m); },
         {"HandleFailedToReceiveAd event received with message: boom"}, -1},
        {[&] { first->HandleAdOpened(); }, {"HandleAdOpened event received"}, -1},
        {[&] { first->HandleAdClosed(); }, {"HandleAdClosed event received"}, -1},
        {[&] { first->HandleAdLeftApplication(); }, {"HandleAdLeftApplication event received"}, -1},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // Neither value is 0 or 1, so a callback that freezes or frees the game cannot be mistaken
        // for one that leaves the scale alone. Alternating them also shows the value belongs to
        // this row.
        const float scaleBefore = i % 2 ? 0.5f : 0.25f;
        tw.world.setTimeScale(scaleBefore);
        // Marks where this row's lines begin in a log that keeps growing. No frame runs between
        // the mark and the comparison, so what follows it comes from the call alone.
        const std::size_t before = tw.log.lines.size();
        rows[i].call();
        std::vector<std::string> written(tw.log.lines.begin() + static_cast<std::ptrdiff_t>(before), tw.log.lines.end());
        EXPECT_EQ(written, rows[i].lines);
        EXPECT_EQ(tw.world.timeScale(), rows[i].timeScaleAfter < 0 ? scaleBefore : rows[i].timeScaleAfter);
    }
}

class AdManagerNoFillTest : public AdManagerTest {
protected:
    // Every load fails after half a second, which sets the pace of the retries counted in the
    // tests below.
    AdManagerNoFillTest()
        : AdManagerTest({.fill = false, .loadDelaySeconds = 0.5f, .rewardedSeconds = 5.0f,
                         .interstitialCloseAfterSeconds = 2.0f}) {}
};

// A failed rewarded load asks again at once, without limit, but one attempt per load delay.
TEST_F(AdManagerNoFillTest, FailedRewardedLoadAsksAgainEachTime) {
    // Failures fall at about 0.5, 1.0, 1.5 and 2.0 s, four in all. Each asks again, so with the
    // setup's request there are five. The extra 0.05 s keeps the fourth failure inside the window.
    tw.advance(2.05f);
    EXPECT_EQ(tw.log.count("HandleRewardedAdFailedToLoad event received with message: No fill"), 4);
    EXPECT_EQ(traced("create rewarded-1"), 5);
    EXPECT_EQ(tw.log.count("HandleInterstitialFailedToLoad event received with message: No fill"), 1);
    EXPECT_EQ(tw.log.count("requesting interstitial"), 1) << "interstitials wait for the next show";
    EXPECT_FALSE(AdManager::isRewardedLoaded(tw.world));
}

// A match scene asking while a load is in flight must not start a second retry chain.
TEST_F(AdManagerNoFillTest, RequestWhileLoadingKeepsOneRetryChain) {
    AdManager::o(tw.world)->createrewardedadsRequest();  // the first load is still in flight
    // Passes over the start, where the extra request was made, so the count below covers a steady
    // stretch. A second chain would still be running here and would give 20 requests in the next 5
    // s.
    tw.advance(5.0f);
    int requests = traced("create rewarded-1");
    tw.advance(5.0f);
    // One chain makes one request per load delay: 10 in 5 s, not twice as many.
    EXPECT_EQ(traced("create rewarded-1") - requests, 10);
}

}  // namespace
}  // namespace sd
