// The window's keys and game controllers as the game's input events. The Window feeds it
// what GLFW reports (its key callback's arguments, each joystick's gamepad state once a
// frame); it keeps no GLFW object, so tests feed it synthetic events without a display.
//
//   Space, Enter (either), Escape, the arrows, Tab (Shift+Tab is ShiftTab), M   the game's keys
//   F11                                                                        full screen, the window's own
// GLFW's key repeat is dropped. Every joystick GLFW knows a gamepad mapping for counts,
// plugged in before or during the game; one that goes away is reported unplugged.
#pragma once

#include <array>
#include <functional>
#include <map>

#include "engine/Gamepad.h"
#include "engine/Input.h"

struct GLFWgamepadstate;

namespace sd::desktop {

class WindowInput {
public:
    enum class WindowKey { None, ToggleFullScreen };

    explicit WindowInput(std::function<void(const InputEvent&)> emit) : emit_(std::move(emit)) {}

    // A GLFW key callback: key, action (GLFW_PRESS, GLFW_RELEASE, GLFW_REPEAT), mods.
    WindowKey key(int glfwKey, int action, int mods);
    // Joystick `jid`'s state this frame; nullptr when it is no gamepad or not there.
    void gamepad(int jid, const GLFWgamepadstate* state);

private:
    std::function<void(const InputEvent&)> emit_;
    // What each GLFW key pressed became, so its release says the same (Tab pressed with
    // Shift is released as ShiftTab whatever Shift does meanwhile).
    std::map<int, Key> down_;
    std::map<int, PadReader> pads_;
};

}  // namespace sd::desktop
