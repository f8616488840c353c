// The browser entry point: assembles the web services, the world and the renderer, loads
// the menu scene and hands the loop to the browser.
//
// Also the page's read-only window into the game (sd_web_*): the end-to-end test finds
// buttons and asks whether a tap would count through these, and never changes anything.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "backends/web/ConsoleLog.h"
#include "backends/web/WebAnalytics.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebDevice.h"
#include "backends/web/WebHost.h"
#include "backends/web/WebSettings.h"
#include "content/Scenes.h"
#include "platform/HouseAds.h"
#include "platform/World.h"
#include "render/Renderer.h"

namespace {

using namespace sd;

// Everything lives on the heap for the whole page: the browser calls back into it long
// after main() has returned.
struct Game {
    web::ConsoleLog log;
    web::WebAnalytics analytics;
    web::WebDevice device{&log};
    HouseAds ads;
    web::WebAudio audio{&log};
    web::WebSettings settings{"slapduel.settings", &log};
    std::unique_ptr<World> world;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<web::WebHost> host;

    void makeRenderer() {
        renderer = std::make_unique<render::Renderer>();
        if (!renderer->init(&log)) log.write("web: the renderer did not start");
    }
};

Game* game = nullptr;
std::string reply;  // the last answer handed to the page

const char* answer(std::string text) {
    reply = std::move(text);
    return reply.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sd_web_state() { return answer(game && game->host ? game->host->stateJson() : "{}"); }

EMSCRIPTEN_KEEPALIVE const char* sd_web_button(const char* action) {
    return answer(game && game->host ? game->host->buttonJson(action) : "{\"found\":false}");
}

EMSCRIPTEN_KEEPALIVE const char* sd_web_shown(const char* name) {
    return answer(game && game->host ? game->host->shownJson(name) : "{\"shown\":false}");
}

EMSCRIPTEN_KEEPALIVE const char* sd_web_analytics() { return answer(game ? game->analytics.json() : "[]"); }

}  // extern "C"

int main() {
    game = new Game();
    game->settings.load();
    Services services;
    services.log = &game->log;
    services.analytics = &game->analytics;
    services.device = &game->device;
    services.ads = &game->ads;
    services.audio = &game->audio;
    game->world = std::make_unique<World>(services, game->settings, static_cast<std::uint64_t>(emscripten_random() * 4294967295.0) + 1);
    World& world = *game->world;
    game->ads.attach(world);

    web::WebHostHooks hooks;
    hooks.draw = [](World& w, const web::ViewFit& fit) {
        if (game->renderer) game->renderer->drawFrame(w, fit.bufferWidth, fit.bufferHeight);
    };
    // Every GL object went with the lost context: the next renderer makes its own anew.
    hooks.contextLost = [] { game->renderer.reset(); };
    hooks.contextRestored = [] { game->makeRenderer(); };
    game->host = std::make_unique<web::WebHost>(world, game->audio, game->log, hooks);
    if (!game->host->start()) {
        EM_ASM({ if (Module.onNoWebGL) Module.onNoWebGL(); });
        return 1;
    }
    game->makeRenderer();
    content::registerScenes(world);
    world.loadSceneNow(content::kMenuScene);
    game->host->run();
    return 0;
}
