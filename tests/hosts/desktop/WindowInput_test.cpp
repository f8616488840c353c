// The window's keys and gamepads, fed synthetic GLFW events: what reaches the game, and the
// game answering them as it answers the driver's `key` and `pad`.
#include "hosts/desktop/WindowInput.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "scenes/Scenes.h"
#include "game/Game.h"
#include "engine/World.h"
#include "rules/ads/Analyticscall.h"

namespace sd::desktop {
namespace {

// Turns an event into a short word, "+" for a press and "-" for a release, so that a whole
// sequence can be compared as one string. An unplugged pad is told first because it concerns no
// button.
std::string describe(const InputEvent& e) {
    if (const auto* k = std::get_if<KeyEvent>(&e)) return std::string(k->pressed ? "+" : "-") + keyName(k->key);
    if (const auto* p = std::get_if<PadEvent>(&e)) {
        if (p->kind == PadEvent::Kind::Unplugged) return "unplugged";
        return std::string(p->kind == PadEvent::Kind::Press ? "+" : "-") + padButtonName(p->button);
    }
    // Neither keys nor pads should cause anything else, so a stray event shows up in the
    // comparison.
    return "pointer";
}

class WindowInputTest : public ::testing::Test {
protected:
    // Joins what has arrived since the last call and then forgets it, so each check sees only its
    // own events.
    std::string heard() {
        std::string out;
        for (const InputEvent& e : events) out += (out.empty() ? "" : " ") + describe(e);
        events.clear();
        return out;
    }
    std::vector<InputEvent> events;
    // Declared after events, which the callback writes to, so the list is built first and
    // destroyed last.
    WindowInput input{[this](const InputEvent& e) { events.push_back(e); }};
};

TEST_F(WindowInputTest, KeysWithoutRepeatsTabWithShiftAndF11ForTheWindow) {
    struct Case {
        int key, action, mods;
        const char* heard;
        bool fullScreen;
    };
    // The rows run in order on one input and build on each other. Tab pressed with Shift is
    // remembered as ShiftTab, so its release carries that name even when Shift is already up; the
    // reverse holds for plain Tab. A release without a press before it is dropped.
    const Case cases[] = {
        {GLFW_KEY_SPACE, GLFW_PRESS, 0, "+Space", false},
        {GLFW_KEY_SPACE, GLFW_REPEAT, 0, "", false},
        {GLFW_KEY_SPACE, GLFW_RELEASE, 0, "-Space", false},
        {GLFW_KEY_KP_ENTER, GLFW_PRESS, 0, "+Enter", false},
        {GLFW_KEY_KP_ENTER, GLFW_RELEASE, 0, "-Enter", false},
        {GLFW_KEY_TAB, GLFW_PRESS, GLFW_MOD_SHIFT, "+ShiftTab", false},
        {GLFW_KEY_TAB, GLFW_RELEASE, 0, "-ShiftTab", false},  // Shift let go first
        {GLFW_KEY_TAB, GLFW_PRESS, 0, "+Tab", false},
        {GLFW_KEY_TAB, GLFW_RELEASE, GLFW_MOD_SHIFT, "-Tab", false},
        {GLFW_KEY_ESCAPE, GLFW_PRESS, 0, "+Escape", false},
        {GLFW_KEY_M, GLFW_PRESS, GLFW_MOD_CONTROL, "+M", false},
        {GLFW_KEY_LEFT, GLFW_PRESS, 0, "+Left", false},
        {GLFW_KEY_DOWN, GLFW_PRESS, 0, "+Down", false},
        {GLFW_KEY_F11, GLFW_PRESS, 0, "", true},
        {GLFW_KEY_F11, GLFW_RELEASE, 0, "", false},
        {GLFW_KEY_Q, GLFW_PRESS, 0, "", false},
        {GLFW_KEY_RIGHT, GLFW_RELEASE, 0, "", false},  // never pressed here
    };
    for (const Case& c : cases) {
        // F11 is answered through the return value and sends no event, so the game never hears of
        // it.
        const bool full = input.key(c.key, c.action, c.mods) == WindowInput::WindowKey::ToggleFullScreen;
        EXPECT_EQ(heard(), c.heard) << c.key << " " << c.action;
        EXPECT_EQ(full, c.fullScreen) << c.key;
    }
}

TEST_F(WindowInputTest, GamepadsComeAndGoAndTheirStateBecomesPresses) {
    input.gamepad(3, nullptr);
    EXPECT_EQ(heard(), "") << "a pad never seen goes unmentioned";
    // Zeroed: no button down and the sticks centred.
    GLFWgamepadstate s{};
    s.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    // The call takes a full snapshot, not single changes. The input compares it with the last one
    // for the same pad and reports only the differences.
    input.gamepad(3, &s);
    EXPECT_EQ(heard(), "+south +start");
    s.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    s.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_RELEASE;
    s.buttons[GLFW_GAMEPAD_BUTTON_B] = GLFW_PRESS;
    // GLFW's vertical axis grows downwards, so 0.9 is the stick pushed well down, which counts as
    // a press of "down".
    s.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 0.9f;
    input.gamepad(3, &s);
    // The releases are told before the new presses.
    EXPECT_EQ(heard(), "-south -start +east +down");
    GLFWgamepadstate other{};
    other.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] = GLFW_PRESS;
    // Pad 0 has neither B nor the stick held, yet no "-east" or "-down" follows: what is held is
    // remembered for each pad separately.
    input.gamepad(0, &other);
    EXPECT_EQ(heard(), "+right") << "a second pad, plugged in mid-game";
    // B and the stick are still held on pad 3. The listener gets a single "unplugged" and no
    // releases, so it must let go of held buttons by itself.
    input.gamepad(3, nullptr);
    EXPECT_EQ(heard(), "unplugged");
    input.gamepad(3, nullptr);
    EXPECT_EQ(heard(), "");
}

// GLFW's Enter goes the way of every host's: the game's menu answers it.
TEST_F(WindowInputTest, TheWindowsKeysPlayTheGame) {
    // Declared before the input, whose callback refers to it, so the game outlives it.
    Game game;
    game.start({});
    WindowInput live([&game](const InputEvent& e) { game.event(e); });
    // A step is run after each change, since the panels are checked by what the game shows once it
    // has handled the events.
    game.step(1.0f / 60.0f);
    World& w = *game.world();
    EXPECT_TRUE(World::shown(*w.findByName("mainPanel")));
    live.key(GLFW_KEY_ENTER, GLFW_PRESS, 0);  // CAREER has the focus
    game.step(1.0f / 60.0f);
    // The repeat must not reach the game as a second Enter, which could set off a button on the
    // panel just opened.
    live.key(GLFW_KEY_ENTER, GLFW_REPEAT, 0);
    live.key(GLFW_KEY_ENTER, GLFW_RELEASE, 0);
    game.step(1.0f / 60.0f);
    EXPECT_TRUE(World::shown(*w.findByName("carrerPanel")));
    // The pad's A button does here what Enter did above: pressed in one step, released in the
    // next.
    GLFWgamepadstate pad{};
    pad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    live.gamepad(0, &pad);
    game.step(1.0f / 60.0f);
    pad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    live.gamepad(0, &pad);
    game.step(1.0f / 60.0f);
    EXPECT_TRUE(World::shown(*w.findByName("characterselectionPanel"))) << "PLAY with no fighter yet";
    game.stop();
}

}  // namespace
}  // namespace sd::desktop
