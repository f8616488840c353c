// The browser entry point: makes the web services and the renderer, starts the game and
// hands the loop to the browser.
//
// Also the page's read-only window into the game (sd_web_*): the end-to-end test finds
// buttons and asks whether a tap would count through these, and never changes anything.
// The one way in is sd_web_layer_event, through which the page's accessible layer presses
// what a touch could press.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "hosts/web/ConsoleLog.h"
#include "hosts/web/WebAnalytics.h"
#include "hosts/web/WebAudio.h"
#include "hosts/web/WebDevice.h"
#include "hosts/web/WebHost.h"
#include "hosts/web/WebLanguagePacks.h"
#include "hosts/web/WebSceneSurface.h"
#include "game/StoredKeys.h"
#include "hosts/common/KeyValueSettings.h"
#include "hosts/web/BrowserStorage.h"
#include "game/Game.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "rules/match/MatchQuery.h"
#include "hosts/common/HouseAds.h"

namespace {

using namespace sd;

// Everything lives on the heap for the whole page: the browser calls back into it long
// after main() has returned.
struct Page {
    web::ConsoleLog log;
    web::WebAnalytics analytics;
    web::WebDevice device{&log};
    HouseAds ads;
    web::WebAudio audio{&log};
    web::BrowserStorage storage;
    KeyValueSettings settings{"slapduel.settings", storage, &log};
    web::WebLanguagePacks packs{&log};
    Game game;
    web::WebSceneSurface sceneSurface{&log};
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<web::WebHost> host;

    void makeRenderer() {
        renderer = std::make_unique<render::Renderer>();
        if (!renderer->init(&log, 4, render::QualityPolicy::Adaptive, &sceneSurface))
            log.write("web: the renderer did not start");
    }
};

Page* page = nullptr;
std::string reply;  // the last answer handed to the page

const char* answer(std::string text) {
    reply = std::move(text);
    return reply.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sd_web_state() { return answer(page && page->host ? page->host->stateJson() : "{}"); }

EMSCRIPTEN_KEEPALIVE const char* sd_web_button(const char* action) {
    return answer(page && page->host ? page->host->buttonJson(action) : "{\"found\":false}");
}

EMSCRIPTEN_KEEPALIVE const char* sd_web_buttons() { return answer(page && page->host ? page->host->buttonsJson() : "[]"); }

EMSCRIPTEN_KEEPALIVE const char* sd_web_shown(const char* name) {
    return answer(page && page->host ? page->host->shownJson(name) : "{\"shown\":false}");
}

EMSCRIPTEN_KEEPALIVE const char* sd_web_analytics() { return answer(page ? page->analytics.json() : "[]"); }

// The accessible layer as the page last received it, and its buttons' events (web/access.js).
EMSCRIPTEN_KEEPALIVE const char* sd_web_layer() { return answer(page && page->host ? page->host->layerJson() : "{}"); }

EMSCRIPTEN_KEEPALIVE void sd_web_layer_event(int kind, double button) {
    if (page && page->host) page->host->layerEvent(kind, button);
}

// 1 while a restart would cost the player nothing: the menu, or a result panel whose coins
// are paid, with no advertisement open. The page offers a newer build only then.
// The page resumes the frames it paused (Module.resumeMainLoop).
EMSCRIPTEN_KEEPALIVE void sd_web_resume_loop() {
    if (page && page->host) page->host->resumeLoop();
}

EMSCRIPTEN_KEEPALIVE int sd_web_between_matches() {
    const World* w = page ? page->game.world() : nullptr;
    if (!w || w->timeScale() == 0.0f) return 0;
    const MatchQuery* q = MatchQuery::of(*w);
    return w->sceneIndex() == 0 || (q && q->resultSettled()) ? 1 : 0;
}

// A language pack's fetch has ended (web/WebLanguagePacks.h).
EMSCRIPTEN_KEEPALIVE void sd_web_language_arrived(int token, int size) {
    if (page) page->packs.arrived(token, size);
}

}  // extern "C"

int main() {
    page = new Page();
    page->settings.setKeyFilter(isStoredKey);
    page->settings.setNotice(web::showSettingsNotice);
    if (page->settings.load() == StoredSettings::LoadOutcome::InUse)
        page->log.write("settings: " + page->settings.loadError() + "; this tab will not save");

    web::WebHostHooks hooks;
    hooks.draw = [](World& w, const ScreenFit& fit) {
        if (page->renderer)
            page->renderer->drawFrame(w, static_cast<int>(fit.widthPixels), static_cast<int>(fit.heightPixels));
    };
    // Every GL object went with the lost context: the next renderer makes its own anew.
    hooks.contextLost = [] { page->renderer.reset(); };
    hooks.contextRestored = [] { page->makeRenderer(); };
    page->host = std::make_unique<web::WebHost>(page->game, page->audio, page->log, hooks);
    page->sceneSurface.onLoss([](bool lost) {
        using Canvas = web::WebHost::Canvas;
        if (lost) page->host->contextLost(Canvas::Scene);
        else page->host->contextRestored(Canvas::Scene);
    });
    if (!page->host->start()) {
        EM_ASM({ if (Module.onNoWebGL) Module.onNoWebGL(); });
        return 1;
    }
    page->makeRenderer();
    // A player's own comfort settings win; until there are any, the browser's preferences.
    const bool reducedMotion = EM_ASM_INT({ return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });
    const bool moreContrast = EM_ASM_INT({ return matchMedia("(prefers-contrast: more)").matches ? 1 : 0; });
    page->game.start({
        .services = {.log = &page->log, .analytics = &page->analytics, .device = &page->device, .ads = &page->ads,
                     .audio = &page->audio},
        .settings = &page->settings,
        .seed = static_cast<std::uint64_t>(emscripten_random() * 4294967295.0) + 1,
        .houseAds = &page->ads,
        .observer = page->host.get(),
        .listener = page->host.get(),
        .accessibleLayer = true,
        .comfort = {.reducedMotion = reducedMotion, .highContrastMeter = moreContrast},
        .features = page->host.get(),
        .language = {.forced = {}, .system = web::browserLanguages(), .packs = &page->packs},
    });
    page->host->run();
    return 0;
}
