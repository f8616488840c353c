// Timed routines: C++20 coroutines owned by a component.
//
//     Routine Gameplay::decideTurn(float time) {
//         co_await wait(time);
//         ...
//     }
//     start(decideTurn(4.0f));          // owned by this component
//     ui->start(gm->calculateCoins());  // owned by the HUD, dies with it
//
// A routine runs synchronously from start() to its first co_await. A wait counts scaled
// game time (or unscaled time with waitUnscaled) and always suspends until a later frame:
// a wait of 0, or of less than one frame, resumes on the next frame. A routine ends after
// its last step or when its owner is destroyed; it never resumes after that.
#pragma once

#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace sd {

class Routine {
public:
    struct promise_type {
        double remaining = 0.0;
        bool unscaled = false;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, nullptr); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_{};
};

struct WaitSeconds {
    double seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().remaining = seconds;
        h.promise().unscaled = unscaled;
    }
    void await_resume() const noexcept {}
};

// Scaled game time: frozen while the global time scale is 0.
inline WaitSeconds wait(float seconds) { return {seconds, false}; }
inline WaitSeconds waitUnscaled(float seconds) { return {seconds, true}; }

}  // namespace sd
