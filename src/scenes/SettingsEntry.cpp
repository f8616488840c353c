#include "scenes/SettingsEntry.h"

namespace sd::content {

SettingsOpener* SettingsOpener::of(World& world) {
    SceneObject* o = world.findByName(kSettingsScreenName);
    // A screen already marked for destruction counts as absent, so no new button is bound to it.
    return o && !o->destroyPending() ? o->get<SettingsOpener>() : nullptr;
}

// Returns the button in either case, so callers can go on placing it; with no screen found it
// stays unbound and inactive.
SceneObject& settingsEntry(World& w, SceneObject& parent, const layout::Place& place, unsigned fill) {
    SceneObject& b = layout::button(w, parent, "openSettings", place, fill, "", 40.0f, "icon/settings");
    if (SettingsOpener* screen = SettingsOpener::of(w))
        layout::bind(b, "openSettings", *screen, [screen] { screen->openSettings(); });
    else
        b.setActive(false);
    return b;
}

}  // namespace sd::content
