// The language chooser the settings screen opens: a panel that lists every language by its
// own name (as written, whatever language is shown) and "automatic" (follow the system).
// A choice is stored under "language" and the game speaks it from the next frame on
// (game/Game.h); the panel then closes.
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

// Builds the panel, hidden, over whatever `parent` shows.
LanguageMenu& languageMenu(World& world, SceneObject& parent);

}  // namespace sd::content
