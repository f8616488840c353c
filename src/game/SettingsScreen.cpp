// Sections: captions; rows; building; opening, closing and following.
#include "game/SettingsScreen.h"

#include <utility>

#include "game/Comfort.h"
#include "game/HostFeatures.h"
#include "game/MeterAids.h"
#include "engine/SceneObject.h"
#include "rules/progress/StoredValues.h"
#include "rules/screens/Soundsettings.h"
#include "scenes/LanguageMenu.h"

namespace sd {

using namespace content::layout;

namespace {

// ---- captions ---------------------------------------------------------------------------

// Every word the screen shows or says.
struct Captions {
    const char* title = "SETTINGS";
    const char* done = "DONE";
    const char* on = "ON";
    const char* off = "OFF";
    const char* sound = "Sound";
    const char* vibration = "Vibration";
    const char* reducedMotion = "Reduced motion";
    const char* patternedMeter = "Patterned meter";
    const char* meterTone = "Meter tone";
    const char* fullScreen = "Full screen";
    const char* install = "Install the game";
    const char* language = "Language";
    const char* opened = "Settings";
    const char* fullScreenOn = "Full screen on";
    const char* fullScreenOff = "Full screen off";
};
const Captions kCaptions;

// Above every scene's canvas, under an ad's overlay.
constexpr int kCanvasOrder = 5000;
constexpr float kCardWidth = 920.0f;
constexpr float kRowWidth = 800.0f;
constexpr float kRowHeight = kLeastTouch;
constexpr float kRowPitch = kRowHeight + 28.0f;  // a thumb's gap between two rows
constexpr float kFirstRowTop = 215.0f;             // from the card's top: below the title
// 40 above the button, its height of 150 and 60 below it. The button's centre is therefore 60 + 75
// = 135 from the card's bottom, the offset build gives it.
constexpr float kBelowRows = 40.0f + 150.0f + 60.0f;  // the DONE button with room round it
constexpr unsigned kRowFill = 0x3d2a78;
constexpr unsigned kOffFill = 0x6a6080;

// ---- rows -------------------------------------------------------------------------------

struct Context {
    // Made afresh for each refresh or press and not kept, since it refers to the world and to the
    // screen's own say_.
    World& world;
    HostFeatures* features;
    const std::function<void(const std::string&)>& say;
    content::LanguageMenu* languages;
};

// unset is the value assumed when nothing is stored. Sound is on at 0 with unset 0, so it starts
// on; the meter tone is on at 1 with unset 0, so it starts off.
bool storedOn(const Context& c, const char* key, int onValue, int unset) {
    return c.world.settings().getInt(key, unset) == onValue;
}
// Works for settings stored as 0 or 1: if 0 means on and it is on now, 1 - 0 = 1 is stored. The
// caller says what is on now, because for some rows that is the setting in effect, which may be a
// default and not a stored value.
void flip(Context& c, const char* key, bool onNow, int onValue) {
    c.world.settings().setInt(key, onNow ? 1 - onValue : onValue);
}

// The scene's own switch presses, so that its track starts and stops with the sound.
void toggleSound(Context& c) {
    const int now = c.world.settings().getInt(stored::kSound, 0);
    if (now == 0 || now == 1)
        for (SceneObject* o : c.world.objects())
            if (Soundsettings* s = o->get<Soundsettings>(); s && !o->destroyPending() && World::shown(*o)) {
                s->soundonOff();
                // Stops at the first shown switch, since pressing a second one would undo the
                // first.
                return;
            }
    // No switch on this screen, or a stored value the switch leaves alone: what is heard is
    // silence, so a value other than 0 becomes off, and off becomes on.
    c.world.settings().setInt(stored::kSound, now == 1 ? 0 : 1);
}

// A host without features gets neither this row nor the install row.
bool hasFullScreen(const Context& c) { return c.features && c.features->canFullScreen(); }
bool hasInstall(const Context& c) { return c.features && c.features->canInstall(); }

}  // namespace

// One line of the screen, described by plain function pointers so that the table needs no state:
// whatever a row works on comes in through the Context.
struct SettingsScreen::Row {
    const char* action;
    const char* Captions::*caption;
    bool (*offered)(const Context&);  // nullptr: always
    bool (*on)(const Context&);       // nullptr: a row that does something rather than switch
    void (*press)(Context&);
};

namespace {

using Row = SettingsScreen::Row;

// The order here is the order on the screen. The full screen and install rows use features without
// a null check, which holds because offered is asked before on, and a row that is not offered is
// hidden. A new row that depends on the host needs the same kind of offered function.
const Row kRows[] = {
    {"toggleSound", &Captions::sound, nullptr, [](const Context& c) { return storedOn(c, stored::kSound, 0, 0); },
     toggleSound},
    {"toggleVibration", &Captions::vibration, nullptr,
     [](const Context& c) { return storedOn(c, stored::kVibrate, 0, 0); },
     [](Context& c) { flip(c, stored::kVibrate, storedOn(c, stored::kVibrate, 0, 0), 0); }},
    {"toggleReducedMotion", &Captions::reducedMotion, nullptr,
     [](const Context& c) { return c.world.presentation().reducedMotion; },
     [](Context& c) { flip(c, kReducedMotionKey, c.world.presentation().reducedMotion, 1); }},
    {"togglePatternedMeter", &Captions::patternedMeter, nullptr,
     [](const Context& c) { return c.world.presentation().patternedMeter; },
     [](Context& c) { flip(c, kHighContrastMeterKey, c.world.presentation().patternedMeter, 1); }},
    {"toggleMeterTone", &Captions::meterTone, nullptr,
     [](const Context& c) { return storedOn(c, kMeterToneKey, 1, 0); },
     [](Context& c) { flip(c, kMeterToneKey, storedOn(c, kMeterToneKey, 1, 0), 1); }},
    {"toggleFullScreen", &Captions::fullScreen, hasFullScreen,
     [](const Context& c) { return c.features->fullScreen(); },
     [](Context& c) {
         // Read before the switch, so the words spoken name the state being asked for.
         const bool on = !c.features->fullScreen();
         c.features->setFullScreen(on);
         c.say(on ? kCaptions.fullScreenOn : kCaptions.fullScreenOff);
     }},
    {"installGame", &Captions::install, hasInstall, nullptr, [](Context& c) { c.features->install(); }},
    {"chooseLanguage", &Captions::language, nullptr, nullptr, [](Context& c) { c.languages->open(); }},
};

}  // namespace

// ---- building ---------------------------------------------------------------------------

SettingsScreen& SettingsScreen::build(World& w, HostFeatures* features, std::function<void(const std::string&)> say) {
    SceneObject& root = canvas(w, content::kSettingsScreenName, kCanvasOrder);
    // One screen serves the whole run: it outlives scene changes and stays inactive until
    // openSettings.
    root.markSurvivesSceneLoads();
    root.setActive(false);
    SettingsScreen& screen = root.add<SettingsScreen>();
    screen.features_ = features;
    // An empty callback becomes one that does nothing, so say can be called without a check.
    screen.say_ = say ? std::move(say) : [](const std::string&) {};

    SceneObject& back = shade(w, root, "settingsShade", 0.85f);
    // The height of 1200 and the rows' zero offsets are provisional: refresh sets both from the
    // rows on offer.
    SceneObject& card = panel(w, back, "settingsCard", centre(0.0f, 0.0f, kCardWidth, 1200.0f));
    screen.card_ = &card;
    text(w, card, "settingsTitle", top(0.0f, 115.0f, kCardWidth - 80.0f, 130.0f), kCaptions.title, 96.0f,
         colour::kGold);
    for (const Row& row : kRows) {
        SceneObject& b = button(w, card, row.action, top(0.0f, 0.0f, kRowWidth, kRowHeight), kRowFill, "");
        // 310 is a left margin of 40 plus half the caption's width of 540, which puts the text's
        // left edge 40 from the row's.
        text(w, b, std::string(row.action) + "Caption", at(0.0f, 0.5f, 40.0f + 270.0f, 0.0f, 540.0f, 100.0f),
             kCaptions.*row.caption, 58.0f, colour::kWhite, TextAlign::Left);
        SceneObject* value = nullptr;
        if (row.on) {
            value = &image(w, b, std::string(row.action) + "Value", at(1.0f, 0.5f, -120.0f, 0.0f, 190.0f, 96.0f),
                           Color::rgb(colour::kGreen), {}, 48.0f);
            // This text must stay the plate's first child, because refresh finds it by that
            // position to write ON or OFF.
            text(w, *value, std::string(row.action) + "ValueText", centre(0.0f, 0.0f, 180.0f, 90.0f), kCaptions.on,
                 50.0f);
        } else {
            image(w, b, std::string(row.action) + "Icon", at(1.0f, 0.5f, -90.0f, 0.0f, 90.0f, 90.0f),
                  Color::rgb(colour::kWhite), "icon/next");
        }
        // The row pointer stays valid because kRows is a constant table that lasts as long as the
        // program.
        bind(b, row.action, screen, [s = &screen, r = &row] { s->press(*r); });
        // value stays null for rows that perform an action, and refresh goes by that.
        screen.rows_.push_back({&row, &b, value});
    }
    SettingsScreen* s = &screen;
    bind(button(w, card, "closeSettings", bottom(0.0f, -135.0f, 560.0f, 150.0f), colour::kGreen, kCaptions.done, 72.0f),
         "closeSettings", screen, [s] { s->closeSettings(); });
    // Over the card, which stays beneath it.
    screen.languages_ = &content::languageMenu(w, root);
    return screen;
}

// ---- opening, closing and following -----------------------------------------------------

void SettingsScreen::openSettings() {
    object().setActive(true);
    // Brings the rows up to date at once, without waiting for the next tick.
    refresh();
    say_(kCaptions.opened);
}

std::vector<std::string> SettingsScreen::spokenTexts() {
    // The texts this screen passes to say_. One newly spoken there belongs in this list as well.
    return {kCaptions.opened, kCaptions.fullScreenOn, kCaptions.fullScreenOff};
}

void SettingsScreen::closeSettings() {
    // The language menu is closed along with the screen, so the next opening starts from the card
    // and not from a menu left open.
    if (languages_) languages_->close();
    object().setActive(false);
}

bool SettingsScreen::isOpen() const { return object().activeSelf(); }

void SettingsScreen::onTick() {
    // Values and offers can change without a press here, as when the player leaves full screen by
    // other means, so an open screen reads them again each tick.
    if (isOpen()) refresh();
}

void SettingsScreen::press(const Row& row) {
    Context c{world(), features_, say_, languages_};
    row.press(c);
    // Shows the result of a press at once. Rows that read the presentation show what it holds now,
    // and onTick picks up a later change.
    refresh();
}

// The rows offered now, one under another from below the title, and the card as tall as
// they need.
void SettingsScreen::refresh() {
    const Context c{world(), features_, say_, languages_};
    // Counts offered rows only, so a hidden row leaves no gap and the ones below it move up.
    int n = 0;
    for (const Shown& shown : rows_) {
        const Row& row = *shown.row;
        const bool offered = !row.offered || row.offered(c);
        shown.button->setActive(offered);
        if (!offered) continue;
        // With H for the row height, the first row's centre is at 215 + H/2, so its top edge is at
        // 215, and each further row lies H + 28 lower.
        shown.button->localPosition.y = kFirstRowTop + kRowHeight * 0.5f + kRowPitch * static_cast<float>(n++);
        // Also protects the call below: a row without a value plate has no on function.
        if (!shown.value) continue;
        const bool on = row.on(c);
        shown.value->widget()->image.color = Color::rgb(on ? colour::kGreen : kOffFill);
        if (SceneObject* t = shown.value->children().empty() ? nullptr : shown.value->children().front())
            t->widget()->text.text = on ? kCaptions.on : kCaptions.off;
    }
    // n rows have n - 1 gaps, so one gap of 28 is taken off again. Two rows of height H give 215 +
    // 2(H + 28) - 28 + 250 = 2H + 493.
    card_->widget()->size.y = kFirstRowTop + kRowPitch * static_cast<float>(n) - (kRowPitch - kRowHeight) + kBelowRows;
}

}  // namespace sd
