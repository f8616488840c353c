// Sections: arguments; boot; stepping and the pointer; commands; conditions; the bot;
// the end of the run.
#include "backends/headless/Driver.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "content/Scenes.h"
#include "fighters/MeterScale.h"
#include "platform/FileSettings.h"

namespace sd::headless {

// ---- arguments ---------------------------------------------------------------------------

const char* const kUsage =
    "usage: slapduel-headless [--script FILE|-] [--trace FILE|-] [--settings FILE] [--seed N]\n"
    "                         [--dt SECONDS] [--max-time SECONDS] [--ads fill|nofill] [--offline]";

namespace {

// The whole string must be a number: from_chars skips no leading spaces and stops at the first odd
// character, so "0.5s" fails the end test. It does accept "inf" and "nan", which isfinite turns
// away. `out` may have been written even when the result is false.
bool parseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto res = std::from_chars(s.data(), end, out);
    return !s.empty() && res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

// Parsing into an unsigned type refuses "-1" at the minus sign, and a number too big for 64 bits
// comes back as an out-of-range error, not a wrapped value.
bool parseSeed(const std::string& s, std::uint64_t& out) {
    const char* end = s.data() + s.size();
    auto res = std::from_chars(s.data(), end, out);
    return !s.empty() && res.ec == std::errc() && res.ptr == end;
}

}  // namespace

// Stops at the first bad argument with `error` set. "--dt 0.01" and "--dt=0.01" mean the same, and
// a repeated option keeps its last value.
std::optional<DriverOptions> parseArgs(const std::vector<std::string>& args, std::string& error) {
    DriverOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so a value may hold more of them: "--trace=a=b" names the
        // file "a=b".
        if (auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
        }
        // Taking the next argument advances `i`, which keeps the loop from reading the value as an
        // option. The argument is taken as it stands, so a lone "-" gets through.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + opt + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (opt == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
            // An empty path is how runFromOptions() recognises that no script was given and plays
            // the demo, so "--script=" is refused here.
            if (o.scriptPath.empty()) {
                error = "option --script needs a file name or -";
                return std::nullopt;
            }
        } else if (opt == "--trace") {
            if (!value(o.tracePath)) return std::nullopt;
            if (o.tracePath.empty()) {
                error = "option --trace needs a file name or -";
                return std::nullopt;
            }
        } else if (opt == "--settings") {
            if (!value(o.settingsPath)) return std::nullopt;
            if (o.settingsPath.empty()) {
                error = "option --settings needs a file name";
                return std::nullopt;
            }
        } else if (opt == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseSeed(v, o.seed)) {
                error = "option --seed needs a whole number of at least 0, got '" + v + "'";
                return std::nullopt;
            }
        } else if (opt == "--dt") {
            if (!value(v)) return std::nullopt;
            double d = 0;
            // Wait divides by the step, and until() and autoplay() rely on time advancing, hence
            // no zero or negative value.
            if (!parseDouble(v, d) || d <= 0 || d > 1) {
                error = "option --dt needs a number of seconds above 0 and at most 1, got '" + v + "'";
                return std::nullopt;
            }
            o.stepSeconds = static_cast<float>(d);
        } else if (opt == "--max-time") {
            if (!value(v)) return std::nullopt;
            // step() reads a limit of 0 or less as no limit at all, so the option accepts only
            // values that really limit the run.
            if (!parseDouble(v, o.maxSeconds) || o.maxSeconds <= 0) {
                error = "option --max-time needs a number of seconds above 0, got '" + v + "'";
                return std::nullopt;
            }
        } else if (opt == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "fill" && v != "nofill") {
                error = "option --ads needs fill or nofill, got '" + v + "'";
                return std::nullopt;
            }
            o.adFill = v == "fill";
        } else if (opt == "--offline" && !inlineValue) {
            // A flag without a value: "--offline=yes" fails the test above and ends up as an
            // unknown option.
            o.offline = true;
        } else {
            // Quotes the argument as typed, since `opt` has lost everything from the '=' on.
            error = "unknown option '" + args[i] + "'";
            return std::nullopt;
        }
    }
    return o;
}

// ---- boot --------------------------------------------------------------------------------

Driver::Driver(DriverOptions options)
    : options_(std::move(options)),
      device_(trace_, !options_.offline),
      houseAds_(HouseAdsConfig{.fill = options_.adFill}) {
    // events() reads the kept lines, so it finds nothing unless keepTrace was set.
    trace_.setKeepLines(options_.keepTrace);
}

Driver::~Driver() {
    // The world goes before the clients it holds (member order does the rest).
    world_.reset();
    // stdout is used without being owned, so only a file opened by runFromOptions() is closed.
    if (ownsTraceFile_ && traceFile_) std::fclose(traceFile_);
}

// Reads and parses the script before opening the trace file, because opening with "w" empties it:
// a script that does not parse leaves an earlier trace intact. Failures up to that point return 2
// with message_ set.
int Driver::runFromOptions() {
    std::string text;
    std::string file = options_.scriptPath;
    if (file.empty()) {
        text = kDemoScript;
        file = "demo.script";
        playedDemo_ = true;
    } else if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        file = "<stdin>";
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            message_ = "cannot read script " + file + ": " + std::strerror(errno);
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        if (in.bad()) {
            message_ = "cannot read script " + file;
            return 2;
        }
        text = ss.str();
    }
    auto script = parseScript(text, file, message_);
    if (!script) return 2;

    if (options_.tracePath == "-") {
        traceFile_ = stdout;
    } else if (!options_.tracePath.empty()) {
        traceFile_ = std::fopen(options_.tracePath.c_str(), "w");
        if (!traceFile_) {
            message_ = "cannot write trace " + options_.tracePath + ": " + std::strerror(errno);
            return 2;
        }
        ownsTraceFile_ = true;
    }
    trace_.setFile(traceFile_);
    return run(*script);
}

// Opens no trace file; what happened is read back through events() when lines are kept.
int Driver::runText(const std::string& scriptText, const std::string& file) {
    auto script = parseScript(scriptText, file, message_);
    if (!script) return 2;
    return run(*script);
}

// Builds the run in dependency order: settings, then the world on top of them, then the clocks and
// observers, and the first scene last. On false, message_ says why and there is no world.
bool Driver::boot() {
    if (options_.settingsPath.empty()) {
        settings_ = std::make_unique<MemorySettings>();
        settings_->replaceAll(options_.initialSettings);
    } else {
        auto file = std::make_unique<FileSettings>(options_.settingsPath, &log_);
        if (file->load() == FileSettings::LoadOutcome::Unreadable) {
            message_ = "cannot read settings " + options_.settingsPath;
            return false;
        }
        settings_ = std::move(file);
    }
    // Attached after the starting values are in place, so the observer is not told of them as
    // changes.
    settings_->setObserver(&observer_);

    Services services{.log = &log_, .analytics = &analytics_, .device = &device_, .ads = &ads_, .audio = &audio_};
    world_ = std::make_unique<World>(services, *settings_, options_.seed);
    // Both clocks point into the world, so they can be set only once it exists and hold only as
    // long as it does.
    trace_.setClock(&world_->time());
    audio_.setClock(&world_->time());
    world_->setObserver(&observer_);
    world_->setMatchObserver(&observer_);
    houseAds_.attach(*world_);

    if (options_.registerScenes)
        options_.registerScenes(*world_);
    else
        content::registerScenes(*world_);
    // The scenes must be registered before this load. The afterBoot hook then finds scene 0 in
    // place and no frame run yet.
    world_->loadSceneNow(0);
    if (options_.afterBoot) options_.afterBoot(*world_);
    return true;
}

// Returns 2 when no command could run, 1 when an error event was traced, otherwise 0.
int Driver::run(const Script& script) {
    if (ran_) {
        message_ = "a driver runs one script";
        return 2;
    }
    ran_ = true;
    scriptFile_ = script.file;
    if (!boot()) return 2;
    for (const Command& c : script.commands) {
        if (!execute(c) || stopped_) break;
        if (c.kind == Command::Kind::Quit) break;
    }
    // Reached after a failed command too, so a broken run still reports its final settings and
    // texts.
    writeEnd();
    return trace_.errorWritten() ? 1 : 0;
}

// ---- stepping and the pointer -------------------------------------------------------------

void Driver::fail(const std::string& where, const std::string& text) {
    // The error event is what makes run() return 1; the flag makes later calls of step() refuse to
    // advance.
    trace_.error(where + ": " + text);
    stopped_ = true;
}

bool Driver::step() {
    if (stopped_) return false;
    if (options_.maxSeconds > 0 &&
        world_->time().unscaledTime + options_.stepSeconds > options_.maxSeconds + 1e-9) {
        std::ostringstream s;
        s << "max time of " << options_.maxSeconds << " s reached";
        trace_.error(s.str());
        stopped_ = true;
        return false;
    }
    world_->frame(options_.stepSeconds);
    return !stopped_;
}

// A count of zero or less runs nothing and succeeds.
bool Driver::frames(long long n) {
    for (long long i = 0; i < n; ++i)
        if (!step()) return false;
    return true;
}

// Press and release are put in separate frames so that the world sees the pointer down for one
// whole frame. A press therefore costs two frames, and if the first one is refused the release is
// not sent.
bool Driver::pressAt(Vec2 point) {
    world_->input().press(point);
    if (!step()) return false;
    world_->input().release(point);
    return step();
}

std::optional<Vec2> Driver::freePoint() {
    world_->layoutWidgets();
    // The middle of the screen first, then a grid over the whole reference frame.
    static const Vec2 kFirst[] = {{0.5f, 0.5f}, {0.5f, 0.4f}, {0.5f, 0.6f}, {0.3f, 0.5f}, {0.7f, 0.5f}};
    // These are fractions of the reference frame, turned into its units before the hit test.
    for (Vec2 f : kFirst) {
        Vec2 p{f.x * kReferenceWidth, f.y * kReferenceHeight};
        if (!world_->buttonAt(p)) return p;
    }
    // The grid has 8 by 15 inner points; starting at 1 and stopping short of 9 and 16 keeps it off
    // the screen's edges.
    for (int gy = 1; gy < 16; ++gy)
        for (int gx = 1; gx < 9; ++gx) {
            Vec2 p{gx * kReferenceWidth / 9.0f, gy * kReferenceHeight / 16.0f};
            if (!world_->buttonAt(p)) return p;
        }
    return std::nullopt;
}

// ---- commands ----------------------------------------------------------------------------

bool Driver::execute(const Command& c) {
    // Failure messages start with the script file, line number and command text, so they lead back
    // to the script.
    const std::string where = scriptFile_ + ":" + std::to_string(c.line) + ": " + c.text;
    switch (c.kind) {
        case Command::Kind::Wait:
            // Rounds up to whole frames: 1 s at a step of 0.3 s takes 4 frames. The 1e-6 stops a
            // quotient less than a millionth above a whole number from costing an extra frame.
            return frames(static_cast<long long>(std::ceil(c.number / options_.stepSeconds - 1e-6)));
        case Command::Kind::Frames:
            return frames(static_cast<long long>(c.number));
        case Command::Kind::Tap:
            return tap(where);
        case Command::Kind::Press:
            return press(c.name, where);
        case Command::Kind::Until:
            return until(c.condition, c.number, where);
        case Command::Kind::Autoplay:
            return autoplay(c.number, where);
        case Command::Kind::Quit:
            // run() looks for Quit itself and leaves its loop, so this only reports success.
            return true;
    }
    return true;
}

// Aims where there is no button, so the tap cannot set one off by accident.
bool Driver::tap(const std::string& where) {
    auto p = freePoint();
    if (!p) {
        fail(where, "no spot free of buttons to tap");
        return false;
    }
    return pressAt(*p);
}

// Finds a button by object name or by its action, and returns it only if a press at its centre
// would hit it. Otherwise returns null with the reason in `why`; it does not fail the run itself,
// so autoplay() can simply try again later.
SceneObject* Driver::pressable(const std::string& name, std::string& why) {
    world_->layoutWidgets();
    std::vector<SceneObject*> shown;
    int hidden = 0;
    for (SceneObject* o : world_->objects()) {
        Widget* w = o->widget();
        // Objects waiting to be destroyed are still in the list and must not be picked.
        if (!w || !w->hasButton || o->destroyPending()) continue;
        if (o->name != name && w->button.action != name) continue;
        if (World::shown(*o))
            shown.push_back(o);
        else
            ++hidden;
    }
    if (shown.empty()) {
        why = "no shown button named " + name + (hidden ? " (" + std::to_string(hidden) + " hidden)" : "");
        return nullptr;
    }
    // Where several are shown, the one the pointer would really hit.
    SceneObject* blocked = nullptr;
    // The first button in object order that passes wins. Non-interactable ones do not count as
    // blocked, so "covered" is reported only when an interactable one was found.
    for (SceneObject* o : shown) {
        if (!o->widget()->button.interactable) continue;
        if (world_->buttonAt(o->widget()->rect.center()) == o) return o;
        blocked = o;
    }
    if (!blocked) {
        why = "button " + name + " is not interactable";
        return nullptr;
    }
    SceneObject* under = world_->buttonAt(blocked->widget()->rect.center());
    why = "button " + name + " is covered" + (under ? " by " + under->name : std::string(" at its centre"));
    return nullptr;
}

bool Driver::press(const std::string& name, const std::string& where) {
    std::string why;
    SceneObject* b = pressable(name, why);
    if (!b) {
        fail(where, why);
        return false;
    }
    // pressable() has just laid out the widgets and tested this same centre point.
    return pressAt(b->widget()->rect.center());
}

// Tests the condition before the clock, so one that already holds costs no frame, and one that
// comes true exactly at the deadline still counts. For 1 s at a step of 0.25 s that makes five
// tests and four frames.
bool Driver::until(const Condition& c, double seconds, const std::string& where) {
    const double start = world_->time().unscaledTime;
    for (;;) {
        if (holds(c)) return true;
        if (world_->time().unscaledTime - start >= seconds - 1e-9) {
            std::ostringstream s;
            s << c.text << " did not hold within " << seconds << " s";
            fail(where, s.str());
            return false;
        }
        // No message here: step() has already traced why it refused.
        if (!step()) return false;
    }
}

// ---- conditions --------------------------------------------------------------------------

bool Driver::anyShown(const std::string& name) const {
    // Names match as in pressable(), but an object needs no button to match by its own name, and a
    // covered or non-interactable button still counts as shown.
    for (SceneObject* o : world_->objects()) {
        if (o->destroyPending()) continue;
        bool named = o->name == name ||
                     (o->widget() && o->widget()->hasButton && o->widget()->button.action == name);
        if (named && World::shown(*o)) return true;
    }
    return false;
}

bool Driver::holds(const Condition& c) {
    // May be null; the conditions about the match are then false, not errors.
    MatchQuery* q = world_->matchQuery();
    switch (c.kind) {
        case Condition::Kind::Ready: return q && q->userMayTap();
        case Condition::Kind::Scene:
            // The pending test keeps the condition false while a scene load is still outstanding.
            return world_->sceneIndex() == static_cast<int>(c.number) && !world_->sceneLoadPending();
        case Condition::Kind::Shown: return anyShown(c.name);
        // Also true when no object of that name exists.
        case Condition::Kind::Hidden: return !anyShown(c.name);
        // Measured from 0 to either side, with the limit itself included.
        case Condition::Kind::MarkerWithin: return q && std::fabs(q->markerX()) <= c.number;
        case Condition::Kind::MatchEnd: return q && q->matchOver();
    }
    return false;
}

// ---- the bot -----------------------------------------------------------------------------

namespace {

// Where a marker bouncing between -limit and +limit is after moving by `travel` from x.
float bounced(float x, float travel, float limit) {
    // Unfolds the bounce into a loop of twice the span, there and back, then folds the second half
    // over. With limit 100, x 80 and travel 50: u is 230, past the span of 200, so it becomes 170
    // and the result is 70, which is 20 out to the edge and 30 back. `limit` must not be 0.
    const float span = 2.0f * limit;
    float u = std::fmod(x + travel + limit, 2.0f * span);
    // fmod keeps the sign of its first argument, so leftward travel can land below 0.
    if (u < 0.0f) u += 2.0f * span;
    if (u > span) u = 2.0f * span - u;
    return u - limit;
}

// The toss panel may still be up in the frames after a press; the pause prevents pressing again at
// once.
constexpr double kPlayPressCooldownSeconds = 0.5;
// Likewise for taps, in unscaled seconds.
constexpr double kTapCooldownSeconds = 0.5;
// A marker that never comes near the aim (stopped, or too fast) still gets a tap.
constexpr double kLongestAimSeconds = 8.0;

}  // namespace

// Plays until the match is over. Each turn of the loop presses play, taps, or lets one frame pass,
// and every path through it moves time on. Skill sets how far from the centre the bot may aim, not
// how well it times the tap.
bool Driver::autoplay(double skill, const std::string& where) {
    // The bot's own draws: the game's random source is not touched.
    Random aimRandom(options_.seed * 0x9E3779B97F4A7C15ull + 0x5DEECE66Dull);
    // Skill 1 gives 0, always the centre; skill 0.75 gives a quarter of the half sweep to either
    // side.
    const float spread = static_cast<float>(1.0 - skill) * kMeterHalfSweep;
    const double start = world_->time().unscaledTime;
    double nextPlayPress = 0.0;
    double nextTap = 0.0;
    // Negative means no aim is chosen at the moment.
    double aimingSince = -1.0;
    float aim = 0.0f;

    for (;;) {
        const double now = world_->time().unscaledTime;
        MatchQuery* q = world_->matchQuery();
        if (q && q->matchOver()) return true;
        if (now - start > kAutoplayLimitSeconds) {
            std::ostringstream s;
            s << "no match end within " << kAutoplayLimitSeconds << " s";
            fail(where, s.str());
            return false;
        }
        if (q && q->tossPanelShown() && now >= nextPlayPress) {
            std::string why;
            // A button that cannot be pressed yet is no failure here: the reason is dropped and
            // the loop steps on to try again.
            if (SceneObject* b = pressable("clickonplayMatch", why)) {
                nextPlayPress = now + kPlayPressCooldownSeconds;
                if (!pressAt(b->widget()->rect.center())) return false;
                // pressAt() has already run two frames, so the state is read afresh without
                // another step.
                continue;
            }
        } else if (q && q->userMayTap() && now >= nextTap) {
            // The aim is drawn once per tap and then held. A new draw each frame would let the
            // marker meet a passing value by chance, and the spread would no longer set the miss.
            if (aimingSince < 0.0) {
                aimingSince = now;
                aim = spread > 0.0f ? aimRandom.range(-spread, spread) : 0.0f;
            }
            // The marker is predicted in game time, so the fixed step is scaled first.
            const float gameStep = options_.stepSeconds * world_->timeScale();
            const float v = q->markerVelocity();
            // The tap is seen next frame; the marker is read tapDelaySeconds() after that.
            const float predicted = bounced(q->markerX(), v * (gameStep + q->tapDelaySeconds()), kMeterHalfSweep);
            // The marker covers |v| * gameStep per frame, and 0.55 of that on either side makes a
            // window a little wider than one frame's move, so a passing marker is not stepped
            // over. At 10 units a frame the window is 11 wide. The floor of 0.5 serves slow
            // markers.
            const float tolerance = std::max(std::fabs(v) * gameStep * 0.55f, 0.5f);
            if (std::fabs(predicted - aim) <= tolerance || now - aimingSince > kLongestAimSeconds) {
                aimingSince = -1.0;
                nextTap = now + kTapCooldownSeconds;
                if (!tap(where)) return false;
                continue;
            }
        } else if (!(q && q->userMayTap())) {
            // The chance to tap has gone, so the next one starts with a new aim and a new waiting
            // time.
            aimingSince = -1.0;
        }
        if (!step()) return false;
    }
}

// ---- the end of the run -------------------------------------------------------------------

void Driver::writeEnd() {
    // Uses the world and the settings, so it may run only after boot() has succeeded.
    TraceJson settings = TraceJson::object();
    for (const auto& [key, value] : settings_->all()) settings[key] = settingJson(value);
    TraceJson texts = TraceJson::object();
    // The match scene's own texts: not those of objects that outlive scenes (the ad overlay).
    auto ofTheScene = [](const SceneObject* o) {
        while (o->parent()) o = o->parent();
        // The outermost parent decides for everything beneath it.
        return !o->survivesSceneLoads();
    };
    // In other scenes "texts" is written as an empty object. Hidden texts are included, and of
    // objects sharing a name the last one wins.
    if (world_->sceneIndex() == content::kMatchScene)
        for (SceneObject* o : world_->objects())
            if (o->widget() && o->widget()->hasText && !o->destroyPending() && ofTheScene(o))
                texts[o->name] = o->widget()->text.text;
    trace_.emit("end", {{"settings", settings}, {"texts", texts}});
}

// Parses the lines kept in memory, so a trace written only to a file yields nothing. An empty
// `kind` selects every event.
std::vector<TraceJson> Driver::events(const std::string& kind) const {
    std::vector<TraceJson> out;
    for (const std::string& line : trace_.lines()) {
        TraceJson e = TraceJson::parse(line, nullptr, false);
        if (kind.empty() || e.value("kind", std::string()) == kind) out.push_back(std::move(e));
    }
    return out;
}

}  // namespace sd::headless
