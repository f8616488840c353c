// Sections: fitting the canvas; html5.h callbacks; keys and pads; start and the frame;
// the accessible layer; page queries.
#include "hosts/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "hosts/common/Json.h"
#include "hosts/web/WebAudio.h"
#include "hosts/web/WebLanguagePacks.h"
#include "engine/SceneObject.h"
#include "render/Renderer.h"

namespace sd::web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 3.0;
constexpr double kLanguageWaitMs = 4000.0;

WebHost* host(void* userData) { return static_cast<WebHost*>(userData); }

}  // namespace

// ---- fitting the canvas

namespace {

// A number the page's events move whenever the canvas's size, the pixel ratio, the
// safe-area insets or the phone's hold may have changed: the window's resizes and turns,
// a new pixel ratio, and either element's box (the safe-area probe's padding is the
// insets), watched from the first call on. Reading it is the only work of a frame on
// which none of it changed.
EM_JS(int, sd_screen_version, (), {
    if (!Module.sdScreenVersion) {
        Module.sdScreenVersion = 1;
        var moved = function() { Module.sdScreenVersion++; };
        window.addEventListener("resize", moved);
        window.addEventListener("orientationchange", moved);
        if (window.visualViewport) window.visualViewport.addEventListener("resize", moved);
        var ratio = function() {
            matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", function() {
                moved();
                ratio();
            }, {once: true});
        };
        ratio();
        if (typeof ResizeObserver != "undefined") {
            var watch = new ResizeObserver(moved);
            ["canvas", "sd-safe"].forEach(function(id) {
                var e = document.getElementById(id);
                if (e) watch.observe(e, {box: "border-box"});
            });
        }
    }
    return Module.sdScreenVersion;
});

}  // namespace

// The page reports the insets and the phone's hold (web/index.html, Module.sdScreen);
// without it, none and upright. The game, started after the host, hears the screen on its
// first frame: the host's fit starts as the game's own default.
void WebHost::fitCanvas() {
    const int version = sd_screen_version();
    if (version == screenVersion_) return;
    screenVersion_ = version;
    const auto [bw, bh] = bufferSize();
    float page[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    EM_ASM(
        {
            var s = Module.sdScreen ? Module.sdScreen() : null;
            if (!s) return;
            var at = $0 >> 2;
            HEAPF32[at] = s.left;
            HEAPF32[at + 1] = s.top;
            HEAPF32[at + 2] = s.right;
            HEAPF32[at + 3] = s.bottom;
            HEAPF32[at + 4] = s.sideways ? 1 : 0;
        },
        page);
    const Insets insets{page[0], page[1], page[2], page[3]};
    const bool sized = fit_.sizedFor(static_cast<float>(bw), static_cast<float>(bh));
    if (!sized) emscripten_set_canvas_element_size(kCanvas, bw, bh);
    const bool sameInsets = insets.left == insets_.left && insets.top == insets_.top &&
                            insets.right == insets_.right && insets.bottom == insets_.bottom;
    if (!sized || !sameInsets) {
        insets_ = insets;
        const float r = static_cast<float>(bw / cssWidth_);
        fit_ = ScreenFit::of(static_cast<float>(bw), static_cast<float>(bh),
                             {insets.left * r, insets.top * r, insets.right * r, insets.bottom * r});
        game_.setScreen(fit_);
    }
    const bool sideways = page[4] != 0.0f;
    if (sideways != sideways_) {
        sideways_ = sideways;
        log_.write(sideways ? "web: the phone is held sideways; the game waits for it upright"
                            : "web: the phone is upright again");
        game_.setSideways(sideways);
    }
}

double WebHost::pixelRatio() const {
    // Beyond 3 buffer pixels per CSS pixel nobody sees a difference, and the GPU pays.
    return std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
}

std::pair<int, int> WebHost::bufferSize() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    cssWidth_ = std::max(w, 1.0);
    cssHeight_ = std::max(h, 1.0);
    const double ratio = pixelRatio();
    return {static_cast<int>(std::lround(cssWidth_ * ratio)), static_cast<int>(std::lround(cssHeight_ * ratio))};
}

Vec2 WebHost::toReference(float cssX, float cssY) const {
    const float sx = fit_.widthPixels / static_cast<float>(cssWidth_);
    const float sy = fit_.heightPixels / static_cast<float>(cssHeight_);
    return fit_.toReference({cssX * sx, cssY * sy});
}

// ---- html5.h callbacks (returning true keeps the browser's own handling out)

namespace {

const EmscriptenTouchPoint* changedTouch(const EmscriptenTouchEvent* e, long id) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged && (id < 0 || e->touches[i].identifier == id)) return &e->touches[i];
    return nullptr;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    WebHost* h = host(userData);
    // One finger plays; a second one is ignored until the first lifts.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (!h->touchActive) {
            if (const auto* t = changedTouch(e, -1)) {
                h->touchActive = true;
                h->touchId = t->identifier;
                h->pointerPressed(static_cast<float>(t->targetX), static_cast<float>(t->targetY));
            }
        }
    } else if (h->touchActive) {
        if (const auto* t = changedTouch(e, h->touchId)) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                h->pointerMoved(static_cast<float>(t->targetX), static_cast<float>(t->targetY));
            } else {
                h->touchActive = false;
                h->pointerReleased(static_cast<float>(t->targetX), static_cast<float>(t->targetY));
            }
        }
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    WebHost* h = host(userData);
    const float x = static_cast<float>(e->targetX);
    const float y = static_cast<float>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) h->pointerPressed(x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) h->pointerReleased(x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) h->pointerMoved(x, y);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    // The browser's and the system's shortcuts stay theirs, and so does auto-repeat
    // (handled all the same, so that it scrolls or moves nothing either).
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
    using Change = WebHost::KeyChange;
    const Change change = type == EMSCRIPTEN_EVENT_KEYUP ? Change::Up : (e->repeat ? Change::Repeat : Change::Down);
    return host(userData)->keyChanged(e->code, e->shiftKey, change) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    host(userData)->visibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* userData) {
    host(userData)->contextLost();
    return EM_TRUE;  // prevents the default, which is what lets the context come back
}

EM_BOOL onContextRestored(int, const void*, void* userData) {
    host(userData)->contextRestored();
    return EM_TRUE;
}

// html5.h's animation-frame loop rather than Emscripten's main loop, which brings the
// whole of its browser support library (full screen, pointer lock, image decoding) along.
// The page may still pause and resume it as Emscripten's (Module.pauseMainLoop and
// Module.resumeMainLoop): paused, no animation frame is asked for at all.
EM_JS(int, sd_loop_paused, (), { return Module.sdLoopPaused ? 1 : 0; });

EM_BOOL frameThunk(double, void* userData) {
    if (sd_loop_paused()) {
        host(userData)->loopStopped = true;
        return EM_FALSE;
    }
    host(userData)->frame();
    return EM_TRUE;
}

}  // namespace

// ---- keys and pads

namespace {

// KeyboardEvent.code names the key where it lies, whatever the layout prints on it.
std::optional<Key> webKey(const std::string& code, bool shift) {
    if (code == "Space") return Key::Space;
    if (code == "Enter" || code == "NumpadEnter") return Key::Enter;
    if (code == "Escape") return Key::Escape;
    if (code == "ArrowLeft") return Key::Left;
    if (code == "ArrowRight") return Key::Right;
    if (code == "ArrowUp") return Key::Up;
    if (code == "ArrowDown") return Key::Down;
    if (code == "Tab") return shift ? Key::ShiftTab : Key::Tab;
    if (code == "KeyM") return Key::M;
    return std::nullopt;
}

// The standard mapping's numbers for south, east, start and the D-pad, in PadButton's order.
constexpr std::array<int, kPadButtonCount> kStandardButtons = {0, 1, 9, 12, 13, 14, 15};
constexpr int kMostPads = 4;

}  // namespace

bool WebHost::keyChanged(const char* code, bool shift, KeyChange change) {
    const std::string c = code;
    if (change == KeyChange::Up) {
        auto it = keysDown_.find(c);
        if (it == keysDown_.end()) return webKey(c, shift).has_value();
        const Key k = it->second;
        keysDown_.erase(it);
        game_.event(KeyEvent{k, false});
        return true;
    }
    const std::optional<Key> k = webKey(c, shift);
    if (!k) return false;
    if (change == KeyChange::Repeat || keysDown_.count(c)) return true;
    keysDown_[c] = *k;
    game_.event(KeyEvent{*k, true});
    audio_.unlock();  // a key going down is a user gesture too
    return true;
}

namespace {

// How many pads the page has heard connect (gamepadconnected, counted from the first call).
EM_JS(int, sd_pads_connected, (), {
    if (Module.sdPadsConnected === undefined) {
        Module.sdPadsConnected = 0;
        window.addEventListener("gamepadconnected", function() { Module.sdPadsConnected++; });
    }
    return Module.sdPadsConnected;
});

}  // namespace

// Every frame, every pad, from a pad's connection on while any is held: one plugged in
// mid-game plays at once, one pulled out is told. A page that has heard of no pad (or only
// of ones without the standard mapping) reads none.
void WebHost::readGamepads() {
    const int heard = sd_pads_connected();
    if (heard == padsHeard_ && pads_.empty()) return;
    padsHeard_ = heard;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::min(emscripten_get_num_gamepads(), kMostPads);
    for (int i = 0; i < kMostPads; ++i) {
        EmscriptenGamepadEvent g;
        PadSnapshot snap;
        if (i < count && emscripten_get_gamepad_status(i, &g) == EMSCRIPTEN_RESULT_SUCCESS && g.connected &&
            std::string(g.mapping) == "standard") {
            snap = connectedPad(kStandardButtons, [&g](int b) { return b < g.numButtons && g.digitalButton[b]; },
                                g.numAxes > 0 ? static_cast<float>(g.axis[0]) : 0.0f,
                                g.numAxes > 1 ? static_cast<float>(g.axis[1]) : 0.0f);
        } else if (!pads_.count(i)) {
            continue;
        }
        for (const PadEvent& e : pads_[i].read(snap)) game_.event(e);
        if (!snap.connected) pads_.erase(i);
    }
}

// While the context is lost the player sees nothing, so a touch presses nothing.
void WebHost::pointerPressed(float cssX, float cssY) {
    if (contextLost_) return;
    game_.event(PointerEvent{PointerEvent::Kind::Press, toReference(cssX, cssY)});
}

void WebHost::pointerMoved(float cssX, float cssY) {
    if (contextLost_) return;
    game_.event(PointerEvent{PointerEvent::Kind::Move, toReference(cssX, cssY)});
}

void WebHost::pointerReleased(float cssX, float cssY) {
    if (!contextLost_) game_.event(PointerEvent{PointerEvent::Kind::Release, toReference(cssX, cssY)});
    // A release is what browsers count as a user gesture: the moment audio may start.
    audio_.unlock();
}

void WebHost::visibilityChanged(bool hidden) {
    hidden_ = hidden;
    audio_.setHidden(hidden);
    if (hidden) {
        game_.backgrounded();  // the tab may never come back
    } else {
        lastMs_ = emscripten_get_now();  // the hidden time is not game time
    }
}

// A running match pauses as its pause button would, so that it does not play on unseen, and
// the page says why the picture is gone; once the picture is back the pause panel shows.
void WebHost::contextLost(Canvas canvas) {
    const int bit = static_cast<int>(canvas);
    if (lostCanvases_ & bit) return;
    lostCanvases_ |= bit;
    if (canvas == Canvas::Game) {
        log_.write("web: the WebGL context was lost; waiting for it to come back");
        if (hooks_.contextLost) hooks_.contextLost();
    } else {
        log_.write("web: the scene's WebGL context was lost; waiting for it to come back");
    }
    if (std::exchange(contextLost_, true)) return;
    game_.backgrounded();
    EM_ASM({
        if (Module.onContextLost) Module.onContextLost();
    });
}

void WebHost::contextRestored(Canvas canvas) {
    const int bit = static_cast<int>(canvas);
    if (!(lostCanvases_ & bit)) return;
    lostCanvases_ &= ~bit;
    if (canvas == Canvas::Game) {
        log_.write("web: the WebGL context is back");
        if (hooks_.contextRestored) hooks_.contextRestored();
    } else {
        log_.write("web: the scene's WebGL context is back");
    }
    if (lostCanvases_ != 0) return;
    contextLost_ = false;
    EM_ASM({
        if (Module.onContextRestored) Module.onContextRestored();
    });
}

// ---- start and the frame

WebHost::WebHost(Game& game, WebAudio& audio, Log& log, WebHostHooks hooks)
    : game_(game), audio_(audio), log_(log), hooks_(std::move(hooks)) {}

WebHost::~WebHost() {
    if (World* w = game_.world()) w->setObserver(nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebHost::start() {
    // Made at its final size: resizing a drawing buffer afterwards has the browser make it
    // anew while the first frame waits.
    const auto [bw, bh] = bufferSize();
    emscripten_set_canvas_element_size(kCanvas, std::max(1, bw), std::max(1, bh));
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    // The scene may have a canvas of its own under this one (WebSceneSurface.h), which
    // then holds the UI over transparency; drawn alone, every pixel of it is opaque.
    a.alpha = EM_TRUE;
    // The renderer draws into targets of its own and copies the picture in: the canvas
    // needs no depth, stencil or samples of its own to allocate and clear.
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &a);
    if (context_ <= 0) {
        log_.write("web: this browser offers no WebGL2");
        return false;
    }
    emscripten_webgl_make_context_current(context_);

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    // A button released outside the canvas still ends the press (the canvas fills the
    // viewport from its top left, so window coordinates are canvas coordinates).
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextRestored);
    lastMs_ = emscripten_get_now();
    startedMs_ = lastMs_;
    return true;
}

void WebHost::run() {
    // The first frame at once, as the page's script ends, rather than at the next
    // animation frame: the browser shows it at its next composite either way.
    frame();
    EM_ASM({
        Module.pauseMainLoop = function() { Module.sdLoopPaused = true; };
        Module.resumeMainLoop = function() {
            Module.sdLoopPaused = false;
            Module._sd_web_resume_loop();
        };
    });
    emscripten_request_animation_frame_loop(frameThunk, this);
}

void WebHost::resumeLoop() {
    if (!std::exchange(loopStopped, false)) return;
    emscripten_request_animation_frame_loop(frameThunk, this);
}

void WebHost::frame() {
    const double now = emscripten_get_now();
    World* world = game_.world();
    if (!world) return;
    // A first visit in another language waits for its pack rather than showing English
    // first, for as long as a fetch reasonably takes.
    if (!announcedFirstFrame_ && game_.languagePending() && now - startedMs_ < kLanguageWaitMs) {
        lastMs_ = now;
        return;
    }
    const float seconds = static_cast<float>((now - lastMs_) / 1000.0);
    lastMs_ = now;
    fitCanvas();
    readGamepads();
    game_.frame(seconds);
    audio_.pump(*world);
    tone_.update(world->presentation().meterCue, now / 1000.0);
    audio_.setTone(tone_.hz());
    // The page's buttons for assistive tech follow from the second frame on: building
    // them is not worth holding back the first picture.
    if (std::exchange(ranFrame_, true)) syncLayer();
    if (world->language().generation() != pageLanguage_) {
        pageLanguage_ = world->language().generation();
        setPageLanguage(world->language().info());
    }
    if (contextLost_) return;  // the game goes on; there is nothing to draw into
    if (hooks_.draw) hooks_.draw(*world, fit_);
    if (announcedFirstFrame_) {
        audio_.prepare();  // once the menu is on screen, not before it
    } else if (world->sceneIndex() >= 0) {
        announcedFirstFrame_ = true;
        EM_ASM({
            Module.sdFirstFrameAt = performance.now();
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

void WebHost::onSceneLoaded(int) { audio_.stopAll(); }

void WebHost::onRuntimeError(const std::string& text) { log_.write("[runtime error] " + text); }

// ---- the accessible layer

void WebHost::onSay(const std::string& text) {
    EM_ASM({ if (Module.sdSay) Module.sdSay(UTF8ToString($0)); }, text.c_str());
}

// ---- what the page offers the settings screen

bool WebHost::canFullScreen() const {
    return EM_ASM_INT({ return document.fullscreenEnabled || document.webkitFullscreenEnabled ? 1 : 0; }) != 0;
}

bool WebHost::fullScreen() const {
    return EM_ASM_INT({ return document.fullscreenElement || document.webkitFullscreenElement ? 1 : 0; }) != 0;
}

// A refusal (no gesture close enough, a frame that forbids it) leaves the page as it was;
// the row shows what the page is.
void WebHost::setFullScreen(bool on) {
    EM_ASM(
        {
            var root = document.documentElement;
            var ask = $0 ? (root.requestFullscreen || root.webkitRequestFullscreen)
                         : (document.exitFullscreen || document.webkitExitFullscreen);
            var doc = $0 ? root : document;
            if (!ask) return;
            try {
                var p = ask.call(doc);
                if (p && p.catch) p.catch(function(e) { console.warn("full screen: " + e); });
            } catch (e) {
                console.warn("full screen: " + e);
            }
        },
        on ? 1 : 0);
}

bool WebHost::canInstall() const { return EM_ASM_INT({ return window.sdInstallOffer ? 1 : 0; }) != 0; }

// An offer can be shown once: it is let go whatever the player answers.
void WebHost::install() {
    EM_ASM({
        var offer = window.sdInstallOffer;
        window.sdInstallOffer = null;
        if (offer) offer.prompt();
    });
}

namespace {

// Members set one at a time: the library's nested braces build a list of every member
// first, several times the code for the same object.
void putRect(Json& into, const Rect& r) {
    into["x"] = r.x;
    into["y"] = r.y;
    into["w"] = r.w;
    into["h"] = r.h;
}

}  // namespace

Rect WebHost::toCss(const Rect& r) const {
    const Rect px = fit_.toPixels(r);
    const float kx = static_cast<float>(cssWidth_) / fit_.widthPixels;
    const float ky = static_cast<float>(cssHeight_) / fit_.heightPixels;
    return {px.x * kx, px.y * ky, px.w * kx, px.h * ky};
}

void WebHost::syncLayer() {
    LayerView view = game_.accessibleLayer();
    std::vector<CssBox> boxes;
    boxes.reserve(view.buttons.size());
    for (const LayerButton& b : view.buttons) {
        const Rect r = toCss(b.rect);
        boxes.push_back({std::lround(r.x), std::lround(r.y), std::lround(r.w), std::lround(r.h)});
    }
    auto same = [&](const LayerView& was) {
        if (was.focused != view.focused || was.ring != view.ring || was.slap != view.slap ||
            was.buttons.size() != view.buttons.size() || boxes != layerBoxes_)
            return false;
        for (std::size_t i = 0; i < view.buttons.size(); ++i) {
            const LayerButton &a = was.buttons[i], &b = view.buttons[i];
            if (a.id != b.id || a.name != b.name || a.label != b.label) return false;
        }
        return true;
    };
    // The text is made only for a layer that changed.
    if (!layer_.empty() && same(layerView_)) return;
    Json j;
    j["focused"] = view.focused;
    j["ring"] = view.ring;
    j["slap"] = view.slap;
    if (view.slap) j["slapLabel"] = view.slapLabel;
    j["buttons"] = Json::array();
    for (std::size_t i = 0; i < view.buttons.size(); ++i) {
        const LayerButton& b = view.buttons[i];
        const CssBox& c = boxes[i];
        Json& e = j["buttons"].emplace_back();
        e["id"] = b.id;
        e["name"] = b.name;
        e["label"] = b.label;
        Json& css = e["css"];
        css["x"] = c.x;
        css["y"] = c.y;
        css["w"] = c.w;
        css["h"] = c.h;
    }
    layerView_ = std::move(view);
    layerBoxes_ = std::move(boxes);
    std::string text = jsonText(j);
    if (text == layer_) return;
    layer_ = std::move(text);
    EM_ASM({ if (Module.sdLayer) Module.sdLayer(UTF8ToString($0)); }, layer_.c_str());
}

void WebHost::layerEvent(int kind, double button) {
    const auto id = static_cast<std::uint64_t>(button);
    if (kind == 0) game_.event(LayerEvent{LayerEvent::Kind::Focus, id});
    if (kind == 1) game_.event(LayerEvent{LayerEvent::Kind::Activate, id});
    if (kind == 2) game_.event(LayerEvent{LayerEvent::Kind::Tap});
    // The layer's buttons are pressed by the player: as good a gesture as a touch.
    audio_.unlock();
}

// ---- page queries

SceneObject* WebHost::shownButton(const std::string& action) const {
    SceneObject* named = nullptr;
    for (SceneObject* o : game_.world()->objects()) {
        const Widget* w = o->widget();
        if (!w || !w->hasButton || !World::shown(*o)) continue;
        if (w->button.action == action) return o;
        if (!named && o->name == action) named = o;
    }
    return named;
}

std::string WebHost::stateJson() {
    const World* world = game_.world();
    if (!world) return "{}";
    Json j;
    j["scene"] = world->sceneIndex();
    j["frame"] = world->time().frame;
    j["timeScale"] = world->timeScale();
    const MatchQuery* q = MatchQuery::of(*world);
    j["mayTap"] = q && q->userMayTap();
    j["matchOver"] = q && q->matchOver();
    j["tossPanel"] = q && q->tossPanelShown();
    if (q) {
        j["marker"] = q->markerX();
        j["markerVelocity"] = q->markerVelocity();
        j["tapDelay"] = q->tapDelaySeconds();
    }
    j["comfort"]["reducedMotion"] = world->presentation().reducedMotion;
    j["comfort"]["patternedMeter"] = world->presentation().patternedMeter;
    j["language"] = std::string(world->language().info().code);
    j["contextLost"] = contextLost_;
    j["hidden"] = hidden_;
    j["audio"] = audio_.unlocked();
    // The looping tracks the audio output is playing, by their objects' names.
    Json loops = Json::array();
    for (SceneObject* o : world->objects())
        if (const AudioSource* a = o->audio(); a && a->loop && audio_.isPlaying(*a)) loops.push_back(o->name);
    j["loops"] = loops;
    // The mix: the music's place in it and the sounds playing besides.
    j["music"] = audio_.musicSeconds();
    j["voices"] = audio_.voices();
    j["tone"] = tone_.hz();
    j["buffer"]["w"] = static_cast<int>(fit_.widthPixels);
    j["buffer"]["h"] = static_cast<int>(fit_.heightPixels);
    j["css"]["w"] = cssWidth_;
    j["css"]["h"] = cssHeight_;
    // css = fit.x + reference * fit.scale
    const Rect frame = toCss({0.0f, 0.0f, kReferenceWidth, kReferenceHeight});
    Json& fit = j["fit"];
    fit["scale"] = frame.w / kReferenceWidth;
    fit["x"] = frame.x;
    fit["y"] = frame.y;
    putRect(j["safe"], toCss(fit_.safe));
    putRect(j["edges"], toCss(fit_.edges));
    Json& insets = j["insets"];
    insets["left"] = insets_.left;
    insets["top"] = insets_.top;
    insets["right"] = insets_.right;
    insets["bottom"] = insets_.bottom;
    j["sideways"] = sideways_;
    j["paused"] = world->timeScale() == 0.0f;
    return jsonText(j);
}

Json WebHost::describeButton(const SceneObject& o) const {
    const Rect r = o.widget()->rect;
    const Rect css = toCss(r);
    Json j;
    j["found"] = true;
    j["name"] = o.name;
    j["action"] = o.widget()->button.action;
    j["interactable"] = o.widget()->button.interactable;
    putRect(j["ref"], r);
    putRect(j["css"], css);
    return j;
}

std::string WebHost::buttonJson(const std::string& action) {
    World* world = game_.world();
    SceneObject* o = nullptr;
    if (world) {
        world->layoutWidgets();
        o = shownButton(action);
    }
    if (!o) return "{\"found\":false}";
    return jsonText(describeButton(*o));
}

std::string WebHost::buttonsJson() {
    Json list = Json::array();
    if (World* world = game_.world()) {
        world->layoutWidgets();
        for (SceneObject* o : world->objects())
            if (o->widget() && o->widget()->hasButton && !o->destroyPending() && World::shown(*o))
                list.push_back(describeButton(*o));
    }
    return jsonText(list);
}

std::string WebHost::shownJson(const std::string& name) {
    Json j;
    j["name"] = name;
    World* world = game_.world();
    bool any = false;
    if (world)
        for (SceneObject* o : world->findAllByName(name)) any = any || World::shown(*o);
    j["shown"] = any;
    if (SceneObject* o = world ? world->findByName(name) : nullptr; o && o->widget() && o->widget()->hasText)
        j["text"] = o->widget()->text.text;
    return jsonText(j);
}

}  // namespace sd::web
