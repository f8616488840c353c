// The menu's language chooser: a round button with a globe, and the panel it opens, which
// lists every language by its own name (as written, whatever language is shown) and
// "automatic" (follow the system). A choice is stored under "language" and the game speaks
// it from the next frame on (game/Game.h); the panel then closes.
#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "scenes/UiLayout.h"

namespace sd::content {

class LanguageMenu : public Component {
public:
    SceneObject* panel = nullptr;
    // Each choice's button and the value it stores (0: follow the system).
    std::vector<std::pair<SceneObject*, int>> choices;

    void open();
    void close();
    void choose(int stored);

private:
    // The stored choice's button stands out.
    void mark();
};

// Builds the globe button at `place` under `parent` and the panel on `canvas`.
SceneObject& languageMenu(World& world, SceneObject& parent, SceneObject& canvas, const layout::Place& place);

}  // namespace sd::content
