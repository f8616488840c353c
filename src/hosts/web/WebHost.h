// The browser host: owns the canvas, the GL context, the input and the main loop.
//
// The canvas, its WebGL2 context and its events go through html5.h: touches, the mouse,
// keys, the device pixel ratio, the tab's visibility and WebGL context loss and restore.
//
// The canvas fills the viewport in CSS pixels and its drawing buffer is that size times
// the device pixel ratio. The game's screen is the whole canvas with the page's safe-area
// insets (env(safe-area-inset-*), which the page reports in CSS pixels): the scene draws
// under a notch, the UI keeps clear of it (engine/ScreenFit.h). Pointer positions are
// converted into the reference frame with the same fit.
//
// A phone held sideways is too small for the portrait game: the page asks the player to
// turn it (Module.sdScreen says so), the game pauses a running match and takes no presses
// until the phone is upright again; the match waits on its pause panel.
//
// Each animation frame hands the game the time since the last one (the game clamps it and
// plays it in short steps, so a slow device still plays the match the driver plays).
//
// A hidden tab is the player leaving: the game pauses a running match and keeps the
// settings, so coming back shows the pause panel rather than a match that ran on unseen.
// A lost WebGL context does the same, and the page puts a short message over the blank
// canvas (Module.onContextLost, Module.onContextRestored); touches do nothing until the
// picture is back.
//
// Keys (keydown and keyup on the window, the browser's own auto-repeat left out) and the
// Gamepad API's standard pads (sampled each frame once one has connected) go to the game
// like every host's. The page keeps a visually hidden layer of real buttons in step with
// the game's reachable buttons (web/access.js): after each frame the host hands it the
// buttons, their labels, their places in CSS pixels and the focus, when any of it changed;
// its buttons come back as layer events. Announcements go to the page's aria-live region.
//
// The settings screen's full screen and install rows come from here: full screen where
// the page may have it (document.fullscreenEnabled: not on an iPhone, nor in a frame that
// forbids it), asked for on the frame after the player's press, well within the browser's
// allowance for a gesture; install where the browser has offered it (the page keeps its
// beforeinstallprompt event, Module-independent, as window.sdInstallOffer). The meter's
// tone (hosts/audio/MeterTone.h) follows the game's cue after every frame, sounded by the
// page's audio (WebAudio.h).
//
// The game speaks the stored language, else the browser's (navigator.languages); its pack
// is fetched when asked for (web/WebLanguagePacks.h) and a first frame in another language
// waits a moment for it. The page's lang and dir follow the language spoken.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/html5_webgl.h>

#include "game/AccessListener.h"
#include "game/Game.h"
#include "game/HostFeatures.h"
#include "hosts/audio/MeterTone.h"
#include "engine/Gamepad.h"
#include "engine/Math.h"
#include "engine/ScreenFit.h"
#include "engine/Widget.h"
#include "engine/World.h"

#include <nlohmann/json_fwd.hpp>

namespace sd {
using Json = nlohmann::json;  // hosts/common/Json.h
}

namespace sd::web {

class WebAudio;

struct WebHostHooks {
    // Draws a frame into the default framebuffer of the given size.
    std::function<void(World&, const ScreenFit&)> draw;
    // The GL context was lost (every GL object is gone) or has come back (make them anew).
    std::function<void()> contextLost;
    std::function<void()> contextRestored;
};

class WebHost : public WorldObserver, public AccessListener, public HostFeatures {
public:
    // The game is started by the page once the host has started; until then the host
    // draws nothing and answers the page's queries with empty state.
    WebHost(Game& game, WebAudio& audio, Log& log, WebHostHooks hooks);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Makes the window and its context and installs the callbacks. False when the browser
    // has no WebGL2.
    bool start();
    // Hands the loop to the browser: one frame per animation frame from now on.
    void run();
    // Asks for animation frames again after the page paused the loop and it stopped.
    void resumeLoop();
    bool loopStopped = false;  // for the loop's C callback
    void frame();

    // ---- read-only queries for the page (the end-to-end test reads these)
    std::string stateJson();
    // The shown button bound to `action` (or named `action`), its rects in reference units
    // and in CSS pixels of the page.
    std::string buttonJson(const std::string& action);
    // Every shown button, whether a touch could press it now or not, each as buttonJson
    // describes it: the layout as the page shows it.
    std::string buttonsJson();
    std::string shownJson(const std::string& name);
    // What the accessible layer shows, as the page last received it.
    const std::string& layerJson() const { return layer_; }
    // One of the layer's buttons: 0 focus, 1 activate, 2 the slap button.
    void layerEvent(int kind, double button);

    // A scene load has destroyed the old scene's objects: their sounds (looping crowds
    // too) stop with them.
    void onSceneLoaded(int index) override;
    void onRuntimeError(const std::string& text) override;
    void onSay(const std::string& text) override;

    bool canFullScreen() const override;
    bool fullScreen() const override;
    void setFullScreen(bool on) override;
    bool canInstall() const override;
    void install() override;

    // ---- html5.h events (public for the C callbacks)
    void pointerPressed(float cssX, float cssY);
    void pointerMoved(float cssX, float cssY);
    void pointerReleased(float cssX, float cssY);
    // A KeyboardEvent by its code; true when the key is the game's (the browser's default
    // is then prevented).
    enum class KeyChange { Down, Repeat, Up };
    bool keyChanged(const char* code, bool shift, KeyChange change);
    void visibilityChanged(bool hidden);
    // A canvas lost its WebGL context, or has it back: the game's own (every GL object went
    // with it) or the scene's (WebSceneSurface.h). The picture is gone while either is.
    enum class Canvas { Game = 1, Scene = 2 };
    void contextLost(Canvas canvas = Canvas::Game);
    void contextRestored(Canvas canvas = Canvas::Game);
    bool touchActive = false;
    long touchId = -1;

private:
    // The canvas's size, the page's insets and whether the phone is held sideways, read
    // again on a frame after the page's events say any of them may have changed; the game
    // hears of any change.
    void fitCanvas();
    // The drawing buffer's size for the canvas's CSS size now (which it keeps).
    std::pair<int, int> bufferSize();
    double pixelRatio() const;
    Vec2 toReference(float cssX, float cssY) const;
    SceneObject* shownButton(const std::string& action) const;
    Json describeButton(const SceneObject& button) const;
    // A reference-frame rect in CSS pixels of the page.
    Rect toCss(const Rect& r) const;
    void readGamepads();
    void syncLayer();

    Game& game_;
    WebAudio& audio_;
    Log& log_;
    WebHostHooks hooks_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;  // the canvas's WebGL2 context
    ScreenFit fit_;
    Insets insets_;  // CSS pixels
    bool sideways_ = false;
    double cssWidth_ = 1.0;
    double cssHeight_ = 1.0;
    double lastMs_ = 0.0;
    double startedMs_ = 0.0;
    std::uint64_t pageLanguage_ = ~std::uint64_t{0};
    int screenVersion_ = 0;     // the page's count of screen changes at the last fit
    bool contextLost_ = false;  // either canvas
    int lostCanvases_ = 0;      // Canvas bits
    bool hidden_ = false;
    bool announcedFirstFrame_ = false;
    bool ranFrame_ = false;  // the accessible layer is built from the second frame on
    std::map<std::string, Key> keysDown_;  // by KeyboardEvent.code
    std::map<int, PadReader> pads_;
    int padsHeard_ = 0;  // the page's count of pads connected, at the last reading
    std::string layer_;
    // What layer_ was made from, to tell a frame whose layer is the same: the view and
    // its buttons' places in whole CSS pixels (a layer that moves by less is not rebuilt).
    struct CssBox {
        long x = 0, y = 0, w = 0, h = 0;
        bool operator==(const CssBox&) const = default;
    };
    LayerView layerView_;
    std::vector<CssBox> layerBoxes_;
    desktop::MeterTone tone_;
};

}  // namespace sd::web
