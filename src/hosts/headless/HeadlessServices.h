// The platform services of a headless run: each one records what it was asked to do in
// the trace instead of doing it. Nothing here opens a window, plays a sound or runs a
// program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "hosts/headless/Trace.h"
#include "game/AccessListener.h"
#include "rules/match/MatchQuery.h"
#include "engine/Settings.h"
#include "engine/World.h"

namespace sd::headless {

class TraceLog : public Log {
public:
    explicit TraceLog(Trace& trace) : trace_(trace) {}
    void write(const std::string& line) override;

private:
    Trace& trace_;
};

class TraceAnalytics : public AnalyticsClient {
public:
    explicit TraceAnalytics(Trace& trace) : trace_(trace) {}
    void logEvent(const std::string& event, const std::string& param, int value) override;

private:
    Trace& trace_;
};

class TraceDevice : public Device {
public:
    TraceDevice(Trace& trace, bool online) : trace_(trace), online_(online) {}
    void vibrate() override { trace_.emit("vibrate"); }
    // Only https links are taken; anything else is traced as refused.
    void openUrl(const std::string& url) override;
    bool internetReachable() const override { return online_; }
    void setOnline(bool online) { online_ = online; }

private:
    Trace& trace_;
    bool online_;
};

// Records what would play. A clip counts as playing for its length (from the table, one
// second when not listed) of unscaled time, or until stopped when it loops.
class TraceAudio : public AudioOut {
public:
    static constexpr double kDefaultClipSeconds = 1.0;

    explicit TraceAudio(Trace& trace) : trace_(trace) {}
    void setClock(const Clock* clock) { clock_ = clock; }
    void setClipSeconds(const std::string& clip, double seconds) { clipSeconds_[clip] = seconds; }

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;

private:
    struct Playing {
        double until;
        bool loop;
    };
    double now() const { return clock_ ? clock_->unscaledTime : 0.0; }
    static std::pair<std::uint64_t, std::string> keyOf(const AudioSource& source);

    Trace& trace_;
    const Clock* clock_ = nullptr;
    std::map<std::string, double> clipSeconds_;
    std::map<std::pair<std::uint64_t, std::string>, Playing> playing_;
};

// Settings writes, scene loads, time-scale changes, runtime errors, landed slaps, and what
// the game says and focuses for assistive technology.
class TraceObserver : public SettingsObserver, public WorldObserver, public MatchObserver, public AccessListener {
public:
    explicit TraceObserver(Trace& trace) : trace_(trace) {}
    void onSettingWritten(const std::string& key, const SettingValue& value) override;
    void onSceneLoaded(int index) override;
    void onTimeScaleChanged(float value) override;
    void onRuntimeError(const std::string& text) override { trace_.error(text); }
    void onSlapLanded(const SlapReport& r) override;
    void onSay(const std::string& text) override;
    void onFocus(const std::string& name, const std::string& label) override;

    // Hears every landed slap too, traced or not (a host that counts them by strength).
    std::function<void(const SlapReport&)> slapListener;
    // The keys a store keeps across runs: a write of any other is a wiring mistake, said once.
    std::function<bool(const std::string&)> keptKey;

private:
    Trace& trace_;
    std::set<std::string> unkeptReported_;
};

}  // namespace sd::headless
