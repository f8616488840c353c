/*
 * Compares each pad snapshot with the state kept from the one before and reports the differences
 * as events. Stick directions are worked out first, then merged with the buttons, so both sources
 * share one held state per button.
 */
#include "engine/Gamepad.h"

namespace sd {

namespace {

// Whether the stick holds a direction, with the hysteresis of the header.
bool stickHolds(float along, bool wasHeld) { return along >= (wasHeld ? kStickRelease : kStickPress); }

std::size_t at(PadButton b) { return static_cast<std::size_t>(b); }

}  // namespace

std::vector<PadEvent> PadReader::read(const PadSnapshot& now) {
    std::vector<PadEvent> out;
    if (!now.connected) {
        // Buttons still held get no Release here, only the single Unplugged; the reset makes them
        // count as new presses after reconnecting.
        if (connected_) out.push_back({PadEvent::Kind::Unplugged});
        *this = PadReader{};
        return out;
    }
    connected_ = true;
    stick_[at(PadButton::Left)] = stickHolds(-now.stickX, stick_[at(PadButton::Left)]);
    stick_[at(PadButton::Right)] = stickHolds(now.stickX, stick_[at(PadButton::Right)]);
    stick_[at(PadButton::Up)] = stickHolds(-now.stickY, stick_[at(PadButton::Up)]);
    stick_[at(PadButton::Down)] = stickHolds(now.stickY, stick_[at(PadButton::Down)]);
    std::array<bool, kPadButtonCount> down{};
    // Letting go of the stick gives no release while the matching button is still down.
    for (std::size_t i = 0; i < kPadButtonCount; ++i) down[i] = now.buttons[i] || stick_[i];
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < kPadButtonCount; ++i) {
            const bool released = pass == 0 && held_[i] && !down[i];
            const bool pressed = pass == 1 && !held_[i] && down[i];
            if (released || pressed)
                out.push_back({released ? PadEvent::Kind::Release : PadEvent::Kind::Press, static_cast<PadButton>(i)});
        }
    held_ = down;
    return out;
}

}  // namespace sd
