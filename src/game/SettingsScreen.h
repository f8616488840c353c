// The settings screen: a list of rows over everything, opened from the menu and from the
// pause panel (scenes/SettingsEntry.h) and kept across scenes, stored with the rest. Each
// row is one button named after its operation (the driver's `press NAME`), showing its
// caption and, for a switch, ON or OFF:
//
//   toggleSound           "sound", through the scene's own sound switch so its track follows
//   toggleVibration       "vibrate": the device vibrates on a landed slap while it reads 0
//   toggleReducedMotion   "reducedmotion" (a key never written follows the host's default)
//   togglePatternedMeter  "highcontrastmeter", likewise
//   toggleMeterTone       "metertone": the meter's tone (game/MeterAids.h)
//   toggleFullScreen      where the host can go full screen
//   installGame           where the browser offers to install the game
//   chooseLanguage        the language chooser (scenes/LanguageMenu.h): "language"
//   closeSettings         back to the screen it was opened from
//
// A row the host cannot offer is left out and the others close up. The rows are one table
// (kRows in SettingsScreen.cpp) and every caption of the screen another: a new row, a
// language say, is one line in each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenes/SettingsEntry.h"

namespace sd {

class HostFeatures;
namespace content {
class LanguageMenu;
}

class SettingsScreen : public content::SettingsOpener {
public:
    // Builds the screen, hidden, on a canvas of its own above the scenes' and below an ad.
    // `say` tells assistive technology what changed that no stored setting shows.
    static SettingsScreen& build(World& world, HostFeatures* features, std::function<void(const std::string&)> say);

    // What it says that it does not show, in English, for the translators.
    static std::vector<std::string> spokenTexts();

    void openSettings() override;
    void closeSettings();
    bool isOpen() const;
    // While open, every row follows what it shows (another key, the host, F11).
    void onTick() override;

    struct Row;
    struct Shown {
        const Row* row;
        SceneObject* button;
        SceneObject* value;  // the ON/OFF pill; nullptr for a row that does something
    };

private:
    void refresh();
    void press(const Row& row);

    HostFeatures* features_ = nullptr;
    content::LanguageMenu* languages_ = nullptr;
    std::function<void(const std::string&)> say_;
    SceneObject* card_ = nullptr;
    std::vector<Shown> rows_;
};

}  // namespace sd
