// House ads: the local advertising client that stands in for an ad network, with the
// real client's operations and callbacks.
//
// A load completes after a short delay (or fails with a message when fill is off).
// Showing one puts a full-screen "Advertisement" overlay over the game with a countdown.
// A rewarded ad earns its reward only when watched to the end: before that the overlay
// offers "adSkip" (closes, no reward), afterwards "adClose" (earned reward, then closed).
// An interstitial can be closed after 2 s. Load delays and countdowns run on unscaled
// time, since the game's time scale is 0 while an ad is open. Callbacks are queued and
// delivered on the main loop, in event order, and never to a subscriber that has gone.
//
// A caller may drop a handle without destroying it (the advertising manager replaces its
// rewarded ad so): once a newer ad of the same format and unit exists and the older one can
// no longer be shown or report anything (not loading, not on screen, nothing queued, and
// not loaded, or loaded with no subscriber left but watchers), it is released, so that
// hours of play hold no more than a few ads.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "engine/World.h"

namespace sd {

struct HouseAdsConfig {
    bool fill = true;
    float loadDelaySeconds = 0.5f;
    float rewardedSeconds = 5.0f;
    float interstitialCloseAfterSeconds = 2.0f;
};

// Hears every client operation ("create", "load", "show", ...) and every delivered
// callback (by adEventName), with the ad's unit id: the headless trace listens here.
using AdTrace = std::function<void(const std::string& op, const std::string& unit)>;

// The world holds the client as its ad service, so build the client before the world and
// let it go after. Either may go first all the same: the client leaves the world's frame
// when it is destroyed, and forgets a world that is destroyed before it.
class HouseAds : public AdClient, public FrameHook, public WorldService, public LifelineOwner {
public:
    explicit HouseAds(HouseAdsConfig config = {});
    ~HouseAds() override;

    // The overlay's texts in English (numbers as %d), for the translators.
    static std::vector<std::string> texts();
    // Registers as a frame hook; the overlay is built in this world when first shown.
    void attach(World& world) override;
    // Leaves the world's frame and takes the overlay out of a world that lives on.
    void detach() override;
    void onWorldDestroyed(World& world) override;
    void setTrace(AdTrace trace) { trace_ = std::move(trace); }

    void initialize(const std::string& appId) override;
    AdHandle create(AdFormat format, const std::string& unitId, BannerPosition position) override;
    void subscribe(AdHandle ad, AdEvent event, AdCallback callback, Lifeline subscriber) override;
    void watch(AdHandle ad, AdEvent event, AdCallback callback, Lifeline watcher) override;
    void load(AdHandle ad, const AdRequest& request) override;
    bool isLoaded(AdHandle ad) const override;
    void show(AdHandle ad) override;
    void destroy(AdHandle ad) override;
    bool holds(AdHandle ad) const override { return ads_.count(ad) > 0; }

    void onFrame(World& world) override;

    bool overlayShown() const;
    // The ad on screen, or 0; seconds of unscaled time it has been shown.
    AdHandle shownAd() const { return shown_; }
    double shownSeconds() const { return shownFor_; }
    // The overlay's buttons, for hosts that press them by hand.
    void pressClose();
    void pressSkip();
    const HouseAdsConfig& config() const { return config_; }
    // Ads held, destroyed and released ones left out.
    std::size_t adsHeld() const { return ads_.size(); }
    void setFill(bool fill) { config_.fill = fill; }

private:
    struct Ad;
    struct Subscription {
        AdEvent event;
        AdCallback callback;
        Lifeline subscriber;
        bool watcher = false;  // hears, but does not keep a dropped ad
    };
    struct Pending {
        AdHandle ad;
        AdEvent event;
        std::string message;
    };
    void raise(AdHandle ad, AdEvent event, std::string message = {});
    void trace(const std::string& op, AdHandle ad) const;
    void buildOverlay();
    void updateOverlay();
    void closeShown(bool earned);
    bool countdownOver() const;
    void forgetWorld();
    // Releases the ad when it is superseded and has nothing left to do.
    void releaseIfDone(AdHandle h);

    HouseAdsConfig config_;
    World* world_ = nullptr;
    std::map<AdHandle, std::unique_ptr<Ad>> ads_;
    std::set<AdHandle> loading_;  // only these need time each frame
    std::map<AdHandle, std::vector<Subscription>> subscriptions_;
    std::deque<Pending> queue_;
    AdHandle nextHandle_ = 1;
    AdHandle shown_ = 0;
    double shownFor_ = 0.0;
    ObjectRef overlay_;
    ObjectRef countdownText_;
    ObjectRef closeButton_;
    ObjectRef skipButton_;
    AdTrace trace_;
};

}  // namespace sd
