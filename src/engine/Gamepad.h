// A game controller as the hosts read it: each frame a host takes a snapshot of every pad
// (GLFW's gamepad state in the window, the Gamepad API in the browser) and a PadReader per
// pad turns the snapshots into the presses and releases the game receives.
//
// The left stick counts as the D-pad: a direction goes down when the stick passes
// kStickPress along it and up again only below kStickRelease, so a stick resting near the
// threshold does not chatter. A pad that was there and is gone reads as Unplugged once.
#pragma once

#include <array>
#include <vector>

#include "engine/Input.h"

namespace sd {

constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.3f;
constexpr std::size_t kPadButtonCount = 7;

struct PadSnapshot {
    bool connected = false;
    // Indexed by PadButton.
    std::array<bool, kPadButtonCount> buttons{};
    // The left stick, -1 to 1; y grows downward, as both APIs report it.
    float stickX = 0.0f;
    float stickY = 0.0f;

    bool& operator[](PadButton b) { return buttons[static_cast<std::size_t>(b)]; }
};

// A connected pad read through an API's own button numbers: `numbers[b]` is the number
// under which it reports PadButton b, `held(number)` whether that one is down.
template <class Held>
PadSnapshot connectedPad(const std::array<int, kPadButtonCount>& numbers, Held held, float stickX, float stickY) {
    PadSnapshot s;
    s.connected = true;
    for (std::size_t i = 0; i < kPadButtonCount; ++i) s.buttons[i] = held(numbers[i]);
    s.stickX = stickX;
    s.stickY = stickY;
    return s;
}

class PadReader {
public:
    // The events since the last snapshot, releases before presses.
    std::vector<PadEvent> read(const PadSnapshot& now);

private:
    bool connected_ = false;
    std::array<bool, kPadButtonCount> held_{};
    std::array<bool, kPadButtonCount> stick_{};  // the directions the stick holds
};

}  // namespace sd
