// The world: every scene object, the clock, the scheduler of routines and named calls,
// scene loading, the UI pass and the services, and the frame that runs them.
//
// Frame order (World::frame):
//   1. input sampled; a press on a shown, interactable button is that button's
//   2. pending onBegin (repeated until none is left: objects created during the pass join it)
//   3. onTick of every enabled component of an active object, in creation order
//   4. timed routines and delayed calls whose wait has elapsed
//   5. animation evaluated
//   6. trigger volumes tested, contacts delivered (every enter is found before the first is
//      delivered, so a contact may move or re-parent objects: the frame's other contacts
//      still arrive, and the new places are tested from the next frame)
//   7. bodies integrated
//   8. button clicks delivered (a release over the button that took the press)
//   9. deferred destruction, then a requested scene load
//  10. settings flushed (at once after a scene load, even while a failed save waits)
// Rendering is the host's, after frame() returns.
//
// Time: deltaTime is the unscaled frame time times the global time scale. Hosts pass the
// unscaled frame time (desktop and web clamp it to 1/3 s; headless uses a fixed step).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Language.h"
#include "engine/Presentation.h"
#include "engine/Random.h"
#include "engine/ScreenFit.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Services.h"
#include "engine/Settings.h"

namespace sd {

struct Clock {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    std::uint64_t frame = 0;
};

constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
// The longest step a windowed host plays in one go (see World::frameInSteps).
constexpr float kMaxStepSeconds = 1.0f / 60.0f;

// A template builds an object tree and returns its root; "a copy" calls it.
struct Template {
    std::string name;
    std::function<SceneObject&(World&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

using SceneBuilder = std::function<void(World&)>;

struct Services {
    Log* log = nullptr;
    AnalyticsClient* analytics = nullptr;
    Device* device = nullptr;
    AdClient* ads = nullptr;
    AudioOut* audio = nullptr;
};

// Hears what hosts and tests trace: scene loads, time-scale changes, runtime errors.
class WorldObserver {
public:
    virtual ~WorldObserver() = default;
    virtual void onSceneLoaded(int index) { (void)index; }
    virtual void onTimeScaleChanged(float value) { (void)value; }
    virtual void onRuntimeError(const std::string& text) { (void)text; }
};

// Updated once a frame by something outside the scene (the house-ads client).
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void onFrame(World& world) = 0;
    // The world is going, hooks still registered: forget what names its objects.
    virtual void onWorldDestroyed(World& world) { (void)world; }
};

std::size_t nextSlotIndex();
// Each type that has a slot gets its own number, the same in every world, given out before
// main runs (so that reading it needs no guard).
template <class T>
inline const std::size_t kSlotIndex = nextSlotIndex();

// A class-wide pointer of the game, kept per world (World::slot).
template <class T>
struct ClassPointer {
    T* pointer = nullptr;
};

// A service that takes part in a world's frames (the house-ads client draws its overlay
// there and takes its clock from it): the game attaches it at start, detaches it at stop.
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void attach(World& world) = 0;
    virtual void detach() = 0;
};

class World {
public:
    World(Services services, Settings& settings, std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // A copy of a template; with a position, the copy's root is put there.
    SceneObject& instantiate(const Template& t, std::optional<Vec3> position = std::nullopt,
                             std::optional<Quat> rotation = std::nullopt);
    void destroy(SceneObject& object);
    SceneObject* find(std::uint64_t id) const;
    // The first object with this name, shown or hidden; nullptr if none.
    SceneObject* findByName(const std::string& name) const;
    std::vector<SceneObject*> findAllByName(const std::string& name) const;
    std::vector<SceneObject*> objects() const;  // in creation order
    std::size_t objectCount() const { return objects_.size(); }
    // Changes whenever an object is created or freed: a host may keep what it looked up
    // (pointers included) for as long as this reads the same.
    std::uint64_t objectListVersion() const { return objectListVersion_; }

    // While a build scope is open, new components wait for onCreate until it closes, so
    // a builder can wire fields first. instantiate() and scene loads open one themselves.
    void openBuildScope() { ++buildDepth_; }
    void closeBuildScope();

    // ---- scenes
    void registerScene(int index, SceneBuilder builder);
    void loadScene(int index);  // carried out at the end of the frame
    void loadSceneNow(int index);
    int sceneIndex() const { return sceneIndex_; }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }

    // ---- time
    const Clock& time() const { return clock_; }
    float deltaTime() const { return clock_.deltaTime; }
    void setTimeScale(float scale);
    float timeScale() const { return clock_.timeScale; }

    // ---- the frame
    void frame(float unscaledSeconds);
    // Plays a slow frame as several short ones, so a slapping hand moving fast cannot pass
    // through a head between two samples of the trigger volumes. Returns the step count.
    int frameInSteps(float unscaledSeconds, float maxStepSeconds = kMaxStepSeconds);
    Input& input() { return input_; }

    // ---- services
    Settings& settings() const { return *settings_; }
    Log& log() const { return *services_.log; }
    AnalyticsClient& analytics() const { return *services_.analytics; }
    Device& device() const { return *services_.device; }
    AdClient& ads() const { return *services_.ads; }
    AudioOut& audio() const { return *services_.audio; }
    Random& random() { return random_; }

    // ---- UI
    // The screen the UI is laid out on, set by the host whenever the window changes (a
    // 1080 x 1920 screen until then, where the frame is the screen).
    void setScreen(const ScreenFit& fit) { screen_ = fit; }
    const ScreenFit& screen() const { return screen_; }
    // Lays out every widget (reference frame).
    void layoutWidgets();
    // The shown, interactable-or-not button under a point, topmost first; nullptr if none.
    SceneObject* buttonAt(Vec2 point);
    // The topmost shown image or button under a point of the last layout, whichever it
    // belongs to; nullptr where the pointer would reach the scene itself.
    SceneObject* hitAt(Vec2 point) const;
    // The primary pointer went down this frame and no shown, interactable button took the
    // press: a tap on the game itself. A press on such a button is the button's alone.
    bool tapWentDown() const { return input_.pointerWentDown() && !pressTaken_; }
    // An object and all its parents shown.
    static bool shown(const SceneObject& o) { return o.activeInHierarchy(); }

    // ---- the language the player reads and hears (no rule reads it: the rules write
    // English, engine/Language.h). Right to left, the layout is mirrored: every widget's
    // rect is reflected in its parent's, but under a widget that keeps its direction.
    Language& language() { return language_; }
    const Language& language() const { return language_; }

    // ---- how frames are shown (the renderer reads it, no rule does)
    Presentation& presentation() { return presentation_; }
    const Presentation& presentation() const { return presentation_; }

    // ---- cameras
    // The shown camera with the highest priority, or nullptr.
    SceneObject* activeCamera() const;
    // Screen point (reference-frame pixels, origin bottom left as the engines report it;
    // z = distance in front of the camera) to a world point.
    Vec3 screenToWorld(const SceneObject& camera, Vec3 screenPoint) const;

    // ---- physics
    float floorHeight = 0.0f;

    // ---- what is posed
    // A world that nobody draws (a headless run that only counts what happens) may leave
    // unposed what only the picture shows: the bones that no trigger volume rides on
    // (the hands that slap and the heads they strike are posed as ever, so every contact
    // lands alike), or, while no contact can matter any more, every bone.
    enum class Posing { Everything, WhatTouches, Nothing };
    void setPosing(Posing p) { posing_ = p; }

    // ---- what the game keeps per world
    // The game's class-wide pointers and values (the live match driver, the live HUD, the
    // coin flight's target...) live here, one slot per type, made empty on first use: worlds
    // side by side, on one thread or several, each have their own, and a world's slots go
    // with it, after its objects.
    template <class T>
    [[gnu::always_inline]] T& slot() {
        const std::size_t i = kSlotIndex<T>;
        if (i < slots_.size() && slots_[i]) [[likely]]
            return *static_cast<T*>(slots_[i]);
        return makeSlot<T>(i);
    }
    // The slot if something made it, without making it: for readers holding a const world.
    template <class T>
    const T* slotIfMade() const {
        const std::size_t i = kSlotIndex<T>;
        return i < slots_.size() ? static_cast<const T*>(slots_[i]) : nullptr;
    }

    // ---- hosts and tests
    void setObserver(WorldObserver* o) { observer_ = o; }
    void addFrameHook(FrameHook* hook) { frameHooks_.push_back(hook); }
    void removeFrameHook(FrameHook* hook);
    void reportError(const std::string& text);
    std::size_t pendingRoutineCount() const { return routines_.size(); }

private:
    friend class Component;
    friend class SceneObject;

    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        std::uint64_t startFrame;
        double elapsed = 0.0;
    };
    struct CallEntry {
        Component* owner;
        std::string name;
        double remaining;
        double period;  // 0: once
        std::uint64_t startFrame;
    };

    // The facets a pass walks; each has a list of the objects holding it.
    enum class Facet { Animator, Trigger, Body, Camera, Widget };
    void facetAdded(SceneObject& o, Facet f);
    std::vector<SceneObject*>& facetList(Facet f);

    void componentAdded(Component& c);
    void componentDestroyed(Component& c);
    void objectActivated(SceneObject& o);
    // Something that may let an unbegun component begin: its creation, enabling, or its
    // object shown or moved under another parent.
    void mayBegin() { mayBegin_ = true; }
    void runCreate(Component& c);
    void startRoutine(Component& owner, Routine r);
    void addCall(Component& owner, const std::string& name, float delay, float period);

    void runBeginPass();
    void runTicks();
    void runScheduler();
    void runAnimation();
    void runTriggers();
    void runBodies();
    void takePress();
    SceneObject* pressableButton(std::uint64_t id) const;
    void runClicks();
    void destroyPending();
    void reallyDestroy(SceneObject* o);
    void layout(SceneObject& o, const Rect& parentRect, bool mirror);

    template <class T>
    [[gnu::noinline]] T& makeSlot(std::size_t i) {
        if (i >= slots_.size()) {
            slots_.resize(i + 1, nullptr);
            slotOwners_.resize(i + 1);
        }
        auto made = std::make_shared<T>();
        slots_[i] = made.get();
        slotOwners_[i] = std::move(made);
        return *static_cast<T*>(slots_[i]);
    }

    // First, so that they go last: components clear their slots as they are destroyed.
    std::vector<std::shared_ptr<void>> slotOwners_;
    std::vector<void*> slots_;  // slotOwners_' objects, for a lookup of one load
    ScreenFit screen_;

    Services services_;
    Settings* settings_;
    Random random_;
    Clock clock_;
    Input input_;
    std::uint64_t nextId_ = 1;
    unsigned long nextOrder_ = 1;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // in creation order, so by id
    std::vector<Component*> pendingCreate_;
    // Every live component in creation order (appended as created, so sorted by order,
    // which finds one quickly); destroyed ones are nulled and swept out at the safe point.
    struct ComponentEntry {
        unsigned long order;
        Component* component;
    };
    std::vector<ComponentEntry> components_;
    // Those not begun yet, in creation order: the begin pass walks only these.
    std::vector<Component*> unbegun_;
    // Since the begin pass last found none of them due, none may have become so: most
    // frames it has nothing to look at (hidden panels' components wait there all match).
    bool mayBegin_ = true;
    int buildDepth_ = 0;
    std::vector<RoutineEntry> routines_;
    std::vector<CallEntry> calls_;
    std::map<int, SceneBuilder> scenes_;
    std::optional<int> pendingScene_;
    int sceneIndex_ = -1;
    bool anyDestroyPending_ = false;
    std::uint64_t objectListVersion_ = 0;
    Posing posing_ = Posing::Everything;
    // The animated objects with a trigger volume on or under them, as of a version of the
    // object list and the trigger count.
    std::vector<SceneObject*> touching_;
    std::pair<std::uint64_t, std::size_t> touchingAsOf_{~std::uint64_t{0}, 0};
    // Objects holding each facet, in creation order (by id), so that a pass walks those
    // taking part and not every object; destroyed ones leave at the safe point.
    std::vector<SceneObject*> animated_, triggered_, bodies_, cameras_, widgets_;
    // Trigger pairs (lower id first) overlapping in the last test, sorted.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> overlaps_;
    struct Volume {
        SceneObject* object;
        Bounds bounds;
    };
    // Reused by the trigger pass so a frame allocates nothing.
    std::vector<Volume> volumes_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> overlapsNow_;
    std::uint64_t pressedButton_ = 0;
    bool pressTaken_ = false;  // this frame's press went to pressedButton_
    WorldObserver* observer_ = nullptr;
    std::vector<FrameHook*> frameHooks_;
    Presentation presentation_;
    Language language_;
    std::unique_ptr<Log> fallbackLog_;
    std::unique_ptr<AnalyticsClient> fallbackAnalytics_;
    std::unique_ptr<Device> fallbackDevice_;
    std::unique_ptr<AdClient> fallbackAds_;
    std::unique_ptr<AudioOut> fallbackAudio_;
};

}  // namespace sd
