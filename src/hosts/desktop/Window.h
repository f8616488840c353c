// The GLFW window with its OpenGL ES 3.0 context, and the pointer, key, game-controller
// and focus events it turns into input for the game (keys and pads: WindowInput.h).
#pragma once

#include <functional>
#include <string>

#include "hosts/desktop/WindowInput.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/ScreenFit.h"

struct GLFWwindow;

namespace sd::desktop {

class Window {
public:
    struct Events {
        // Pointer positions already in reference-frame units.
        std::function<void(const InputEvent&)> input;
        // The window lost focus or was minimised.
        std::function<void()> backgrounded;
        // The window came to the front (focused, not minimised) or left it.
        std::function<void(bool inFront)> front;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    enum class Failure { None, Display, Context };
    // False with `error` (GLFW's own words) when there is no display to open a window on,
    // or no GLES 3.0 context on it; failure() says which. The window's X11 class is the
    // desktop entry's id (SLAPDUEL_APP_ID), so a desktop pairs the window with its menu
    // entry, and it shows the same icon.
    bool open(int width, int height, const std::string& title, Events events, std::string& error);
    Failure failure() const { return failure_; }
    // Takes the window's events and reads the game controllers.
    void poll();
    // Between the window and the whole of the primary monitor (F11, or the settings screen).
    void toggleFullScreen();
    bool fullScreen() const;
    // There is a monitor to go full screen on.
    bool canFullScreen() const;
    // Sleeps until an event comes or the time is up (while minimised, nothing is drawn).
    void waitEvents(double seconds);
    void swap();
    void setTitle(const std::string& title);
    bool shouldClose() const;
    void framebufferSize(int& w, int& h) const;
    // The framebuffer as the game's screen (a window has no insets).
    ScreenFit fit() const;
    // Seconds from a monotonic clock.
    static double now();
    // 0: as fast as possible, 1: each vertical refresh.
    void setSwapInterval(int interval);
    // Focused and not minimised.
    bool inFront() const { return focused_ && !iconified_; }

private:
    static Window* from(GLFWwindow* w);
    void input(const InputEvent& e);
    Vec2 toReference(double x, double y) const;
    void readGamepads();
    void frontMayHaveChanged(bool wasInFront);
    void setIcon();

    GLFWwindow* window_ = nullptr;
    Events events_;
    WindowInput keysAndPads_{[this](const InputEvent& e) { input(e); }};
    mutable ScreenFit fit_;
    bool held_ = false;
    bool focused_ = true;
    bool iconified_ = false;
    bool initialised_ = false;
    Failure failure_ = Failure::None;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

}  // namespace sd::desktop
