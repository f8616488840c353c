// A world for tests: memory settings, services that record what they are asked, and
// helpers to advance time frame by frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"

namespace sd::test {

struct RecordingLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
    bool has(const std::string& line) const {
        for (auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += (l == line);
        return n;
    }
    // What the world reported as errors while no observer listened (wiring mistakes, ...).
    std::vector<std::string> runtimeErrors() const {
        std::vector<std::string> errors;
        for (auto& l : lines)
            if (l.rfind("[runtime error]", 0) == 0) errors.push_back(l);
        return errors;
    }
};

struct AnalyticsEvent {
    std::string event;
    std::string param;
    int value;
};

// Hears each event as it is recorded (a test's journal puts it in order with the rest).
struct AnalyticsListener {
    virtual ~AnalyticsListener() = default;
    virtual void onEvent(const std::string& event) = 0;
};

struct RecordingAnalytics : AnalyticsClient {
    std::vector<AnalyticsEvent> events;
    AnalyticsListener* listener = nullptr;
    void logEvent(const std::string& e, const std::string& p, int v) override {
        events.push_back({e, p, v});
        if (listener) listener->onEvent(e);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (auto& e : events) n.push_back(e.event);
        return n;
    }
};

struct RecordingDevice : Device {
    int vibrations = 0;
    std::vector<std::string> urls;
    bool reachable = true;
    void vibrate() override { ++vibrations; }
    void openUrl(const std::string& url) override { urls.push_back(url); }
    bool internetReachable() const override { return reachable; }
};

struct RecordingAudio : AudioOut {
    std::vector<std::string> played;  // object names, in order
    std::vector<std::string> stopped;
    void play(const AudioSource& s) override { played.push_back(s.object().name); }
    void stop(const AudioSource& s) override { stopped.push_back(s.object().name); }
    bool isPlaying(const AudioSource&) const override { return false; }
};

class TestWorld {
public:
    explicit TestWorld(std::uint64_t seed = 7, AdClient* ads = nullptr)
        : world(Services{&log, &analytics, &device, ads, &audio}, settings, seed) {}

    static constexpr float kDt = 1.0f / 60.0f;

    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Advances whole frames until at least `seconds` of unscaled time have passed.
    void advance(float seconds, float dt = kDt) {
        int n = static_cast<int>(seconds / dt + 0.5f);
        frames(n, dt);
    }
    // Game time since the start, and frames until at least `gameSeconds` of it have passed.
    double now() const { return world.time().time; }
    void runTo(double gameSeconds) {
        while (now() < gameSeconds) world.frame(kDt);
    }
    void tap(Vec2 at = {540.0f, 1800.0f}) {
        world.input().press(at);
        world.frame(kDt);
        world.input().release(at);
        world.frame(kDt);
    }

    RecordingLog log;
    RecordingAnalytics analytics;
    RecordingDevice device;
    RecordingAudio audio;
    MemorySettings settings;
    World world;
};

}  // namespace sd::test
