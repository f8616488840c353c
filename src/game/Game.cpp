/*
 * Owns the world and connects the helpers around it: start builds and wires everything, the frame
 * calls advance the world and then run afterFrame, and stop unwires it in an order that keeps each
 * helper's world alive until it has let go. Input goes through event to the controls, with pointer
 * events also queued for the world. Landed slaps travel from the cues to the announcer and on to
 * the host. Language packs may arrive late, so their callback checks that the same run still wants
 * them.
 */
#include "game/Game.h"

#include <algorithm>
#include <type_traits>

#include "game/SettingsScreen.h"
#include "scenes/Scenes.h"
#include "engine/SceneObject.h"

namespace sd {

namespace {
// The operation the match scene's pause button is bound to.
const char* const kPauseAction = "ongamePaused";

// What sets something going: a press of any kind, and the accessible layer's buttons.
bool starts(const InputEvent& e) {
    // Releases and moves return false, so something held when the phone is turned sideways can
    // still be let go.
    if (const auto* p = std::get_if<PointerEvent>(&e)) return p->kind == PointerEvent::Kind::Press;
    if (const auto* k = std::get_if<KeyEvent>(&e)) return k->pressed;
    if (const auto* d = std::get_if<PadEvent>(&e)) return d->kind == PadEvent::Kind::Press;
    return std::holds_alternative<LayerEvent>(e);
}
}  // namespace

Game::~Game() { stop(); }

void Game::start(GameStart s) {
    // Takes down an earlier run while its settings and services are still the ones in use.
    stop();
    Settings* settings = s.settings;
    if (!settings) {
        // Kept as a member because the world is built on a reference to these settings and needs
        // them for its whole life.
        ownSettings_ = std::make_unique<MemorySettings>();
        settings = ownSettings_.get();
    }
    world_ = std::make_unique<World>(s.services, *settings, s.seed);
    World& world = *world_;
    // Applies a screen given before start, which setScreen could only remember.
    world.setScreen(screen_);
    if (!s.settings) world.log().write("game: no stored settings; progress lasts only as long as this run");
    // The announcer hears the world first and passes everything on to the host.
    announcer_.attach(&world, s.listener, s.observer, s.matchObserver);
    world.setObserver(&announcer_);
    // The cues hear a landed slap before the announcer does.
    cues_.attach(&world, &announcer_);
    MatchObserver::of(world) = &cues_;
    controls_.attach(&world, s.listener);
    comfort_.attach(s.comfort);
    meterAids_.attach(&world);
    // A new token for each run: pack requests hold it weakly, so those of an earlier run find
    // theirs expired even after a restart.
    alive_ = std::make_shared<int>(0);
    languageStart_ = s.language;
    // Remembered before speaking, so that afterFrame sees no change of choice and a forced
    // language stays until the stored value really changes.
    seenStoredLanguage_ = storedLanguage_.read(world.settings());
    const LanguageInfo* forced = findLanguage(languageStart_.forced);
    if (!languageStart_.forced.empty() && !forced)
        world.log().write("game: no language " + languageStart_.forced + "; the stored or the system's instead");
    speak(forced ? *forced : languageFor(seenStoredLanguage_));

    houseAds_ = s.houseAds;
    if (houseAds_) houseAds_->attach(world);

    // Before the first scene, whose ways to it find it as they are built.
    SettingsScreen::build(world, s.features, [this](const std::string& text) { announcer_.say(text); });
    if (s.registerScenes)
        s.registerScenes(world);
    else
        content::registerScenes(world);
    world.loadSceneNow(content::kMenuScene);
    if (s.accessibleLayer) controls_.engage();
    // Run once without a frame, so that the cues, announcer, controls and comfort settings already
    // match the first scene.
    afterFrame();
}

void Game::frame(float unscaledSeconds) {
    if (!world_) return;
    // The clamp also turns a negative time, as from a clock set back, into 0.
    world_->frameInSteps(std::clamp(unscaledSeconds, 0.0f, kMaxFrameSeconds));
    afterFrame();
}

void Game::step(float unscaledSeconds) {
    if (!world_) return;
    world_->frame(unscaledSeconds);
    afterFrame();
}

void Game::stepInParts(float unscaledSeconds, float longestFrameSeconds) {
    if (!world_) return;
    world_->frameInSteps(unscaledSeconds, longestFrameSeconds);
    afterFrame();
}

const LanguageInfo& Game::languageFor(int stored) const {
    if (const LanguageInfo* chosen = storedLanguage(stored)) return *chosen;
    return pickLanguage(languageStart_.system);
}

void Game::speak(const LanguageInfo& language) {
    // Languages are compared by address here and in the callback, so a LanguageInfo must be the
    // shared entry and not a copy.
    wantedLanguage_ = &language;
    languagePending_ = false;
    if (&language == &english() || !languageStart_.packs) {
        world_->language().use(english(), nullptr);
        if (&language != &english()) world_->log().write("game: no language packs here; English it is");
        return;
    }
    // Set before the request: a pack delivered within the call itself clears the flag, and setting
    // it afterwards would leave it stuck on.
    languagePending_ = true;
    std::weak_ptr<int> alive = alive_;
    languageStart_.packs->request(language, [this, alive, &language](PackBytes pack) {
        // The token is tested first, since the members may be gone once it has expired. The second
        // test drops overtaken requests: if French is asked for and then German, the French pack
        // is ignored when it arrives.
        if (alive.expired() || wantedLanguage_ != &language) return;
        languagePending_ = false;
        world_->language().use(language, std::move(pack));
    });
}

void Game::afterFrame() {
    cues_.afterFrame();
    // The player's choice, once made, is spoken from the next frame on.
    const int stored = storedLanguage_.read(world_->settings());
    if (stored != seenStoredLanguage_) {
        seenStoredLanguage_ = stored;
        // A stored value can change without changing the language, for instance when the choice is
        // what the system already gave. Nothing is requested again then.
        if (const LanguageInfo& l = languageFor(stored); &l != wantedLanguage_) speak(l);
    }
    announcer_.afterFrame();
    controls_.afterFrame();
    comfort_.apply(*world_);
    meterAids_.afterFrame();
}

void Game::setScreen(const ScreenFit& fit) {
    screen_ = fit;
    if (world_) world_->setScreen(fit);
}

void Game::setSideways(bool sideways) {
    // Pauses on the turn to sideways only, so a host may report the same state every frame.
    if (sideways && !sideways_) pauseMatch();
    sideways_ = sideways;
}

void Game::event(const InputEvent& e) {
    if (!world_ || (sideways_ && starts(e))) return;
    std::visit(
        [this](const auto& ev) {
            using T = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<T, PointerEvent>) {
                controls_.pointer(ev);
                // The pointer reaches both the controls and the world's input, while keys and pad
                // events go to the controls alone.
                world_->input().push(ev);
            } else if constexpr (std::is_same_v<T, KeyEvent>) {
                controls_.key(ev);
            } else if constexpr (std::is_same_v<T, PadEvent>) {
                controls_.pad(ev);
                // A controller pulled out mid-match leaves a player who cannot play on.
                if (ev.kind == PadEvent::Kind::Unplugged) pauseMatch();
            } else if constexpr (std::is_same_v<T, LayerEvent>) {
                controls_.layer(ev);
            } else {  // a kind of event that joins InputEvent must be given somewhere to go
                static_assert(sizeof(T) == 0, "an InputEvent kind the game does not handle");
            }
        },
        e);
}

void Game::backgrounded() {
    if (!world_) return;
    // Pausing comes first, so that anything the pause stores is included in the flush.
    pauseMatch();
    world_->settings().flushNow();
}

void Game::pauseMatch() {
    // With a scene load pending the match is already on its way out, so its button is left alone.
    if (!inMatch() || world_->sceneLoadPending()) return;
    for (SceneObject* o : world_->objects()) {
        const Widget* w = o->widget();
        if (!w || !w->hasButton || w->button.action != kPauseAction || o->destroyPending() || !World::shown(*o))
            continue;
        const ButtonPart& b = w->button;
        // The button is called directly, without a pointer, so the checks on being interactable
        // and on a living target have to be made here.
        if (b.interactable && b.onClick && alive(b.target)) {
            b.onClick();
            // Leaves the loop at once: one press is enough, and the press may have changed the
            // world's objects.
            return;
        }
    }
}

void Game::stop() {
    // Makes a second stop harmless, as when the destructor follows a host's own call.
    if (!world_) return;
    world_->settings().flushNow();
    if (houseAds_) houseAds_->detach();
    houseAds_ = nullptr;
    // Helpers let go before the world is destroyed; MeterAids, for one, removes its frame hook
    // from the world it still points to.
    controls_.attach(nullptr, nullptr);
    meterAids_.attach(nullptr);
    announcer_.attach(nullptr, nullptr, nullptr, nullptr);
    cues_.attach(nullptr, nullptr);
    alive_.reset();
    wantedLanguage_ = nullptr;
    languagePending_ = false;
    // The world goes before the settings it refers to.
    world_.reset();
    ownSettings_.reset();
}

bool Game::inMatch() const { return world_ && world_->sceneIndex() == content::kMatchScene; }

std::vector<std::pair<std::string, std::string>> Game::matchTexts() const {
    std::vector<std::pair<std::string, std::string>> texts;
    if (!inMatch()) return texts;
    // Survival is asked of the topmost parent, so a text deep inside a lasting overlay is left out
    // too.
    auto ofTheScene = [](const SceneObject* o) {
        while (o->parent()) o = o->parent();
        return !o->survivesSceneLoads();
    };
    for (SceneObject* o : world_->objects())
        if (const Widget* w = o->widget(); w && w->hasText && !o->destroyPending() && ofTheScene(o))
            texts.emplace_back(o->name, w->text.verbatim ? w->text.text : world_->language().translate(w->text.text, w->text.context));
    return texts;
}

}  // namespace sd
