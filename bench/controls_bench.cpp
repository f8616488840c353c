// What following the screen costs a frame: the reachable buttons in reading order and
// whether the match can be played, on the real match scene, with the match open and with
// the pause panel's shade over it (every spot tried). A page with an accessible layer pays
// this every frame; elsewhere only from the first key on.
#include <benchmark/benchmark.h>

#include "rules/match/MatchQuery.h"
#include "scenes/Scenes.h"
#include "game/Game.h"
#include "engine/World.h"
#include "rules/ads/Analyticscall.h"

namespace {

void BM_AccessibleLayer(benchmark::State& state) {
    sd::Game game;
    game.start({});
    game.world()->loadScene(sd::content::kMatchScene);
    auto key = [&game](sd::Key k) {
        game.event(sd::KeyEvent{k, true});
        game.step(1.0f / 60.0f);
        game.event(sd::KeyEvent{k, false});
        game.step(1.0f / 60.0f);
    };
    auto query = [&game] { return sd::MatchQuery::of(*game.world()); };
    for (int i = 0; i < 1200 && !(query() && query()->tossPanelShown()); ++i) game.step(1.0f / 60.0f);
    key(sd::Key::Enter);  // PLAY
    for (int i = 0; i < 1200 && !query()->userMayTap(); ++i) game.step(1.0f / 60.0f);
    if (!query()->userMayTap()) state.SkipWithError("the match never came to the user's turn");
    if (state.range(0) == 1) key(sd::Key::Escape);
    std::size_t buttons = 0;
    for (auto _ : state) {
        sd::LayerView view = game.accessibleLayer();
        buttons += view.buttons.size();
        benchmark::DoNotOptimize(view);
    }
    state.counters["buttons"] = benchmark::Counter(static_cast<double>(buttons), benchmark::Counter::kAvgIterations);
    game.stop();
}
BENCHMARK(BM_AccessibleLayer)->Arg(0)->Arg(1)->ArgName("paused")->Unit(benchmark::kMicrosecond);

}  // namespace
