// Input as the hosts hand it to the game: pointer, keyboard keys, game-controller buttons
// and the buttons of an accessible layer (the web page's own buttons over the canvas).
//
// Only the pointer reaches the rules: the game entry turns keys, pad buttons and layer
// buttons into pointer presses on the button they stand for, or a tap on the match, so
// that every kind of input meets the same guards (game/Controls.h). The pointer is
// sampled once at the start of each frame; positions are in the UI reference frame
// (1080 x 1920, origin top left), hosts convert from window pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace sd {

struct PointerEvent {
    enum class Kind { Press, Release, Move } kind;
    Vec2 position;
};

// The keys the game answers to. Tab with Shift held is its own key, ShiftTab.
enum class Key { Space, Enter, Escape, Left, Right, Up, Down, Tab, ShiftTab, M };

// A key going down or up. Hosts leave out their auto-repeat; the game also ignores a
// press of a key it has not seen released.
struct KeyEvent {
    Key key;
    bool pressed = true;  // false: released
};

// The buttons of a game controller in its standard layout: south is A on most pads, east
// is B. The left stick reaches the game as the four directions (engine/Gamepad.h).
enum class PadButton { South, East, Start, Up, Down, Left, Right };

struct PadEvent {
    enum class Kind { Press, Release, Unplugged } kind;
    PadButton button = PadButton::South;
};

// A button of an accessible layer: the player (or a screen reader) moved to it or
// activated it; `button` is the scene object's id. Tap is the layer's own slap button: a
// tap on the match where no button is.
struct LayerEvent {
    enum class Kind { Focus, Activate, Tap } kind;
    std::uint64_t button = 0;
};

// One event as a host receives it and hands it to the game.
using InputEvent = std::variant<PointerEvent, KeyEvent, PadEvent, LayerEvent>;

// The names scripts and logs use: Space, Enter, Escape, Left, Right, Up, Down, Tab,
// ShiftTab, M; south, east, start, up, down, left, right.
const char* keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);
const char* padButtonName(PadButton button);
std::optional<PadButton> padButtonNamed(std::string_view name);

class Input {
public:
    // Hosts queue events between frames.
    void push(PointerEvent e) { queued_.push_back(e); }
    void press(Vec2 p) { push({PointerEvent::Kind::Press, p}); }
    void release(Vec2 p) { push({PointerEvent::Kind::Release, p}); }
    void move(Vec2 p) { push({PointerEvent::Kind::Move, p}); }

    // This frame's view.
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    bool pointerHeld() const { return held_; }
    Vec2 position() const { return position_; }
    Vec2 pressPosition() const { return pressPosition_; }
    Vec2 releasePosition() const { return releasePosition_; }

    // Runtime side: turns the queued events into this frame's state.
    void sample();

private:
    std::vector<PointerEvent> queued_;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool held_ = false;
    Vec2 position_{};
    Vec2 pressPosition_{};
    Vec2 releasePosition_{};
};

}  // namespace sd
