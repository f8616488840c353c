// Sections: boot; stepping and the pointer; commands; conditions; the bot; the end of
// the run.
#include "hosts/headless/Driver.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/StoredKeys.h"
#include "hosts/common/FileSettings.h"
#include "hosts/common/Files.h"
#include "rules/fighters/MeterScale.h"
#include "engine/Reach.h"

namespace sd::headless {

// ---- boot --------------------------------------------------------------------------------

Driver::Driver(DriverOptions options)
    : options_(std::move(options)),
      device_(trace_, !options_.offline),
      houseAds_(HouseAdsConfig{.fill = options_.adFill}),
      languagePacks_(options_.languageFolder.empty() ? FileLanguagePacks::besideExecutable() : options_.languageFolder,
                     &log_) {
    trace_.setKeepLines(options_.keepTrace);
}

Driver::~Driver() {
    // The world goes before the clients it holds (member order does the rest).
    game_.stop();
    // Comes after the game has stopped, so that whatever it still traces can reach the file. Where
    // runFromOptions() has closed the file already, ownsTraceFile_ is false and it is not closed
    // twice.
    closeTrace();
}

// Returns 2 when the run could not begin or its trace was lost, with the reason in message_;
// otherwise 1 if an error was traced and 0 if not. The script is the built-in demo, standard input
// for "-", or a file.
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
        std::string why;
        if (readWholeFile(file, text, why) != FileRead::Ok) {
            message_ = "cannot read script " + file + ": " + why;
            return 2;
        }
    }
    auto script = parseScript(text, file, message_);
    if (!script) return 2;
    // Opened only once the script has parsed: opening for writing empties the file, and a typing
    // error in a script should not cost an earlier trace.
    if (!openTrace()) return 2;
    const int rc = run(*script);
    // A trace lost on the way is a run that did not happen as far as its reader knows.
    if (!closeTrace()) return 2;
    return rc;
}

bool Driver::openTrace() {
    if (options_.tracePath == "-") {
        traceFile_ = stdout;
        trace_.setFile(traceFile_, "to standard output");
    } else if (!options_.tracePath.empty()) {
        traceFile_ = std::fopen(options_.tracePath.c_str(), "w");
        if (!traceFile_) {
            message_ = "cannot write trace " + options_.tracePath + ": " + std::strerror(errno);
            return false;
        }
        ownsTraceFile_ = true;
        trace_.setFile(traceFile_, options_.tracePath);
    }
    return true;
}

// Only a file that openTrace() opened is closed, so standard output stays open. fclose can fail on
// the last buffered bytes, hence the check; an earlier write error replaces its message, being
// nearer the cause.
bool Driver::closeTrace() {
    bool ok = trace_.finishFile();
    if (ownsTraceFile_ && std::fclose(traceFile_) != 0 && ok) {
        message_ = "cannot write trace " + options_.tracePath + ": " + std::strerror(errno);
        ok = false;
    }
    if (trace_.writeFailed()) message_ = trace_.writeError();
    ownsTraceFile_ = false;
    traceFile_ = nullptr;
    return ok;
}

// Does not open the trace file named in the options; only runFromOptions() does that.
int Driver::runText(const std::string& scriptText, const std::string& file) {
    auto script = parseScript(scriptText, file, message_);
    if (!script) return 2;
    return run(*script);
}

// The order matters. The settings must be loaded and have their observer before game_.start()
// receives them, and the world exists only after that call, so the clocks and afterBoot come last.
// False leaves the reason in message_ and no game started.
bool Driver::boot() {
    if (options_.settingsPath.empty()) {
        settings_ = std::make_unique<MemorySettings>();
        settings_->replaceAll(options_.initialSettings);
    } else {
        // A failed save is retried on the run's own clock, so a run is the same every time.
        auto file = std::make_unique<FileSettings>(options_.settingsPath, &log_, [this] {
            // Before game_.start() there is no world, and the clock reads 0.
            return world() ? world()->time().unscaledTime : 0.0;
        });
        // Scenes of a test's own store keys of their own.
        if (!options_.registerScenes) file->setKeyFilter(isStoredKey);
        const auto loaded = file->load();
        if (loaded == FileSettings::LoadOutcome::Unreadable) {
            message_ = "cannot read settings " + options_.settingsPath + ": " + file->loadError();
            return false;
        }
        if (loaded == FileSettings::LoadOutcome::InUse) {
            message_ = file->loadError();
            return false;
        }
        // A second, non-owning pointer to the concrete type, which run() needs to flush the file.
        // It stays null when the settings live in memory.
        fileSettings_ = file.get();
        settings_ = std::move(file);
    }
    settings_->setObserver(&observer_);
    observer_.slapListener = options_.onSlap;
    if (!options_.registerScenes) observer_.keptKey = isStoredKey;

    game_.start({
        .services = {.log = &log_, .analytics = &analytics_, .device = &device_, .ads = &ads_, .audio = &audio_},
        .settings = settings_.get(),
        .seed = options_.seed,
        .houseAds = &houseAds_,
        .observer = &observer_,
        .matchObserver = &observer_,
        .listener = options_.announce ? &observer_ : nullptr,
        .comfort = options_.comfort,
        .features = options_.features,
        .language = {.forced = options_.language, .system = {}, .packs = &languagePacks_},
        .registerScenes = options_.registerScenes,
    });
    // The first scene loaded at time 0 of this clock, which the trace reads from now on.
    trace_.setClock(&world()->time());
    audio_.setClock(&world()->time());
    if (options_.afterBoot) options_.afterBoot(*world());
    return true;
}

bool Driver::start(const std::string& file) {
    // ran_ is set before the step check and boot(), so a driver whose start failed cannot be
    // started again either.
    if (ran_) {
        message_ = "a driver runs one script";
        return false;
    }
    ran_ = true;
    scriptFile_ = file;
    // Wait divides by the step, and the loops of until() and autoplay() rely on it to move the
    // clock towards their limits, so it is checked before anything runs.
    if (!acceptableStep(options_.stepSeconds)) {
        std::ostringstream s;
        s << "a step of " << options_.stepSeconds << " s is outside " << kShortestStepSeconds << " to "
          << kLongestStepSeconds << " s";
        message_ = s.str();
        return false;
    }
    return boot();
}

// A command that returns false ends the script, as does quit. Either way the settings are flushed
// and the end line is written, so a failed run still shows what it had stored.
int Driver::run(const Script& script) {
    if (!start(script.file)) return 2;
    for (const Command& c : script.commands) {
        if (!execute(c) || stopped_) break;
        if (c.kind == Command::Kind::Quit) break;
    }
    // Progress the run could not save is an error of the run, however the script went.
    if (fileSettings_) {
        // Flushed before writeEnd() and the return value, so a failed save is traced ahead of the
        // end line and makes the result 1.
        fileSettings_->flushNow();
        if (fileSettings_->writeFailing()) trace_.error("settings: progress could not be saved to " + options_.settingsPath);
    }
    writeEnd();
    return trace_.errorWritten() ? 1 : 0;
}

// Runs script text on a driver that start() has already booted, for a caller that steers the run
// itself. Unlike run() it writes no end line. Text that does not parse stops the driver for good,
// as a failed command does.
bool Driver::perform(const std::string& line) {
    if (stopped_) return false;
    std::string why;
    auto script = parseScript(line, scriptFile_, why);
    if (!script) {
        trace_.error(why);
        stopped_ = true;
        return false;
    }
    for (const Command& c : script->commands)
        if (!execute(c) || stopped_) return false;
    return true;
}

// ---- stepping and the pointer -------------------------------------------------------------

void Driver::fail(const std::string& where, const std::string& text) {
    trace_.error(where + ": " + text);
    stopped_ = true;
}

// The one place where the game moves on: waits, presses, until() and the bot all come through
// here, so the limits below hold for each of them. Once it returns false it keeps doing so, and
// callers pass that up to end the script.
bool Driver::step() {
    if (stopped_) return false;
    if (trace_.writeFailed()) {  // nobody would read what the rest of the run does
        stopped_ = true;
        return false;
    }
    // Refuses a step that would pass the limit rather than one taken after it: with steps of 0.25
    // s and a limit of 1 s, the step from 0.75 to 1.0 is taken and the next is refused. The 1e-9
    // absorbs the rounding of many added steps. A limit of 0 or less means none.
    if (options_.maxSeconds > 0 &&
        world()->time().unscaledTime + options_.stepSeconds > options_.maxSeconds + 1e-9) {
        std::ostringstream s;
        s << "max time of " << options_.maxSeconds << " s reached";
        trace_.error(s.str());
        stopped_ = true;
        return false;
    }
    game_.stepInParts(options_.stepSeconds, options_.longestPartSeconds);
    return !stopped_;
}

bool Driver::frames(long long n) {
    for (long long i = 0; i < n; ++i)
        if (!step()) return false;
    return true;
}

bool Driver::pressAndRelease(const InputEvent& press, const InputEvent& release) {
    // A step after each event: the game has the button down for a whole frame, and the release has
    // had its effect before the next command looks. Each press therefore costs two steps.
    game_.event(press);
    if (!step()) return false;
    game_.event(release);
    return step();
}

bool Driver::pressAt(Vec2 point) {
    return pressAndRelease(PointerEvent{PointerEvent::Kind::Press, point}, PointerEvent{PointerEvent::Kind::Release, point});
}

// ---- commands ----------------------------------------------------------------------------

bool Driver::execute(const Command& c) {
    // Names file, line and the command's text, and goes in front of the message of an error in
    // this command.
    const std::string where = scriptFile_ + ":" + std::to_string(c.line) + ": " + c.text;
    switch (c.kind) {
        case Command::Kind::Wait:
            // Rounds up to whole steps: 1 s in steps of 0.3 s is 3.33, so 4 steps. The 1e-6 keeps
            // a quotient that rounding left a hair above 3 from becoming 4.
            return frames(static_cast<long long>(std::ceil(c.number / options_.stepSeconds - 1e-6)));
        case Command::Kind::Frames:
            return frames(c.count);
        case Command::Kind::Tap:
            return tap(where);
        case Command::Kind::Press:
            return press(c.name, where);
        case Command::Kind::Until:
            return until([this, &c] { return holds(c.condition); }, c.number, where, c.condition.text);
        case Command::Kind::Autoplay:
            // The script's bot aims alike in every match of a run.
            return autoplay(c.number, options_.seed * 0x9E3779B97F4A7C15ull + 0x5DEECE66Dull, where);
        case Command::Kind::Key:
            return pressAndRelease(KeyEvent{c.key, true}, KeyEvent{c.key, false});
        case Command::Kind::Pad:
            return pressAndRelease(PadEvent{PadEvent::Kind::Press, c.padButton},
                                   PadEvent{PadEvent::Kind::Release, c.padButton});
        // Nothing to do here: run() looks for Quit itself and leaves its loop.
        case Command::Kind::Quit:
            return true;
    }
    return true;
}

bool Driver::tap(const std::string& where) {
    // A tap on a button would press it instead, so a free spot is looked for in the world as it is
    // now.
    auto p = spotWithoutButton(*world());
    if (!p) {
        fail(where, "no spot free of buttons to tap");
        return false;
    }
    return pressAt(*p);
}

SceneObject* Driver::pressable(const std::string& name, std::string& why) {
    // Brings the widgets' rectangles up to date first, since the hit tests below and the caller's
    // press both use their centres. On null, why holds the nearest reason: no such button shown,
    // none interactable, or covered.
    world()->layoutWidgets();
    std::vector<SceneObject*> shown;
    int hidden = 0;
    for (SceneObject* o : world()->objects()) {
        Widget* w = o->widget();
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
    for (SceneObject* o : shown) {
        // Only an interactable button that fails the hit test sets blocked, so null after the loop
        // means that none of them was interactable. With several covered, the last one is
        // reported.
        if (!o->widget()->button.interactable) continue;
        if (world()->buttonAt(o->widget()->rect.center()) == o) return o;
        blocked = o;
    }
    if (!blocked) {
        why = "button " + name + " is not interactable";
        return nullptr;
    }
    // Asked again only to name what lies on top; where no button is hit at that point, the message
    // says just that the centre is covered.
    SceneObject* under = world()->buttonAt(blocked->widget()->rect.center());
    why = "button " + name + " is covered" + (under ? " by " + under->name : std::string(" at its centre"));
    return nullptr;
}

bool Driver::press(const std::string& name, const std::string& where) {
    std::string why;
    // Does not wait for the button: one that is not there yet fails the script at once, which is
    // why scripts put an until before a press.
    SceneObject* b = pressable(name, why);
    if (!b) {
        fail(where, why);
        return false;
    }
    return pressAt(b->widget()->rect.center());
}

bool Driver::advanceUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
    // There is no script line to name here, so a failure is reported under the file's name alone.
    return until(done, seconds, scriptFile_, what);
}

bool Driver::until(const std::function<bool()>& done, double seconds, const std::string& where,
                   const std::string& what) {
    const double start = world()->time().unscaledTime;
    for (;;) {
        // Tested before the time and before a step, so a condition that already holds costs no
        // frame, and one that comes true with the last step still counts. With 0 seconds it is
        // tested once.
        if (done()) return true;
        // Measured in unscaled time, so slow motion in the game does not stretch the limit.
        if (world()->time().unscaledTime - start >= seconds - 1e-9) {
            std::ostringstream s;
            s << what << " did not hold within " << seconds << " s";
            fail(where, s.str());
            return false;
        }
        if (!step()) return false;
    }
}

// ---- conditions --------------------------------------------------------------------------

const std::vector<SceneObject*>& Driver::named(const std::string& name) {
    // Scanning every object each frame of an `until` cost as much as the frame itself.
    Named& n = named_[name];
    // Rebuilt only when the world's version of its object list has moved on, so the pointers kept
    // here rely on that version changing whenever an object goes. Visibility and pending
    // destruction are not part of the list; shown() asks for them on each call.
    if (n.version != world()->objectListVersion()) {
        n.version = world()->objectListVersion();
        n.objects.clear();
        for (SceneObject* o : world()->objects())
            if (o->name == name || (o->widget() && o->widget()->hasButton && o->widget()->button.action == name))
                n.objects.push_back(o);
    }
    return n.objects;
}

bool Driver::shown(const std::string& name) {
    for (SceneObject* o : named(name))
        if (!o->destroyPending() && World::shown(*o)) return true;
    return false;
}

bool Driver::holds(const Condition& c) {
    // May be null; the conditions about a match then simply do not hold, so an until can wait for
    // the match to appear.
    MatchQuery* q = MatchQuery::of(*world());
    switch (c.kind) {
        case Condition::Kind::Ready: return q && q->userMayTap();
        case Condition::Kind::Scene:
            // A pending load counts against it, so a script does not go on in a scene that is
            // about to be replaced.
            return world()->sceneIndex() == static_cast<int>(c.number) && !world()->sceneLoadPending();
        case Condition::Kind::Shown: return shown(c.name);
        case Condition::Kind::Hidden: return !shown(c.name);
        case Condition::Kind::MarkerWithin: return q && std::fabs(q->markerX()) <= c.number;
        case Condition::Kind::MatchEnd: return q && q->matchOver();
    }
    return false;
}

// ---- the bot -----------------------------------------------------------------------------

float bounced(float x, float travel, float limit) {
    // Folds a straight path into one that bounces between -limit and limit. With limit 10, x 8 and
    // travel 5, u is 23 in a full cycle of 40; past the span of 20 it is mirrored to 17, which
    // gives 7: two up to the edge and three back.
    const float span = 2.0f * limit;
    float u = std::fmod(x + travel + limit, 2.0f * span);
    // fmod keeps the sign of its argument. With limit 10, x -8 and travel -5, u is -3, becomes 37,
    // is mirrored to 3 and gives -7.
    if (u < 0.0f) u += 2.0f * span;
    if (u > span) u = 2.0f * span - u;
    return u - limit;
}

namespace {

constexpr double kPlayPressCooldownSeconds = 0.5;
constexpr double kTapCooldownSeconds = 0.5;
// A marker that never comes near the aim (stopped, or too fast) still gets a tap.
constexpr double kLongestAimSeconds = 8.0;

}  // namespace

bool Driver::autoplay(double skill, std::uint64_t aimSeed) { return autoplay(skill, aimSeed, scriptFile_); }

bool Driver::autoplay(double skill, std::uint64_t aimSeed, const std::string& where) {
    // The bot's own draws: the game's random source is not touched.
    Random aimRandom(aimSeed);
    // Skill 1 leaves no spread and aims at the centre each time; 0.9 lets the aim fall up to a
    // tenth of the half sweep to either side.
    const float spread = static_cast<float>(1.0 - skill) * kMeterHalfSweep;
    const double start = world()->time().unscaledTime;
    double nextPlayPress = 0.0;
    double nextTap = 0.0;
    // Negative while no aim is chosen; otherwise the time at which the current one was drawn.
    double aimingSince = -1.0;
    float aim = 0.0f;

    for (;;) {
        const double now = world()->time().unscaledTime;
        MatchQuery* q = MatchQuery::of(*world());
        // Asked before the time limit, so a match that ends on the last allowed frame still counts
        // as finished.
        if (q && q->matchOver()) return true;
        if (now - start > kAutoplayLimitSeconds) {
            std::ostringstream s;
            s << "no match end within " << kAutoplayLimitSeconds << " s";
            fail(where, s.str());
            return false;
        }
        if (q && q->tossPanelShown() && now >= nextPlayPress) {
            std::string why;
            // Unlike in a script's press, a button that cannot be pressed yet is no failure: the
            // reason is dropped and the loop takes a plain step before it looks again.
            if (SceneObject* b = pressable("clickonplayMatch", why)) {
                nextPlayPress = now + kPlayPressCooldownSeconds;
                if (!pressAt(b->widget()->rect.center())) return false;
                // pressAt() has already taken two steps, so time and match are read anew instead
                // of stepping once more on old values.
                continue;
            }
        } else if (q && q->userMayTap() && now >= nextTap) {
            // One aim is drawn for a tap and kept until it is made. A new draw each frame would
            // let the marker meet a lucky aim early and would make the hits depend on the number
            // of frames.
            if (aimingSince < 0.0) {
                aimingSince = now;
                aim = spread > 0.0f ? aimRandom.range(-spread, spread) : 0.0f;
            }
            // The marker moves in game time: at a time scale of 0.5, a step of 0.02 s carries it
            // only 0.01 s further.
            const float gameStep = options_.stepSeconds * world()->timeScale();
            const float v = q->markerVelocity();
            // The tap is seen next frame; the marker is read tapDelaySeconds() after that.
            const float predicted = bounced(q->markerX(), v * (gameStep + q->tapDelaySeconds()), kMeterHalfSweep);
            // The marker covers |v| * gameStep a frame. Accepting 0.55 of that on either side
            // makes a window 1.1 frames wide, which a steady marker cannot jump over: at 100 units
            // a second and 0.02 s it moves 2 units and the tolerance is 1.1. The floor of 0.5
            // serves a slow marker.
            const float tolerance = std::max(std::fabs(v) * gameStep * 0.55f, 0.5f);
            if (std::fabs(predicted - aim) <= tolerance || now - aimingSince > kLongestAimSeconds) {
                aimingSince = -1.0;
                // Keeps a second tap from following while the match may still be taking in this
                // one.
                nextTap = now + kTapCooldownSeconds;
                if (!tap(where)) return false;
                continue;
            }
        } else if (!(q && q->userMayTap())) {
            // The chance to tap has passed, so the aim is dropped and the next chance draws its
            // own with a full wait ahead of it.
            aimingSince = -1.0;
        }
        if (!step()) return false;
    }
}

// ---- the end of the run -------------------------------------------------------------------

void Driver::writeEnd() {
    // Closes the trace with what a reader needs to judge the run: each stored setting and the
    // texts of the match as they stand now.
    TraceJson settings = TraceJson::object();
    // The keys come sorted and once each: appended without the ordered object's look-up,
    // which made a store of many keys take minutes.
    auto& members = settings.get_ref<TraceJson::object_t&>();
    const auto all = settings_->all();
    members.reserve(all.size());
    for (const auto& [key, value] : all) members.emplace_back(key, settingJson(value));
    TraceJson texts = TraceJson::object();
    for (const auto& [name, text] : game_.matchTexts()) texts[name] = text;
    trace_.emit("end", {{"settings", settings}, {"texts", texts}});
}

// Parses the kept lines anew on each call, so a caller that asks often should hold on to the
// result. An empty kind selects them all, in the order they were traced.
std::vector<TraceJson> Driver::events(const std::string& kind) const {
    std::vector<TraceJson> out;
    for (const std::string& line : trace_.lines()) {
        TraceJson e = TraceJson::parse(line, nullptr, false);
        if (kind.empty() || e.value("kind", std::string()) == kind) out.push_back(std::move(e));
    }
    return out;
}

}  // namespace sd::headless
