/*
 * Turns the pointer events queued since the last frame into one frame's state, and maps keys and
 * pad buttons to names and back. Hosts fill the queue through push(), and sample() has to run
 * before the frame reads the getters. Both name directions search the same tables, so one new row
 * serves both.
 */
#include "engine/Input.h"

namespace sd {

void Input::sample() {
    // Cleared on every sample, so an edge lasts one frame, while held_ and the press and release
    // positions carry over. A press and a release in one batch set both edges and leave held_
    // false.
    wentDown_ = false;
    wentUp_ = false;
    for (const PointerEvent& e : queued_) {
        position_ = e.position;
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                wentDown_ = true;
                held_ = true;
                pressPosition_ = e.position;
                break;
            case PointerEvent::Kind::Release:
                wentUp_ = true;
                held_ = false;
                releasePosition_ = e.position;
                break;
            case PointerEvent::Kind::Move:
                break;
        }
    }
    queued_.clear();
}

}  // namespace sd

namespace sd {

namespace {

template <class T>
struct Named {
    T value;
    const char* name;
};

constexpr Named<Key> kKeys[] = {
    {Key::Space, "Space"}, {Key::Enter, "Enter"}, {Key::Escape, "Escape"}, {Key::Left, "Left"},
    {Key::Right, "Right"}, {Key::Up, "Up"},       {Key::Down, "Down"},     {Key::Tab, "Tab"},
    {Key::ShiftTab, "ShiftTab"}, {Key::M, "M"},
};

constexpr Named<PadButton> kPadButtons[] = {
    {PadButton::South, "south"}, {PadButton::East, "east"}, {PadButton::Start, "start"}, {PadButton::Up, "up"},
    {PadButton::Down, "down"},   {PadButton::Left, "left"}, {PadButton::Right, "right"},
};

template <class T, std::size_t N>
const char* nameOf(const Named<T> (&table)[N], T value) {
    for (const auto& n : table)
        if (n.value == value) return n.name;
    // A value without a row still gives a printable string, never null.
    return "?";
}

// Case counts: "south" finds a pad button, "South" does not.
template <class T, std::size_t N>
std::optional<T> valueNamed(const Named<T> (&table)[N], std::string_view name) {
    for (const auto& n : table)
        if (name == n.name) return n.value;
    return std::nullopt;
}

}  // namespace

const char* keyName(Key key) { return nameOf(kKeys, key); }
std::optional<Key> keyNamed(std::string_view name) { return valueNamed(kKeys, name); }
const char* padButtonName(PadButton button) { return nameOf(kPadButtons, button); }
std::optional<PadButton> padButtonNamed(std::string_view name) { return valueNamed(kPadButtons, name); }

}  // namespace sd
