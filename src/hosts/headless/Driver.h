// The headless driver: boots the game with the headless services (scene 0 first) and
// plays a script at a fixed time step, writing what happens to an NDJSON trace.
//
//     sd::headless::DriverOptions opts;
//     opts.seed = 7;
//     sd::headless::Driver d(opts);
//     int rc = d.runText("until scene 1 30\nautoplay 0.9\n");  // 0 ran, 1 error, 2 bad input
//     for (auto& e : d.events("slap")) ...
//
// A Driver runs one script; the world stays alive after the run for inspection. A host
// that decides as it goes (the balance tool) calls start() and then plays one line, one
// wait or one match at a time with the same commands:
//
//     d.start();
//     d.perform("press openCareer");
//     d.advanceUntil([&] { return coinsPaid(); }, 10.0, "the coins paid");
//     d.autoplay(0.9, aimSeed);
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessServices.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/Trace.h"
#include "hosts/headless/TracingAdClient.h"
#include "game/Game.h"
#include "engine/World.h"
#include "hosts/common/FileLanguagePacks.h"
#include "hosts/common/HouseAds.h"

namespace sd {
class FileSettings;
}

namespace sd::headless {

constexpr float kDefaultStepSeconds = 1.0f / 60.0f;
// The shortest and longest fixed step: a shorter one makes `wait 1` millions of frames (or,
// at 0, never ends), a longer one lets a slapping hand pass through a head unseen.
constexpr float kShortestStepSeconds = 1.0f / 1000.0f;
constexpr float kLongestStepSeconds = 1.0f;
constexpr bool acceptableStep(float seconds) {
    return seconds >= kShortestStepSeconds && seconds <= kLongestStepSeconds;
}
// The longest a bot may take for one match, in unscaled seconds, before it gives up.
constexpr double kAutoplayLimitSeconds = 900.0;

// Where a meter marker bouncing between -limit and +limit is after moving by `travel` from x.
float bounced(float x, float travel, float limit);

struct DriverOptions {
    std::string scriptPath;    // empty: the built-in demo; "-": standard input
    std::string tracePath;     // empty: no trace file; "-": standard output
    std::string settingsPath;  // empty: settings in memory only
    std::uint64_t seed = 1;
    float stepSeconds = kDefaultStepSeconds;
    // A longer step is played in equal parts of at most this, as the window plays a long
    // frame, so a slapping hand cannot pass through a head between two frames.
    float longestPartSeconds = kMaxStepSeconds;
    double maxSeconds = 0.0;  // cap on simulated unscaled time; 0: none
    bool adFill = true;
    bool offline = false;
    // --lang: the language the game speaks; empty, English (the system's is not asked).
    std::string language;
    // Where its pack is read from; empty: beside the executable.
    std::string languageFolder;
    // Keep every trace line in memory for traceLines() and events().
    bool keepTrace = true;
    // Values the in-memory store starts with (ignored with a settings file).
    std::map<std::string, SettingValue> initialSettings;
    // Registers the scenes; empty: the game's own.
    std::function<void(World&)> registerScenes;
    // Called once the world is booted (scene 0 loaded), before the first command.
    std::function<void(World&)> afterBoot;
    // What a host running the driver offers on the settings screen (the window's full
    // screen); none headless.
    HostFeatures* features = nullptr;
    // The comfort settings a player has not stored follow these (a browser's preferences).
    ComfortDefaults comfort{};
    // Hears every landed slap, whether or not the trace is kept.
    std::function<void(const SlapReport&)> onSlap;
    // Trace what the game says for assistive technology ("say", "focus"); a host that only
    // counts can spare the game working it out.
    bool announce = true;
};

class Driver {
public:
    explicit Driver(DriverOptions options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Reads and checks the script the options name (or the demo), opens the trace, runs.
    // A trace that cannot be written to the end also gives 2.
    int runFromOptions();
    // Runs a checked script; 0 when it ran to its end, 1 when an error was traced, 2 when
    // the run could not start (message()).
    int run(const Script& script);
    // Parses then runs; a bad line gives 2 and message() names "<script>:LINE".
    int runText(const std::string& scriptText, const std::string& file = "<script>");

    // ---- step by step
    // Boots as run() does; false (and message()) when the run cannot start. `file` names
    // the commands in error lines.
    bool start(const std::string& file = "<host>");
    // One script line (a command and its comment), run as a script runs it: false when it
    // is bad or failed, which traces an error, or once the run has stopped.
    bool perform(const std::string& line);
    // Advances frames until `done` holds, at most `seconds` of unscaled time; otherwise an
    // error line says that `what` did not hold.
    bool advanceUntil(const std::function<bool()>& done, double seconds, const std::string& what);
    // The bot of `autoplay SKILL`, drawing its aim from `aimSeed` instead of the run's seed.
    bool autoplay(double skill, std::uint64_t aimSeed);
    // `shown NAME` as the conditions read it.
    bool shown(const std::string& name);
    bool stopped() const { return stopped_; }

    // Why the last run gave 2, one line.
    const std::string& message() const { return message_; }
    bool playedDemo() const { return playedDemo_; }

    const std::vector<std::string>& traceLines() const { return trace_.lines(); }
    const Trace& trace() const { return trace_; }
    // The kept trace lines parsed, all of them or those of one kind.
    std::vector<TraceJson> events(const std::string& kind = {}) const;

    // Live after boot until the driver goes.
    World* world() const { return game_.world(); }
    Settings* settings() const { return settings_.get(); }
    HouseAds& houseAds() { return houseAds_; }
    const TracingAdClient& tracedAds() const { return ads_; }
    TraceAudio& audio() { return audio_; }

private:
    bool boot();
    bool execute(const Command& c);
    bool step();
    bool frames(long long n);
    bool pressAt(Vec2 point);
    // Hands the game a press, steps, hands it the release, steps.
    bool pressAndRelease(const InputEvent& press, const InputEvent& release);
    bool tap(const std::string& where);
    bool press(const std::string& name, const std::string& where);
    bool until(const std::function<bool()>& done, double seconds, const std::string& where, const std::string& what);
    bool autoplay(double skill, std::uint64_t aimSeed, const std::string& where);
    bool holds(const Condition& c);
    // The objects `shown NAME` looks at, found again only when the object list changed:
    // names and bound actions are given as objects are built, and never change after.
    const std::vector<SceneObject*>& named(const std::string& name);
    // The shown button NAME to press, or why there is none.
    SceneObject* pressable(const std::string& name, std::string& why);
    void fail(const std::string& where, const std::string& text);
    void writeEnd();
    bool openTrace();
    // Lets the trace file go; false (and message()) when it was not written whole.
    bool closeTrace();

    DriverOptions options_;
    Trace trace_;
    TraceLog log_{trace_};
    TraceAnalytics analytics_{trace_};
    TraceDevice device_;
    TraceAudio audio_{trace_};
    HouseAds houseAds_;
    FileLanguagePacks languagePacks_;
    TracingAdClient ads_{houseAds_, trace_};
    TraceObserver observer_{trace_};
    std::unique_ptr<MemorySettings> settings_;
    FileSettings* fileSettings_ = nullptr;  // settings_, when it is a file
    // Last: it goes first, before the services its world holds.
    Game game_;
    std::FILE* traceFile_ = nullptr;
    bool ownsTraceFile_ = false;
    bool ran_ = false;
    bool stopped_ = false;
    bool playedDemo_ = false;
    std::string message_;
    std::string scriptFile_;
    struct Named {
        std::uint64_t version = ~std::uint64_t{0};  // none yet
        std::vector<SceneObject*> objects;
    };
    std::map<std::string, Named> named_;
};

}  // namespace sd::headless
