// The game as every host sees it: one object with an application's callbacks. A host
// makes its services, then calls start once, frame (or step) every frame, event for each
// input it receives, backgrounded when the player leaves, and stop at the end:
//
//     Game game;
//     game.start({.services = services, .settings = &settings, .seed = seed, .houseAds = &ads});
//     while (running) {
//         game.setScreen(ScreenFit::of(width, height, notchInsets));
//         for (const InputEvent& e : window.events()) game.event(e);
//         game.frame(secondsSinceLastFrame);
//         renderer.drawFrame(*game.world(), width, height);
//     }
//     game.stop();
//
// The game assembles itself from what it is handed (the world, the scenes, the analytics
// binding, the house ads, the first scene) and keeps the rules that belong to no scene, such
// as pausing a match when the player leaves. No host builds, counts or names a scene.
//
// Keys, controller buttons and the buttons of an accessible layer come in through event()
// as well, one path for every host: they become pointer input on the game's own path
// (game/Controls.h). What the game says for assistive technology, and where the focus
// goes, reaches the host's AccessListener (game/Announcer.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Announcer.h"
#include "game/Comfort.h"
#include "game/Controls.h"
#include "game/CueWatch.h"
#include "game/HostFeatures.h"
#include "game/MeterAids.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace sd {

// The language the game speaks (engine/Language.h): the player's stored choice, else the
// system's, else English; --lang before either until the player chooses.
struct LanguageStart {
    std::string forced;
    // The system's or the browser's languages, most wanted first.
    std::vector<std::string> system;
    // Without them the game speaks English.
    LanguagePacks* packs = nullptr;
};

// What a host hands the game at start. Services left empty fall back to silent stand-ins
// that say so once in the log.
struct GameStart {
    Services services;
    // The stored settings, already loaded; without them progress lives in memory only.
    Settings* settings = nullptr;
    std::uint64_t seed = 1;
    // The house-ads client, when the ad service is it or wraps it: it is attached to the
    // world, which draws its overlay and gives it its clock.
    WorldService* houseAds = nullptr;
    // Hear scene loads, time-scale changes, runtime errors and landed slaps from the first
    // scene on.
    WorldObserver* observer = nullptr;
    MatchObserver* matchObserver = nullptr;
    // Hears the announcements and the focus.
    AccessListener* listener = nullptr;
    // The host keeps an accessible layer in step with the reachable buttons: the focus
    // follows the screen from the start, not only from the first key.
    bool accessibleLayer = false;
    // The comfort settings a player has not stored follow these.
    ComfortDefaults comfort{};
    // What the host can offer on the settings screen (full screen, installing); none:
    // nothing beyond the game's own settings.
    HostFeatures* features = nullptr;
    LanguageStart language{};
    // Registers the scenes; empty: the game's own. Tests register stand-ins here.
    std::function<void(World&)> registerScenes = nullptr;
};

class Game {
public:
    Game() = default;
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Builds the world, registers the scenes, binds analytics, attaches the house ads and
    // loads the main menu. A started game is stopped first.
    void start(GameStart start);
    // A frame measured by a wall clock: clamped to kMaxFrameSeconds and played in steps of
    // at most kMaxStepSeconds, so a slow device plays the match a fixed step plays.
    void frame(float unscaledSeconds);
    // Exactly one frame of this length: the fixed step of screenshots.
    void step(float unscaledSeconds);
    // A fixed step of this length in equal frames of at most `longestFrameSeconds`: the
    // driver's step, one frame at the default 1/60 s.
    void stepInParts(float unscaledSeconds, float longestFrameSeconds);
    // Queued for the next frame, which samples it. A key or button decides on what the
    // last frame showed.
    void event(const InputEvent& e);
    // The screen the game is shown on, before or after start and whenever it changes:
    // the UI is laid out on it and pointer positions come in its reference units.
    void setScreen(const ScreenFit& fit);
    // The host asks the player to turn the phone upright (held sideways it leaves the
    // portrait game too small to play): a running match pauses as its own pause button
    // would, and nothing the player presses counts until the phone is upright again (what
    // was held may still be let go). The match waits where it was.
    void setSideways(bool sideways);
    bool sideways() const { return sideways_; }
    // The player left (focus lost, window minimised, tab hidden): a running match pauses as
    // its own pause button would, and the settings are made durable now, since the
    // platform may end a program it no longer shows.
    void backgrounded();
    // Makes the settings durable and takes the world down (routines end with their
    // owners); the host's services may go after this.
    void stop();

    // Live between start and stop.
    World* world() const { return world_.get(); }
    bool inMatch() const;
    // The match scene's own texts (not those of objects that outlive scenes, such as the ad
    // overlay) as (object name, text as the player reads it), in creation order; empty
    // outside the match.
    std::vector<std::pair<std::string, std::string>> matchTexts() const;
    // The keyboard and controller focus, and the buttons an accessible layer offers (none
    // once stopped).
    const Controls& controls() const { return controls_; }
    LayerView accessibleLayer() { return controls_.layerView(); }
    // A language has been asked for and its pack has not arrived yet.
    bool languagePending() const { return languagePending_; }

private:
    void pauseMatch();
    void afterFrame();
    const LanguageInfo& languageFor(int stored) const;
    void speak(const LanguageInfo& language);

    std::unique_ptr<MemorySettings> ownSettings_;
    std::unique_ptr<World> world_;
    WorldService* houseAds_ = nullptr;
    Controls controls_;
    Announcer announcer_;
    CueWatch cues_;
    Comfort comfort_;
    MeterAids meterAids_;
    LanguageStart languageStart_;
    IntSettingReader storedLanguage_{kLanguageKey, 0};
    int seenStoredLanguage_ = 0;
    const LanguageInfo* wantedLanguage_ = nullptr;
    bool languagePending_ = false;
    // Held by the requests of packs still on their way: one arriving after stop finds it gone.
    std::shared_ptr<int> alive_;
    ScreenFit screen_;
    bool sideways_ = false;
};

}  // namespace sd
