/*
 * Translates GLFW's key and gamepad reports into the game's events and hands each to emit_. A
 * pressed key stays in down_ until its release, and each joystick seen as a gamepad has a
 * PadReader in pads_ that turns successive snapshots into events. gamepad() has to be called for
 * absent joysticks as well, because a null state is what ends a pad.
 */
#include "hosts/desktop/WindowInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <optional>

namespace sd::desktop {

namespace {

std::optional<Key> gameKey(int glfwKey, int mods) {
    switch (glfwKey) {
        case GLFW_KEY_SPACE: return Key::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: return Key::Enter;
        case GLFW_KEY_ESCAPE: return Key::Escape;
        case GLFW_KEY_LEFT: return Key::Left;
        case GLFW_KEY_RIGHT: return Key::Right;
        case GLFW_KEY_UP: return Key::Up;
        case GLFW_KEY_DOWN: return Key::Down;
        case GLFW_KEY_TAB: return (mods & GLFW_MOD_SHIFT) ? Key::ShiftTab : Key::Tab;
        case GLFW_KEY_M: return Key::M;
        default: return std::nullopt;
    }
}

}  // namespace

WindowInput::WindowKey WindowInput::key(int glfwKey, int action, int mods) {
    if (action == GLFW_REPEAT) return WindowKey::None;
    // Settled before gameKey(), so F11 does not reach the game; only the press toggles, or its
    // release would switch straight back.
    if (glfwKey == GLFW_KEY_F11) return action == GLFW_PRESS ? WindowKey::ToggleFullScreen : WindowKey::None;
    if (action == GLFW_PRESS) {
        const std::optional<Key> k = gameKey(glfwKey, mods);
        if (!k) return WindowKey::None;
        down_[glfwKey] = *k;
        emit_(KeyEvent{*k, true});
    } else if (action == GLFW_RELEASE) {
        auto it = down_.find(glfwKey);
        // Keys the game does not use were never stored, so their release sends nothing either.
        if (it == down_.end()) return WindowKey::None;
        const Key k = it->second;
        down_.erase(it);
        emit_(KeyEvent{k, false});
    }
    return WindowKey::None;
}

// GLFW's numbers for south, east, start and the D-pad, in PadButton's order.
constexpr std::array<int, kPadButtonCount> kGlfwButtons = {
    GLFW_GAMEPAD_BUTTON_A,         GLFW_GAMEPAD_BUTTON_B,         GLFW_GAMEPAD_BUTTON_START,
    GLFW_GAMEPAD_BUTTON_DPAD_UP,   GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_GAMEPAD_BUTTON_DPAD_LEFT,
    GLFW_GAMEPAD_BUTTON_DPAD_RIGHT};

void WindowInput::gamepad(int jid, const GLFWgamepadstate* state) {
    PadSnapshot snap;
    if (state) {
        snap = connectedPad(kGlfwButtons, [state](int b) { return state->buttons[b] == GLFW_PRESS; },
                            state->axes[GLFW_GAMEPAD_AXIS_LEFT_X], state->axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    } else if (!pads_.count(jid)) {
        return;  // never seen: nothing to tell
    }
    // Without a state the snapshot is still the default one, from which the reader tells that the
    // pad has gone. It is erased only after that, so a pad that returns starts with a fresh
    // reader.
    for (const PadEvent& e : pads_[jid].read(snap)) emit_(e);
    if (!state) pads_.erase(jid);
}

}  // namespace sd::desktop
