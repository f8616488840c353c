// The interfaces through which the game reaches what the platform provides beyond the
// scene: text log, analytics, device services, advertising and audio output. Each host
// (headless, desktop, web) supplies implementations; a missing one falls back to a
// silent stand-in that says so once in the log.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/Lifeline.h"

namespace sd {

class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& line) = 0;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void logEvent(const std::string& event, const std::string& param, int value) = 0;
};

class Device {
public:
    virtual ~Device() = default;
    virtual void vibrate() = 0;
    // Opens an external link; implementations accept only https links and never use a shell.
    virtual void openUrl(const std::string& url) = 0;
    virtual bool internetReachable() const = 0;
};

// ---- Advertising ------------------------------------------------------------------------

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class BannerPosition { Top, Bottom };
enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed, LeftApplication };

const char* adEventName(AdEvent e);
const char* adFormatName(AdFormat f);

// An empty request: no targeting, no keywords, no extras.
struct AdRequest {};

using AdHandle = int;  // 0 is "none"
using AdCallback = std::function<void(const std::string& message)>;

// Every callback is queued and delivered on the main loop, in the order the events happen;
// a callback whose subscriber has gone is dropped.
class AdClient {
public:
    virtual ~AdClient() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual AdHandle create(AdFormat format, const std::string& unitId,
                            BannerPosition position = BannerPosition::Bottom) = 0;
    virtual void subscribe(AdHandle ad, AdEvent event, AdCallback callback, Lifeline subscriber) = 0;
    // Hears an event as subscribe does, without holding on to the ad: one that only watchers
    // hear may be released once it is dropped (a trace watches every ad it sees created).
    virtual void watch(AdHandle ad, AdEvent event, AdCallback callback, Lifeline watcher) {
        subscribe(ad, event, std::move(callback), std::move(watcher));
    }
    virtual void load(AdHandle ad, const AdRequest& request) = 0;
    virtual bool isLoaded(AdHandle ad) const = 0;
    virtual void show(AdHandle ad) = 0;
    virtual void destroy(AdHandle ad) = 0;
    // Whether the client still has the ad: one it dropped by itself (an older copy of a
    // unit, done with) is gone, and so is what a wrapper keeps about it.
    virtual bool holds(AdHandle ad) const { return ad != 0; }
};

// ---- Audio ------------------------------------------------------------------------------

class AudioSource;

class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    virtual bool isPlaying(const AudioSource& source) const = 0;
};

}  // namespace sd
