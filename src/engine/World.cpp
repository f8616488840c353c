/*
 * Runs a scene frame by frame: it owns the objects, calls their components and drives routines,
 * animation, contacts, falling bodies and the UI. frame() sets the clock once and then runs the
 * passes in a fixed order, each seeing what the earlier ones changed. Game code called from a pass
 * may create, destroy or ask for another scene; destruction and scene changes are only noted then
 * and carried out at the end of the frame, so object pointers hold during the passes. Lists that
 * may change while they are walked get null holes, which are skipped and swept out later. Ids and
 * component order numbers only grow, and the binary searches rely on that.
 */
#include "engine/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace sd {

// ---- stand-ins for services a host did not supply ------------------------------------

namespace {

class StderrLog : public Log {
public:
    void write(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
};

void warnOnce(Log& log, bool& warned, const char* what) {
    if (warned) return;
    warned = true;
    log.write(std::string("[runtime] no ") + what + " on this platform; carrying on without it");
}

class NullAnalytics : public AnalyticsClient {
public:
    explicit NullAnalytics(Log& log) : log_(log) {}
    void logEvent(const std::string&, const std::string&, int) override { warnOnce(log_, warned_, "analytics"); }

private:
    Log& log_;
    bool warned_ = false;
};

class NullDevice : public Device {
public:
    explicit NullDevice(Log& log) : log_(log) {}
    void vibrate() override { warnOnce(log_, warned_, "vibration"); }
    void openUrl(const std::string&) override { warnOnce(log_, warned_, "link opener"); }
    bool internetReachable() const override { return false; }

private:
    Log& log_;
    bool warned_ = false;
};

// Hands out handles from 1, since 0 means "none", but no ad ever loads and subscribe drops its
// callback. Code that waits for Loaded or Closed hears nothing here.
class NullAds : public AdClient {
public:
    explicit NullAds(Log& log) : log_(log) {}
    void initialize(const std::string&) override { warnOnce(log_, warned_, "advertising"); }
    AdHandle create(AdFormat, const std::string&, BannerPosition) override { return next_++; }
    void subscribe(AdHandle, AdEvent, AdCallback, Lifeline) override {}
    void load(AdHandle, const AdRequest&) override { warnOnce(log_, warned_, "advertising"); }
    bool isLoaded(AdHandle) const override { return false; }
    void show(AdHandle) override {}
    void destroy(AdHandle) override {}

private:
    Log& log_;
    bool warned_ = false;
    AdHandle next_ = 1;
};

class NullAudio : public AudioOut {
public:
    explicit NullAudio(Log& log) : log_(log) {}
    void play(const AudioSource&) override { warnOnce(log_, warned_, "audio output"); }
    void stop(const AudioSource&) override {}
    bool isPlaying(const AudioSource&) const override { return false; }

private:
    Log& log_;
    bool warned_ = false;
};

}  // namespace

// ---- construction ----------------------------------------------------------------------

World::World(Services services, Settings& settings, std::uint64_t seed)
    : services_(services), settings_(&settings), random_(seed) {
    if (!services_.log) {
        fallbackLog_ = std::make_unique<StderrLog>();
        services_.log = fallbackLog_.get();
    }
    language_ = Language(services_.log);
    if (!services_.analytics) {
        fallbackAnalytics_ = std::make_unique<NullAnalytics>(*services_.log);
        services_.analytics = fallbackAnalytics_.get();
    }
    if (!services_.device) {
        fallbackDevice_ = std::make_unique<NullDevice>(*services_.log);
        services_.device = fallbackDevice_.get();
    }
    if (!services_.ads) {
        fallbackAds_ = std::make_unique<NullAds>(*services_.log);
        services_.ads = fallbackAds_.get();
    }
    if (!services_.audio) {
        fallbackAudio_ = std::make_unique<NullAudio>(*services_.log);
        services_.audio = fallbackAudio_.get();
    }
}

// Counts from 0 across the whole process; the counter is atomic, so two threads cannot draw the
// same number.
std::size_t nextSlotIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::~World() {
    // A hook may remove itself (or another) as it hears of it.
    const std::vector<FrameHook*> hooks = frameHooks_;
    // The walk uses a copy, and each hook is looked up in the current list first, because one
    // removed by an earlier hook may no longer exist.
    for (FrameHook* h : hooks)
        if (h && std::find(frameHooks_.begin(), frameHooks_.end(), h) != frameHooks_.end()) h->onWorldDestroyed(*this);
    // Components first, while every object they may point at still exists.
    for (auto& o : objects_) o->components_.clear();
    // componentDestroyed nulls the handles it frees, so this destroys just the coroutine frames
    // that are still open.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objects_.clear();
}

// ---- objects ---------------------------------------------------------------------------

SceneObject& World::create(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, nextId_++, std::move(name));
    SceneObject& ref = *o;
    // Appending with a growing id keeps objects_ sorted, which find() needs for its binary search.
    objects_.push_back(std::move(o));
    ++objectListVersion_;
    if (parent) ref.setParent(parent, false);
    return ref;
}

SceneObject& World::instantiate(const Template& t, std::optional<Vec3> position, std::optional<Quat> rotation) {
    // The scope holds back onCreate until the copy has its position and rotation, so components
    // start from the final placement. Inside another open scope they wait for the outermost one to
    // close.
    openBuildScope();
    SceneObject& root = t.build(*this);
    if (position) root.setPosition(*position);
    if (rotation) root.setRotation(*rotation);
    closeBuildScope();
    return root;
}

void World::destroy(SceneObject& object) {
    // Only marks the object. Until the end of the frame find() and objects() still return it,
    // while the searches by name pass over it.
    object.destroyPending_ = true;
    anyDestroyPending_ = true;
}

SceneObject* World::find(std::uint64_t id) const {
    // Ids grow with creation, and objects_ keeps creation order.
    auto it = std::lower_bound(objects_.begin(), objects_.end(), id,
                               [](const std::unique_ptr<SceneObject>& o, std::uint64_t v) { return o->id() < v; });
    return it != objects_.end() && (*it)->id() == id ? it->get() : nullptr;
}

SceneObject* World::findByName(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->destroyPending_) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::findAllByName(const std::string& name) const {
    std::vector<SceneObject*> all;
    for (auto& o : objects_)
        if (o->name == name && !o->destroyPending_) all.push_back(o.get());
    return all;
}

std::vector<SceneObject*> World::objects() const {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (auto& o : objects_) all.push_back(o.get());
    return all;
}

void World::closeBuildScope() {
    if (buildDepth_ > 0) --buildDepth_;
    // Scopes nest, and only the outermost close runs the waiting components.
    if (buildDepth_ > 0) return;
    // onCreate may build more (a template copy inside onCreate): take the list as it grows.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i];
        // An onCreate that opens and closes a scope of its own walks this same list from the start
        // and clears it. The created_ flag keeps components from being created twice there, and
        // the emptied list ends the outer loop.
        if (!c || c->created_) continue;
        SceneObject& o = c->object();
        // A component on a hidden object is dropped from the list here and gets its onCreate from
        // objectActivated when the object is first shown.
        if (o.destroyPending_ || !o.activeInHierarchy()) continue;
        runCreate(*c);
    }
    pendingCreate_.clear();
}

std::vector<SceneObject*>& World::facetList(Facet f) {
    switch (f) {
        case Facet::Animator: return animated_;
        case Facet::Trigger: return triggered_;
        case Facet::Body: return bodies_;
        case Facet::Camera: return cameras_;
        case Facet::Widget: break;
    }
    return widgets_;
}

void World::facetAdded(SceneObject& o, Facet f) {
    // With ids 3, 7 and 9 in the list, a facet added to object 5 goes in before 7, so the passes
    // visit objects in creation order whenever the facet was added.
    std::vector<SceneObject*>& list = facetList(f);
    // Facets go mostly on the newest object; an older one takes its place by id.
    auto byId = [](const SceneObject* a, const SceneObject* b) { return a->id() < b->id(); };
    list.insert(std::upper_bound(list.begin(), list.end(), &o, byId), &o);
}

void World::componentAdded(Component& c) {
    // Growing order numbers keep components_ sorted for the search in componentDestroyed. Outside
    // a build scope onCreate runs before this returns, unless the object is hidden; then it waits
    // for objectActivated.
    c.order_ = nextOrder_++;
    components_.push_back({c.order_, &c});
    unbegun_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(&c);
    } else if (c.object().activeInHierarchy()) {
        runCreate(c);
    }
}

void World::componentDestroyed(Component& c) {
    // Entries are nulled rather than erased, since a pass may be walking these lists by index and
    // erasing would shift the rest. The passes skip the holes; runBeginPass, runScheduler,
    // closeBuildScope and destroyPending sweep them out. Coroutine frames are freed at once, so no
    // routine resumes on behalf of a component that is gone.
    auto entry = std::lower_bound(components_.begin(), components_.end(), c.order_,
                                  [](const ComponentEntry& e, unsigned long order) { return e.order < order; });
    if (entry != components_.end() && entry->component == &c) entry->component = nullptr;
    std::replace(unbegun_.begin(), unbegun_.end(), &c, static_cast<Component*>(nullptr));
    for (auto& r : routines_)
        if (r.owner == &c && r.handle) {
            r.handle.destroy();
            r.handle = nullptr;
        }
    for (auto& call : calls_)
        if (call.owner == &c) call.owner = nullptr;
    std::replace(pendingCreate_.begin(), pendingCreate_.end(), &c, static_cast<Component*>(nullptr));
}

void World::objectActivated(SceneObject& o) {
    if (!o.activeInHierarchy() || o.destroyPending_) return;
    // A burst's age counts from here, so showing its object again plays it from the start.
    // Unscaled time lets it run on while the time scale is 0.
    if (o.shape_) o.shape_->shownAt = clock_.unscaledTime;
    for (auto& c : o.components_) {
        // onCreate belongs to the first showing only; later ones pass over the component.
        if (c->created_) continue;
        if (buildDepth_ > 0)
            pendingCreate_.push_back(c.get());
        else
            runCreate(*c);
    }
    // A child that is switched off itself stays hidden under a shown parent, so its branch is left
    // for its own activation.
    for (SceneObject* child : o.children_)
        if (child->active_) objectActivated(*child);
}

void World::runCreate(Component& c) {
    // Set before the call, so that an onCreate which leads back to objectActivated does not run a
    // second time.
    c.created_ = true;
    mayBegin();
    c.onCreate();
}

// ---- routines and named calls ----------------------------------------------------------

void World::startRoutine(Component& owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    // The routine runs at once up to its first wait, inside the caller's own call. One that ends
    // without waiting never enters the list.
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    // The frame stamp keeps runScheduler from resuming the routine in the frame it started, so its
    // wait counts from the next one.
    routines_.push_back({&owner, h, clock_.frame, 0.0});
}

void World::addCall(Component& owner, const std::string& name, float delay, float period) {
    // Checked when the call is scheduled, so a wrong name is reported beside its cause and not
    // when the delay runs out.
    if (!owner.hasCall(name)) {
        reportError("no operation named \"" + name + "\" registered on " + owner.object().name);
        return;
    }
    calls_.push_back({&owner, name, delay, period, clock_.frame});
}

[[gnu::noinline]] void World::runScheduler() {
    // A hook removed meanwhile is skipped; one added meanwhile starts next frame.
    const std::size_t hooks = frameHooks_.size();
    for (std::size_t i = 0; i < hooks; ++i)
        if (FrameHook* hook = frameHooks_[i]) hook->onFrame(*this);
    std::erase(frameHooks_, nullptr);

    // The count is taken before the walk, so routines started by a resumed one wait for the next
    // frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!routines_[i].handle || routines_[i].startFrame == clock_.frame) continue;
        Routine::Handle h = routines_[i].handle;
        auto& promise = h.promise();
        // Each routine's current wait chooses its clock: an unscaled wait goes on while the game
        // is frozen, a scaled one stands still.
        routines_[i].elapsed += promise.unscaled ? clock_.unscaledDeltaTime : clock_.deltaTime;
        // The margin lets a sum that rounding leaves a hair short count as reached. A wait of 0
        // ends on the next frame, not in this one.
        if (routines_[i].elapsed + 1e-9 < promise.remaining) continue;
        h.resume();  // may start routines: routines_ can grow, so index again afterwards
        if (h.done()) {
            h.destroy();
            routines_[i].handle = nullptr;
        } else {
            // Stamped again so the new wait starts with the next frame. It starts from zero: a 0.5
            // s wait that ended at 0.6 s does not shorten the one after it.
            routines_[i].startFrame = clock_.frame;
            routines_[i].elapsed = 0.0;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.handle; }),
                    routines_.end());

    const std::size_t m = calls_.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (!calls_[i].owner || calls_[i].startFrame == clock_.frame) continue;
        // Named calls run on scaled time, so a delay stands still while the time scale is 0.
        calls_[i].remaining -= clock_.deltaTime;
        if (calls_[i].remaining > 1e-9) continue;
        // The owner and the name are copied, and the entry is brought up to date, before the call:
        // the operation may schedule calls, and a growing calls_ moves its entries.
        Component* owner = calls_[i].owner;
        std::string name = calls_[i].name;
        // The overrun carries into the next period, so the rhythm does not drift. With delay and
        // period 0.5 and frames of 0.2 s, the first call comes at 0.6 s with -0.1 left; adding 0.5
        // gives 0.4, and the next comes at 1.0 s. A call fires at most once a frame.
        if (calls_[i].period > 0.0)
            calls_[i].remaining += calls_[i].period;
        else
            calls_[i].owner = nullptr;
        owner->call(name);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const CallEntry& c) { return !c.owner; }),
                 calls_.end());
}

// ---- scenes ----------------------------------------------------------------------------

void World::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

// Only notes the request; frame() loads the scene after its passes, and the last request in a
// frame wins.
void World::loadScene(int index) { pendingScene_ = index; }

[[gnu::noinline]] void World::loadSceneNow(int index) {
    // Cleared before the builder runs, so a scene that asks for another one while it is built
    // leaves that request standing for the next frame.
    pendingScene_.reset();
    auto it = scenes_.find(index);
    // An unknown index is reported and the current scene stays as it is.
    if (it == scenes_.end()) {
        reportError("no scene " + std::to_string(index));
        return;
    }
    // Only roots are judged: destroyPending takes their children along, and whatever hangs below a
    // surviving root survives with it.
    for (auto& o : objects_)
        if (!o->parent_ && !o->survives_) {
            o->destroyPending_ = true;
            anyDestroyPending_ = true;
        }
    destroyPending();
    sceneIndex_ = index;
    if (observer_) observer_->onSceneLoaded(index);
    // One scope spans the whole builder, so the first onCreate runs when all the scene's objects
    // exist and can be found.
    openBuildScope();
    it->second(*this);
    closeBuildScope();
}

[[gnu::noinline]] void World::destroyPending() {
    if (!anyDestroyPending_) return;
    anyDestroyPending_ = false;
    // Children go with their parents.
    bool grew = true;
    // A child can stand before its parent in objects_, so one pass may not reach the whole branch.
    // With C under B under A, listed as C, B, A and only A marked, the first pass marks B, the
    // second C, and the third finds nothing and ends the loop.
    while (grew) {
        grew = false;
        for (auto& o : objects_)
            if (!o->destroyPending_ && o->parent_ && o->parent_->destroyPending_) {
                o->destroyPending_ = true;
                grew = true;
            }
    }
    for (auto& o : objects_)
        if (o->destroyPending_) {
            // As in the engines, a source stops with its object: a looping crowd or a
            // switch's track must not play on into the next scene.
            if (o->audio_) services_.audio->stop(*o->audio_);
            o->components_.clear();
        }
    // Surviving parents drop their pointers to children about to be freed.
    for (auto& o : objects_)
        if (!o->destroyPending_) {
            auto& ch = o->children_;
            ch.erase(std::remove_if(ch.begin(), ch.end(), [](SceneObject* c) { return c->destroyPending_; }), ch.end());
        }
    std::erase_if(components_, [](const ComponentEntry& e) { return !e.component; });
    auto gone = [](const SceneObject* o) { return o->destroyPending_; };
    // These lists hold raw pointers and the test reads the object, so they are cleaned before
    // objects_ lets go of it.
    for (Facet f : {Facet::Animator, Facet::Trigger, Facet::Body, Facet::Camera, Facet::Widget})
        std::erase_if(facetList(f), gone);
    // Erasing keeps the remaining pairs in order, which the binary search in runTriggers needs.
    std::erase_if(overlaps_, [this, &gone](const std::pair<std::uint64_t, std::uint64_t>& p) {
        SceneObject* a = find(p.first);
        SceneObject* b = find(p.second);
        return !a || !b || gone(a) || gone(b);
    });
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; });
    // Makes runAnimation rebuild touching_, which could otherwise still point at freed objects.
    ++objectListVersion_;
}

// ---- time ------------------------------------------------------------------------------

void World::setTimeScale(float scale) {
    // Negative scales count as 0, and setting the current scale again tells the observer nothing.
    // The frame under way keeps the deltaTime it started with; the new scale shows from the next
    // frame.
    if (scale < 0.0f) scale = 0.0f;
    if (scale == clock_.timeScale) return;
    clock_.timeScale = scale;
    if (observer_) observer_->onTimeScaleChanged(scale);
}

void World::removeFrameHook(FrameHook* hook) {
    // Only emptied here: the scheduler may be walking the list (a hook removing itself).
    std::replace(frameHooks_.begin(), frameHooks_.end(), hook, static_cast<FrameHook*>(nullptr));
}

void World::reportError(const std::string& text) {
    // An observer receives the error in place of the log, not in addition to it.
    if (observer_)
        observer_->onRuntimeError(text);
    else
        services_.log->write("[runtime error] " + text);
}

// ---- the frame -------------------------------------------------------------------------

// The passes stay functions of their own (noinline): a WebAssembly engine optimises a
// function after it has run a while and swaps the new code in at its next call, and a
// frame compiled into one function would play its first matches unoptimised.
void World::frame(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    ++clock_.frame;
    clock_.unscaledDeltaTime = unscaledSeconds;
    clock_.deltaTime = unscaledSeconds * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += unscaledSeconds;

    input_.sample();   // 1
    takePress();
    // Begins come before ticks, so a component made in the last frame has had its onBegin before
    // its first onTick. Animation precedes triggers so that contacts are tested on this frame's
    // poses; bodies move after that, and their new places count for contacts in the next frame.
    runBeginPass();    // 2
    runTicks();        // 3
    runScheduler();    // 4
    runAnimation();    // 5
    runTriggers();     // 6
    runBodies();       // 7
    runClicks();       // 8
    destroyPending();  // 9
    // Remembered here because loadSceneNow clears pendingScene_. The flush comes after the load,
    // so settings written while the scene is built are covered too.
    const bool newScene = pendingScene_.has_value();
    if (newScene) loadSceneNow(*pendingScene_);
    // 10: a store waiting out a failed save tries again at once on a new scene.
    if (newScene)
        settings_->flushNow();
    else
        settings_->flush();
}

// Splits a long frame into equal whole frames: 0.1 s with a limit of 0.03 gives 3.33, so 4 steps
// of 0.025. The small subtraction keeps a quotient that rounds to just over 2 from becoming 3
// steps. Zero time, or a limit of 0 or less, still runs one frame.
int World::frameInSteps(float unscaledSeconds, float maxStepSeconds) {
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    int steps = 1;
    if (maxStepSeconds > 0.0f)
        steps = std::max(1, static_cast<int>(std::ceil(unscaledSeconds / maxStepSeconds - 1e-4f)));
    for (int i = 0; i < steps; ++i) frame(unscaledSeconds / static_cast<float>(steps));
    return steps;
}

namespace {
bool live(const Component& c) {
    const SceneObject& o = c.object();
    return !o.destroyPending() && o.activeInHierarchy();
}
}  // namespace

[[gnu::noinline]] void World::runBeginPass() {
    if (!mayBegin_) return;
    // Repeats until nothing is due, so components that an onBegin creates or shows begin in this
    // same pass.
    for (;;) {
        mayBegin_ = false;  // an onBegin below may set it again
        // Collected apart from unbegun_, which grows when an onBegin adds components.
        std::vector<Component*> due;  // unallocated on the frames with none
        for (Component* c : unbegun_)
            if (c && c->created_ && !c->begun_ && c->enabled_ && live(*c)) due.push_back(c);
        if (due.empty()) break;
        for (Component* c : due) {
            // An earlier onBegin of this pass may have destroyed or hidden it.
            if (c->begun_ || !c->enabled_ || !live(*c)) continue;
            c->begun_ = true;
            c->onBegin();
        }
    }
    // Disabled or hidden components stay listed for a later pass.
    std::erase_if(unbegun_, [](const Component* c) { return !c || c->begun_; });
}

[[gnu::noinline]] void World::runTicks() {
    // Components created during the pass wait for their onBegin next frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].component;
        // Tested right before each call, so a component that an earlier tick disabled, hid or
        // marked for destruction is not ticked in this pass.
        if (c && c->ticks_ && c->begun_ && c->enabled_ && live(*c)) c->onTick();
    }
}

[[gnu::noinline]] void World::runAnimation() {
    if (posing_ == Posing::Nothing) return;
    const std::vector<SceneObject*>* posed = &animated_;
    if (posing_ == Posing::WhatTouches) {
        // In this mode only animated objects whose carriesTrigger() holds are posed, as their
        // poses move the bounds runTriggers compares. The list is kept until objects come or go or
        // the number of triggers changes.
        const std::pair<std::uint64_t, std::size_t> now{objectListVersion_, triggered_.size()};
        if (touchingAsOf_ != now) {
            touchingAsOf_ = now;
            touching_.clear();
            for (SceneObject* o : animated_)
                if (o->carriesTrigger()) {
                    o->animator_->poseOnlyWhatTouches();
                    touching_.push_back(o);
                }
        }
        posed = &touching_;
    }
    for (SceneObject* o : *posed)
        if (!o->destroyPending_ && o->activeInHierarchy()) o->animator_->evaluate(*o, clock_.deltaTime);
}

// Tells both objects when their volumes begin to overlap, not while they stay so. If the last
// frame had the pair (2, 5) and this one has (2, 5) and (3, 5), only 3 and 5 are told. A pair that
// parts, or whose trigger is disabled for a frame, counts as new when it overlaps again.
[[gnu::noinline]] void World::runTriggers() {
    volumes_.clear();
    for (SceneObject* o : triggered_)
        if (o->trigger_->enabled && !o->destroyPending_ && o->activeInHierarchy())
            volumes_.push_back({o, worldBounds(*o, *o->trigger_)});
    overlapsNow_.clear();
    std::vector<std::pair<SceneObject*, SceneObject*>> enters;  // empty, so unallocated, most frames
    for (std::size_t i = 0; i < volumes_.size(); ++i)
        for (std::size_t j = i + 1; j < volumes_.size(); ++j) {
            if (!volumes_[i].bounds.overlaps(volumes_[j].bounds)) continue;
            const std::uint64_t a = volumes_[i].object->id(), b = volumes_[j].object->id();
            // The smaller id goes first, so a pair has the same key whichever volume is met first.
            const std::pair<std::uint64_t, std::uint64_t> key{std::min(a, b), std::max(a, b)};
            overlapsNow_.push_back(key);
            if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key))
                enters.emplace_back(volumes_[i].object, volumes_[j].object);
        }
    std::sort(overlapsNow_.begin(), overlapsNow_.end());
    // Swapped before the callbacks run; the old list's storage is reused next frame.
    overlaps_.swap(overlapsNow_);
    auto deliver = [](SceneObject* self, SceneObject* other) {
        // Works on a copy because onContact may add components to the object. An object destroyed
        // by one contact hears no further ones, nor its own side of that contact.
        std::vector<Component*> cs;
        for (auto& c : self->components_) cs.push_back(c.get());
        for (Component* c : cs)
            if (c->begun_ && c->enabled_ && !self->destroyPending_) c->onContact(*other);
    };
    for (auto& [a, b] : enters) {
        deliver(a, b);
        deliver(b, a);
    }
}

[[gnu::noinline]] void World::runBodies() {
    const float dt = clock_.deltaTime;
    if (dt <= 0.0f) return;
    for (SceneObject* o : bodies_) {
        Body* b = o->body_.get();
        // Only root objects are moved, since localPosition is a world position just for them; a
        // child follows its parent.
        if (!b || o->parent_ || o->destroyPending_ || !o->activeInHierarchy()) continue;
        // The velocity is updated first and the position then moves by the new value.
        if (b->useGravity) b->velocity.y -= kGravity * dt;
        o->localPosition += b->velocity * dt;
        // The vector's direction is the axis and its length the speed in radians per second,
        // turned into degrees here. Below the threshold the division would have no usable axis.
        // Normalizing keeps rounding from building up over many frames.
        float w = length(b->angularVelocity);
        if (w > 1e-6f)
            o->localRotation =
                (Quat::axisAngle(b->angularVelocity / w, w * dt * 180.0f / kPi) * o->localRotation).normalized();
        b->grounded = false;
        if (o->localPosition.y <= floorHeight) {
            o->localPosition.y = floorHeight;
            // Only downward speed is removed, so a body launched from the floor keeps its upward
            // speed.
            if (b->velocity.y < 0.0f) b->velocity.y = 0.0f;
            b->grounded = true;
            // Floor friction brings sliding bodies to rest.
            float keep = std::max(0.0f, 1.0f - 4.0f * dt);
            // At dt = 0.02 the body keeps 1 - 0.08 = 0.92 of its speed. From 0.25 s on the factor
            // is held at 0, so a long frame stops the body instead of reversing it.
            b->velocity.x *= keep;
            b->velocity.z *= keep;
            b->angularVelocity *= keep;
        }
    }
}

// ---- UI --------------------------------------------------------------------------------

namespace {
// Each side of a bar that reaches the edges' room goes on to the screen's edge.
Rect bled(const Rect& r, const ScreenFit& fit) {
    // Half a unit of slack accepts a bar that rounding leaves just inside the edge. With the
    // edges' top at 0 and the screen's at -100, a bar from 0 to 120 becomes y = -100, height 220;
    // sides that do not touch stay put.
    constexpr float kTouching = 0.5f;
    const Rect& e = fit.edges;
    const Rect& s = fit.screen;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    if (x0 <= e.x + kTouching) x0 = std::min(x0, s.x);
    if (y0 <= e.y + kTouching) y0 = std::min(y0, s.y);
    if (x1 >= e.x + e.w - kTouching) x1 = std::max(x1, s.x + s.w);
    if (y1 >= e.y + e.h - kTouching) y1 = std::max(y1, s.y + s.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void World::layout(SceneObject& o, const Rect& parentRect, bool mirror) {
    Rect r = parentRect;
    if (Widget* w = o.widget_.get()) {
        if (w->hasCanvas && !o.parent_) {
            // A root canvas is the frame itself, whatever its own anchors and size say.
            r = {0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
        } else {
            const Rect& p = w->anchorTo == AnchorTo::Edges ? screen_.edges : parentRect;
            float aMinX = p.x + w->anchorMin.x * p.w;
            float aMaxX = p.x + w->anchorMax.x * p.w;
            float aMinY = p.y + w->anchorMin.y * p.h;
            float aMaxY = p.y + w->anchorMax.y * p.h;
            // Anchors 0 and 1 in a parent 1080 wide span 1080; size.x = -40 leaves a width of
            // 1040, and a centred pivot with no offset puts x at 540 - 520 = 20.
            float width = ((aMaxX - aMinX) + w->size.x) * o.localScale.x;
            float height = ((aMaxY - aMinY) + w->size.y) * o.localScale.y;
            float px = aMinX + (aMaxX - aMinX) * w->pivot.x + o.localPosition.x;
            float py = aMinY + (aMaxY - aMinY) * w->pivot.y + o.localPosition.y;
            r = {px - w->pivot.x * width, py - w->pivot.y * height, width, height};
            // Reflects the rect within its parent: x = 20 and width 100 in a parent 1080 wide
            // become x = 960, again 20 from the edge but on the right.
            if (mirror) r.x = p.x + p.w - (r.x - p.x) - r.w;
        }
        // The stretched rect is for drawing and hits alone; the children below are laid out in r.
        w->rect = w->fillsScreen ? screen_.screen : w->bleeds ? bled(r, screen_) : r;
        // The widget's own place has been mirrored by now; only what it holds keeps its direction.
        mirror = mirror && !w->keepsDirection;
    }
    // An object without a widget passes its parent's rect through unchanged.
    for (SceneObject* c : o.children_) layout(*c, r, mirror);
}

void World::layoutWidgets() {
    const Rect frame{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    const bool mirror = language_.rightToLeft();
    for (SceneObject* o : widgets_)
        if (!o->parent_ && !o->destroyPending_) layout(*o, frame, mirror);
}

SceneObject* World::hitAt(Vec2 point) const {
    std::vector<SceneObject*> canvases;
    for (SceneObject* o : widgets_)
        if (!o->parent_ && o->widget_->hasCanvas && !o->destroyPending_ && o->activeInHierarchy())
            canvases.push_back(o);
    // The canvas drawn on top is asked first.
    stableSortObjects(canvases.begin(), canvases.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->widget_->canvas.order > b->widget_->canvas.order;
    });
    std::function<SceneObject*(SceneObject&)> hit = [&](SceneObject& o) -> SceneObject* {
        if (!o.active_) return nullptr;
        // Children are asked before their parent and the last child first. A child is tested even
        // where it reaches outside its parent's rect, but nothing below a hidden object is. Text
        // alone does not catch a hit.
        for (auto it = o.children_.rbegin(); it != o.children_.rend(); ++it)
            if (SceneObject* h = hit(**it)) return h;
        Widget* w = o.widget_.get();
        if (w && !w->hasCanvas && (w->hasImage || w->hasButton) && w->rect.contains(point)) return &o;
        return nullptr;
    };
    for (SceneObject* c : canvases)
        if (SceneObject* h = hit(*c)) return h;
    return nullptr;
}

SceneObject* World::buttonAt(Vec2 point) {
    // Laid out anew so that the hit test sees changes made since the last layout.
    layoutWidgets();
    // The topmost image or button under the point wins; it belongs to a button or blocks.
    for (SceneObject* b = hitAt(point); b; b = b->parent_)
        if (b->widget_ && b->widget_->hasButton) return b;
    return nullptr;
}

SceneObject* World::pressableButton(std::uint64_t id) const {
    // The pressed button is remembered by id, so one that was deleted between press and release is
    // simply not found.
    SceneObject* o = find(id);
    return (o && !o->destroyPending_ && o->widget_ && o->widget_->hasButton) ? o : nullptr;
}

// Decided on what was on screen when the player pressed: the layout as the last frame left
// it, before this frame's hooks change it.
void World::takePress() {
    pressTaken_ = false;
    if (!input_.pointerWentDown()) return;
    // A press still held from before loses its pressed look before the new one is taken.
    if (SceneObject* prev = pressableButton(pressedButton_)) prev->widget_->button.pressed = false;
    pressedButton_ = 0;
    SceneObject* b = buttonAt(input_.pressPosition());
    // On a disabled button pressTaken_ stays false, so the press still counts as a tap.
    if (b && b->widget_->button.interactable) {
        pressedButton_ = b->id();
        b->widget_->button.pressed = true;
        pressTaken_ = true;
        ++presentation_.cues.presses;
    }
}

[[gnu::noinline]] void World::runClicks() {
    if (input_.pointerWentUp()) {
        SceneObject* pressed = pressableButton(pressedButton_);
        pressedButton_ = 0;
        if (!pressed) return;
        pressed->widget_->button.pressed = false;
        // Only the release point matters: sliding off the button and back still clicks. The button
        // must still be interactable and its target alive, as either may have changed while it was
        // held.
        SceneObject* under = buttonAt(input_.releasePosition());
        ButtonPart& bp = pressed->widget_->button;
        if (under == pressed && bp.interactable && bp.onClick && alive(bp.target)) bp.onClick();
    }
}

// ---- cameras ---------------------------------------------------------------------------

SceneObject* World::activeCamera() const {
    SceneObject* best = nullptr;
    for (SceneObject* o : cameras_)
        if (!o->destroyPending_ && o->activeInHierarchy())
            if (!best || o->camera_->priority > best->camera_->priority) best = o;
    return best;
}

// Takes a point in the frame's units with y growing upward, and z as the depth along the camera's
// forward axis rather than along the ray. (540, 960, 5) is 5 units straight ahead; at a field of
// view of 60, (1080, 1920, 1) gives the direction (0.325, 0.577, 1).
Vec3 World::screenToWorld(const SceneObject& camera, Vec3 screenPoint) const {
    const Camera* cam = camera.camera();
    float fov = cam ? cam->fieldOfView : 60.0f;
    float tanHalf = std::tan(fov * 0.5f * kPi / 180.0f);
    float aspect = kReferenceWidth / kReferenceHeight;
    float nx = screenPoint.x / kReferenceWidth * 2.0f - 1.0f;
    float ny = screenPoint.y / kReferenceHeight * 2.0f - 1.0f;
    Vec3 dir{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
    return camera.position() + camera.rotation() * (dir * screenPoint.z);
}

}  // namespace sd
