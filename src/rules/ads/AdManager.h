// The game's one contact with the advertising client: keeps a rewarded ad and an
// interstitial requested ahead, shows them on request, and turns an earned reward into
// the claim buttons of the result panels.
//
// Placed in the menu scene and kept across scene loads. Every later load of the menu
// brings another copy, which destroys itself in onCreate (after issuing its own rewarded
// request), so `o` always designates the first one. Callbacks arrive on the main loop and
// only while the subscribing copy lives.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/Wiring.h"

namespace sd {

// A client handle together with the client that can answer for it.
struct AdUnit {
    AdHandle handle = 0;
    AdClient* client = nullptr;
    // Ready to show: false for no handle or no client.
    bool IsLoaded() const { return handle != 0 && client && client->isLoaded(handle); }
    explicit operator bool() const { return handle != 0; }
};

class AdManager : public Component {
    struct Message {
        std::string text;
    };

public:
    static AdManager*& o(World& world) { return world.slot<ClassPointer<AdManager>>().pointer; }
    // The live ad manager; none is a wiring mistake, reported once (engine/Wiring.h).
    static AdManager* live(World& world) { return sd::live(world, o(world), "AdManager.o"); }
    static std::string& OutputMessage(World& world) { return world.slot<Message>().text; }
    static void setOutputMessage(World& world, const std::string& message) { OutputMessage(world) = message; }

    std::string iOSAppId;
    std::string iOSBannerId;
    std::string iOSInterstitialId;
    std::string iOSrewardedId;
    std::string androidrewardedId;
    std::string androidAppId;
    std::string androidBannerId;
    std::string androidInterstitialId;
    AdUnit bannerView;
    AdUnit interstitial;
    AdUnit rewardedAd;
    float rewardAmount = 0.0f;  // unused
    bool rewardCalled = false;  // unused

    AdManager();
    ~AdManager() override;

    void onCreate() override;

    // What the match code asks before offering a reward: false without an ad manager, which
    // the askers report as a wiring mistake.
    static bool isRewardedLoaded(World& world) {
        AdManager* manager = o(world);
        return manager && manager->rewardedAd.IsLoaded();
    }

    void createrewardedadsRequest();
    void showrewardedAds();
    void RequestInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    Routine loadInter();
    void ShowBannerTop();
    void ShowBannerBottom();
    void DestroyBanner();
    AdRequest CreateAdRequest() const { return AdRequest{}; }

    // ---- rewarded callbacks
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    // ---- interstitial callbacks
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    // ---- banner callbacks
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

private:
    unsigned rewardedGeneration_ = 0;  // which rewarded request is the current one
    AdClient& client() const;
    // A fresh unit with these handlers, loading with a fresh request.
    AdUnit createAndLoad(AdFormat format, const std::string& unitId, BannerPosition position,
                         std::initializer_list<std::pair<AdEvent, AdCallback>> handlers);
    void showBanner(BannerPosition position);
    void log(const std::string& line) const;
};

}  // namespace sd
