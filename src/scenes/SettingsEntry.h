// The way to the settings screen from a scene: a round gear button bound to "openSettings".
// The screen itself outlives the scenes (the game builds it once, game/SettingsScreen.h);
// a scene's entry finds it by this interface when the scene is built, and a scene built
// in a world without one (a test's) shows no entry.
#pragma once

#include "scenes/UiLayout.h"

namespace sd::content {

inline constexpr const char* kSettingsScreenName = "settingsScreen";

class SettingsOpener : public Component {
public:
    virtual void openSettings() = 0;
    // The one on the world's settings screen object, or nullptr.
    static SettingsOpener* of(World& world);
};

SceneObject& settingsEntry(World& world, SceneObject& parent, const layout::Place& place, unsigned fill);

}  // namespace sd::content
