// Pieces both match fixtures build the same way, from the tables the match scene itself
// uses: the HUD canvas with one named element per HUD field, and the sound board with one
// source per effect.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "scenes/HudFields.h"
#include "scenes/SoundBoard.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "rules/screens/Sounds.h"
#include "rules/screens/UI.h"
#include "rules/stage/Refree.h"

namespace sd::test {

// The HUD elements the match scene starts with hidden: its panels, the meter bar, the
// upgrade and reward buttons. The fixtures show everything else, the tap hint included, so
// that a test sees it being hidden.
inline constexpr const char* kHiddenAtStart[] = {
    "stamnabarPnael", "gameUi", "levelcompletePanel", "levelfailPanel", "pausePanel", "upgradePanel",
    "upgradeButton", "tossPanel", "vsPanel", "quatorfinal", "semifinal", "final", "youwinchampionshipPanel",
    "rewardonlevelComplete", "rewardonlevelFaild", "claimrewardLevelcomplete", "claimrewardlevelFailed",
};

// A HUD element: a widget with an image and a text (and a button when asked), shown or not.
inline SceneObject* hudElement(World& w, SceneObject& parent, const std::string& name, bool shown, bool button) {
    SceneObject& o = w.create(name, &parent);
    Widget& widget = o.addWidget();
    widget.hasImage = true;
    widget.hasText = true;
    if (button) widget.hasButton = true;
    o.setActive(shown);
    return &o;
}

// The "maincanvas" with its UI and one element per HUD field, all under the canvas.
inline UI& buildHud(World& w, bool buttons) {
    SceneObject& canvas = w.create("maincanvas");
    canvas.addWidget().hasCanvas = true;
    UI& u = canvas.add<UI>();
    for (const content::HudField& f : content::kHudFields) {
        if (f.kind == content::HudKind::Canvas) {
            u.*f.field = &canvas;
            continue;
        }
        const bool hidden = std::ranges::find(kHiddenAtStart, std::string_view(f.name)) != std::end(kHiddenAtStart);
        u.*f.field = hudElement(w, canvas, f.name, !hidden, buttons);
    }
    return u;
}

// The referee template: a Refree with its coin (a body, hidden) and a controller without clips.
inline Template bareReferee() {
    return {"refree", [](World& w) -> SceneObject& {
                SceneObject& r = w.create("refree");
                r.addAnimator(std::make_shared<AnimatorController>());
                Refree& referee = r.add<Refree>();
                SceneObject& coin = w.create("coin", &r);
                coin.addBody();
                coin.setActive(false);
                referee.coin = &coin;
                return r;
            }};
}

// A "sounds" object with its Sounds and each effect on its own source named after its field.
inline Sounds& soundBoard(World& w) {
    SceneObject& board = w.create("sounds");
    Sounds& s = board.add<Sounds>();
    for (const content::SoundEffect& e : content::kSoundEffects) {
        SceneObject& o = w.create(e.name, &board);
        o.addAudio(e.clip);
        s.*e.field = &o;
    }
    return s;
}

}  // namespace sd::test
