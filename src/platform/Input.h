// Pointer input, sampled once at the start of each frame. Positions are in the UI
// reference frame (1080 x 1920, origin top left); hosts convert from window pixels.
#pragma once

#include <variant>
#include <vector>

#include "platform/Math.h"

namespace sd {

struct PointerEvent {
    enum class Kind { Press, Release, Move } kind;
    Vec2 position;
};

// One event as a host receives it and hands it to the game. Keyboard keys and game-
// controller buttons join as further alternatives, each with its own struct.
using InputEvent = std::variant<PointerEvent>;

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
