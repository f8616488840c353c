// Pieces both match fixtures build the same way: the HUD canvas with its named elements and
// the sound board with one source per effect.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "screens/Sounds.h"
#include "screens/UI.h"

namespace sd::test {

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

struct HudField {
    SceneObject* UI::*member;
    const char* name;
    bool shown;
};

// The "maincanvas" with its UI and one element per field, all under the canvas.
inline UI& buildHud(World& w, std::initializer_list<HudField> fields, bool buttons) {
    SceneObject& canvas = w.create("maincanvas");
    canvas.addWidget().hasCanvas = true;
    UI& u = canvas.add<UI>();
    u.maincanvas = &canvas;
    for (const HudField& f : fields) u.*f.member = hudElement(w, canvas, f.name, f.shown, buttons);
    return u;
}

// A "sounds" object with its Sounds and each effect on its own source named after its field.
inline Sounds& soundBoard(World& w) {
    SceneObject& board = w.create("sounds");
    Sounds& s = board.add<Sounds>();
    const std::pair<SceneObject* Sounds::*, const char*> effects[] = {
        {&Sounds::slapSound, "slapSound"},     {&Sounds::croudcheersSound, "croudcheersSound"},
        {&Sounds::ooSound, "ooSound"},         {&Sounds::slowslapsound, "slowslapsound"},
        {&Sounds::amazedSound, "amazedSound"}, {&Sounds::awwsound, "awwsound"},
        {&Sounds::onloseSound, "onloseSound"}, {&Sounds::upgradeSound, "upgradeSound"},
    };
    for (auto& [member, name] : effects) {
        SceneObject& e = w.create(name, &board);
        e.addAudio(name);
        s.*member = &e;
    }
    return s;
}

}  // namespace sd::test
