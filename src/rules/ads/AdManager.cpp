/*
 * Runs three kinds of ad through one path: createAndLoad makes a handle, hooks up its handlers and
 * starts the load, and the outcome comes back later as events. The kinds differ in how they are
 * renewed: a rewarded ad is requested again after a failed load and after closing, an interstitial
 * shortly after ShowInterstitial, a banner whenever one is asked for. Rewarded and interstitial
 * ads stop the world's time scale on opening and set it to 1 on closing. An earned reward travels
 * through Gamemanager's rewardEarned flag, set by one event and consumed when the ad closes.
 */
#include "rules/ads/AdManager.h"

#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/UI.h"

namespace sd {

namespace {
constexpr float kInterstitialReplaceSeconds = 1.0f;
}

AdManager::AdManager() = default;

// Clears the slot only when it still points here, so the destruction of a later copy leaves the
// first manager in place.
AdManager::~AdManager() {
    if (attached() && o(world()) == this) o(world()) = nullptr;
}

AdClient& AdManager::client() const { return world().ads(); }

void AdManager::log(const std::string& line) const { world().log().write(line); }

void AdManager::onCreate() {
    if (!o(world())) {
        o(world()) = this;
        object().markSurvivesSceneLoads();
        // The client is initialized before the first request goes to it, and only by the copy that
        // takes the slot.
        client().initialize(androidAppId);
        RequestInterstitial();
    } else {
        // A later load of the menu brings another copy; the first one stays live.
        world().destroy(object());
    }
    createrewardedadsRequest();
}

// ---- rewarded ---------------------------------------------------------------------------

void AdManager::createrewardedadsRequest() {
    // The previous handle is dropped, not destroyed: a load it has in flight still reports.
    // Only the current one retries a failed load, though: if a dropped one did too, every
    // request made while a load was in flight would start a retry chain of its own, and
    // without fill the chains would multiply for as long as the game runs.
    const unsigned generation = ++rewardedGeneration_;
    rewardedAd = createAndLoad(AdFormat::Rewarded, androidrewardedId, BannerPosition::Bottom,
                               {{AdEvent::Loaded, [this](const std::string&) { HandleRewardedAdLoaded(); }},
                                {AdEvent::FailedToLoad,
                                 [this, generation](const std::string& m) {
                                     // The handler keeps its own generation by value. If request 1
                                     // is still loading when request 2 is made, a failure of 1
                                     // compares 1 with 2 and is only logged, while a failure of 2
                                     // matches and asks again.
                                     if (generation == rewardedGeneration_)
                                         HandleRewardedAdFailedToLoad(m);
                                     else
                                         log("HandleRewardedAdFailedToLoad event received with message: " + m);
                                 }},
                                {AdEvent::Opening, [this](const std::string&) { HandleRewardedAdOpening(); }},
                                {AdEvent::FailedToShow, [this](const std::string& m) { HandleRewardedAdFailedToShow(m); }},
                                {AdEvent::EarnedReward, [this](const std::string&) { HandleUserEarnedReward(); }},
                                {AdEvent::Closed, [this](const std::string&) { HandleRewardedAdClosed(); }}});
}

// Shared by the three kinds of ad. The caller stores the returned unit over its old one, so an old
// handle that has to be destroyed must be destroyed before this call.
AdUnit AdManager::createAndLoad(AdFormat format, const std::string& unitId, BannerPosition position,
                                std::initializer_list<std::pair<AdEvent, AdCallback>> handlers) {
    AdClient& c = client();
    AdUnit unit{c.create(format, unitId, position), &c};
    // Handlers are subscribed before the load starts, so that no event of the load can come too
    // early to be heard. The lifeline ties each subscription to this component.
    for (const auto& [event, handler] : handlers) c.subscribe(unit.handle, event, handler, lifeline());
    c.load(unit.handle, CreateAdRequest());
    return unit;
}

// Does nothing when no ad is ready: the request is not remembered, and nothing is shown later when
// the load finishes.
void AdManager::showrewardedAds() {
    if (rewardedAd.IsLoaded()) client().show(rewardedAd.handle);
}

void AdManager::HandleRewardedAdLoaded() { log("HandleRewardedAdLoaded event received"); }

// Asks again at once, without limit; the client never answers within the same frame, so
// with no fill this is one attempt per load delay, not a spin.
void AdManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    log("HandleRewardedAdFailedToLoad event received with message: " + message);
    createrewardedadsRequest();
}

void AdManager::HandleRewardedAdOpening() {
    // Freezes the game's scaled time while the ad is up; HandleRewardedAdClosed sets it going
    // again.
    world().setTimeScale(0.0f);
    log("HandleRewardedAdOpening event received");
}

void AdManager::HandleRewardedAdFailedToShow(const std::string& message) {
    log("HandleRewardedAdFailedToShow event received with message: " + message);
}

// Only records the reward. The claim buttons wait for HandleRewardedAdClosed, which reads the
// flag, so this event has to arrive before the close.
void AdManager::HandleUserEarnedReward() {
    if (Gamemanager* gm = Gamemanager::live(world())) gm->rewardEarned = true;
}

void AdManager::HandleRewardedAdClosed() {
    log("HandleRewardedAdClosed event received");
    world().setTimeScale(1.0f);
    Gamemanager* gm = Gamemanager::live(world());
    // A rewarded ad is shown only from a result panel, and it covers the screen until it
    // closes, so its close finds the match HUD.
    if (UI* hud = UI::live(world())) {
        // The offer buttons go away whether or not the reward was earned; the claim buttons appear
        // only if it was. Both panels are updated because nothing here tells which of them is
        // open.
        widgets::hide(hud->rewardonlevelComplete);
        widgets::hide(hud->rewardonlevelFaild);
        if (gm && gm->rewardEarned) {
            widgets::show(hud->claimrewardLevelcomplete);
            widgets::show(hud->claimrewardlevelFailed);
        }
    }
    createrewardedadsRequest();
    // Cleared only after the check above, so that one earned reward cannot bring up the claim
    // buttons again when a later ad is closed early.
    if (gm) gm->rewardEarned = false;
}

// ---- interstitial -----------------------------------------------------------------------

void AdManager::RequestInterstitial() {
    // Unlike a rewarded request, this destroys the previous handle first, so at most one
    // interstitial is held at a time.
    log("requesting interstitial");
    if (interstitial) client().destroy(interstitial.handle);
    interstitial = createAndLoad(
        AdFormat::Interstitial, androidInterstitialId, BannerPosition::Bottom,
        {{AdEvent::Loaded, [this](const std::string&) { HandleInterstitialLoaded(); }},
         {AdEvent::FailedToLoad, [this](const std::string& m) { HandleInterstitialFailedToLoad(m); }},
         {AdEvent::Opening, [this](const std::string&) { HandleInterstitialOpened(); }},
         {AdEvent::Closed, [this](const std::string&) { HandleInterstitialClosed(); }},
         {AdEvent::LeftApplication, [this](const std::string&) { HandleInterstitialLeftApplication(); }}});
}

bool AdManager::IsInterstitialReady() const { return interstitial.IsLoaded(); }

// The replacement is scheduled even when nothing was ready to show, so a call that finds no ad
// still leads to a fresh request.
void AdManager::ShowInterstitial() {
    if (interstitial.IsLoaded()) client().show(interstitial.handle);
    start(loadInter());
}

// Waits before replacing, because RequestInterstitial destroys the current handle, which
// ShowInterstitial may have passed to show just before.
Routine AdManager::loadInter() {
    co_await wait(kInterstitialReplaceSeconds);
    RequestInterstitial();
}

void AdManager::HandleInterstitialLoaded() { log("HandleInterstitialLoaded event received"); }

// A failed load is not retried here; the next ShowInterstitial brings the next attempt through
// loadInter.
void AdManager::HandleInterstitialFailedToLoad(const std::string& message) {
    log("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdManager::HandleInterstitialOpened() {
    world().setTimeScale(0.0f);
    log("HandleInterstitialOpened event received");
    log("interstitial opened");
}

void AdManager::HandleInterstitialClosed() {
    // Undoes the freeze made in HandleInterstitialOpened.
    world().setTimeScale(1.0f);
    log("HandleInterstitialClosed event received");
}

void AdManager::HandleInterstitialLeftApplication() {
    log("HandleInterstitialLeftApplication event received");
}

// ---- banner -----------------------------------------------------------------------------

void AdManager::ShowBannerTop() { showBanner(BannerPosition::Top); }
void AdManager::ShowBannerBottom() { showBanner(BannerPosition::Bottom); }

// The position is fixed when the unit is created, so moving the banner from top to bottom means
// destroying it and loading a new one. There is no separate show call for banners.
void AdManager::showBanner(BannerPosition position) {
    if (bannerView) client().destroy(bannerView.handle);
    bannerView = createAndLoad(AdFormat::Banner, androidBannerId, position,
                               {{AdEvent::Loaded, [this](const std::string&) { HandleAdLoaded(); }},
                                {AdEvent::FailedToLoad, [this](const std::string& m) { HandleFailedToReceiveAd(m); }},
                                {AdEvent::Opening, [this](const std::string&) { HandleAdOpened(); }},
                                {AdEvent::Closed, [this](const std::string&) { HandleAdClosed(); }},
                                {AdEvent::LeftApplication, [this](const std::string&) { HandleAdLeftApplication(); }}});
}

void AdManager::DestroyBanner() {
    if (!bannerView) return;
    client().destroy(bannerView.handle);
    // Emptying the unit makes a second call return early and keeps showBanner from destroying the
    // same handle again.
    bannerView = AdUnit{};
}

// Banner events are only logged; unlike the other two kinds, an opened banner leaves the time
// scale alone.
void AdManager::HandleAdLoaded() { log("HandleAdLoaded event received"); }
void AdManager::HandleFailedToReceiveAd(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}
void AdManager::HandleAdOpened() { log("HandleAdOpened event received"); }
void AdManager::HandleAdClosed() { log("HandleAdClosed event received"); }
void AdManager::HandleAdLeftApplication() { log("HandleAdLeftApplication event received"); }

}  // namespace sd
