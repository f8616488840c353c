/*
 * Replays the queued pointer events in order into one sample's state, then empties the queue.
 */
#include "platform/Input.h"

namespace sd {

void Input::sample() {
    wentDown_ = false;
    wentUp_ = false;
    // A press and release in one batch set both edges and leave held_ false.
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
