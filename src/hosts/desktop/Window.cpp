/*
 * Owns a GLFW window with its GLES context and turns GLFW's callbacks into calls on the Events
 * passed to open(). open() must succeed before the window is drawn to or polled; it stores the
 * user pointer by which the static callbacks find their Window. From then on poll() runs the
 * callbacks and samples the gamepads. Keys and pads reach events_.input by way of WindowInput, the
 * pointer directly once converted to reference units. Focus and minimising are two flags whose
 * combination, inFront(), is reported when it changes.
 */
#include "hosts/desktop/Window.h"

#include <cstdint>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "hosts/desktop/Png.h"
#include "hosts/desktop/WindowIcon.h"

#ifndef SLAPDUEL_APP_ID
#error "the build defines SLAPDUEL_APP_ID, the desktop entry's id"
#endif

namespace sd::desktop {

// Also cleans up after an open() that failed part way, when GLFW may be initialised without a
// window. The window goes first, as glfwTerminate ends the library it belongs to.
Window::~Window() {
    if (window_) glfwDestroyWindow(window_);
    if (initialised_) glfwTerminate();
}

Window* Window::from(GLFWwindow* w) { return static_cast<Window*>(glfwGetWindowUserPointer(w)); }

void Window::input(const InputEvent& e) {
    if (events_.input) events_.input(e);
}

// The fit is worked out again only when the framebuffer's size has changed, hence the mutable
// cache in a const method.
ScreenFit Window::fit() const {
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(window_, &fw, &fh);
    // Minimised, the window has no size: the game keeps the screen it was laid out on.
    if (fw > 0 && fh > 0 && !fit_.sizedFor(static_cast<float>(fw), static_cast<float>(fh)))
        fit_ = ScreenFit::of(static_cast<float>(fw), static_cast<float>(fh));
    return fit_;
}

Vec2 Window::toReference(double x, double y) const {
    // Cursor positions are in screen coordinates; the framebuffer may be denser (high DPI).
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    // A window 800 wide with a framebuffer 1600 wide gives 2, so a cursor at 100 becomes pixel 200
    // before the fit maps it. A window without size uses 1 rather than divide by zero.
    double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    return fit().toReference({static_cast<float>(x * sx), static_cast<float>(y * sy)});
}

bool Window::open(int width, int height, const std::string& title, Events events, std::string& error) {
    events_ = std::move(events);
    // Static because GLFW's error callback gets no user pointer and stays installed after open()
    // returns, so the string it writes must outlive the call.
    static std::string lastGlfwError;
    glfwSetErrorCallback([](int, const char* text) { lastGlfwError = text ? text : ""; });
    if (!glfwInit()) {
        error = lastGlfwError.empty() ? "no display" : lastGlfwError;
        failure_ = Failure::Display;
        return false;
    }
    initialised_ = true;
    auto tryCreate = [&](int creationApi) {
        // GLFW keeps hints from one creation to the next, so each attempt starts from the defaults
        // and the two differ in the creation API alone.
        glfwDefaultWindowHints();
        glfwWindowHintString(GLFW_X11_CLASS_NAME, SLAPDUEL_APP_ID);
        glfwWindowHintString(GLFW_X11_INSTANCE_NAME, SLAPDUEL_APP_ID);
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        // The renderer multisamples offscreen; the window itself needs no depth or samples.
        glfwWindowHint(GLFW_DEPTH_BITS, 0);
        glfwWindowHint(GLFW_STENCIL_BITS, 0);
        return glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    };
    lastGlfwError.clear();
    // The platform's own context API first, then EGL, since a driver may offer GLES through only
    // one of them. When both fail, the error carries both messages.
    window_ = tryCreate(GLFW_NATIVE_CONTEXT_API);
    if (!window_) {
        const std::string native = lastGlfwError;
        lastGlfwError.clear();
        window_ = tryCreate(GLFW_EGL_CONTEXT_API);
        if (!window_) {
            error = native + "; " + lastGlfwError;
            failure_ = Failure::Context;
            return false;
        }
    }
    setIcon();
    // Set before the callbacks are installed, because they use the pointer from from() unchecked.
    glfwSetWindowUserPointer(window_, this);
    glfwMakeContextCurrent(window_);
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        Window* self = from(w);
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        double x = 0, y = 0;
        glfwGetCursorPos(w, &x, &y);
        Vec2 p = self->toReference(x, y);
        if (action == GLFW_PRESS) {
            // A release is passed on only after a press seen here, so a button that went down
            // elsewhere and comes up over the window sends nothing.
            self->held_ = true;
            self->input(PointerEvent{PointerEvent::Kind::Press, p});
        } else if (action == GLFW_RELEASE && self->held_) {
            self->held_ = false;
            self->input(PointerEvent{PointerEvent::Kind::Release, p});
        }
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        Window* self = from(w);
        self->input(PointerEvent{PointerEvent::Kind::Move, self->toReference(x, y)});
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int mods) {
        Window* self = from(w);
        // WindowInput sends the game's keys itself; only F11 comes back as something for the
        // window to do.
        if (self->keysAndPads_.key(key, action, mods) == WindowInput::WindowKey::ToggleFullScreen)
            self->toggleFullScreen();
    });
    // Where the window manager has not focused it yet, it counts as in front until it says.
    focused_ = true;
    // Asked once here, as the callback below tells only of later changes.
    iconified_ = glfwGetWindowAttrib(window_, GLFW_ICONIFIED) != 0;
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        Window* self = from(w);
        // The old state is taken before the flag changes, so the two can be compared afterwards.
        // If minimising also takes the focus, backgrounded is called by both callbacks, but
        // front(false) once.
        const bool was = self->inFront();
        self->focused_ = focused != 0;
        if (!focused && self->events_.backgrounded) self->events_.backgrounded();
        self->frontMayHaveChanged(was);
    });
    glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
        Window* self = from(w);
        const bool was = self->inFront();
        self->iconified_ = iconified != 0;
        if (iconified && self->events_.backgrounded) self->events_.backgrounded();
        self->frontMayHaveChanged(was);
    });
    // Acts on the current context, so it must come after glfwMakeContextCurrent.
    glfwSwapInterval(1);
    return true;
}

void Window::frontMayHaveChanged(bool wasInFront) {
    if (inFront() != wasInFront && events_.front) events_.front(inFront());
}

void Window::setIcon() {
    std::vector<std::vector<std::uint8_t>> pixels;
    std::vector<GLFWimage> images;
    // images points into the buffers held by pixels, so pixels must live until glfwSetWindowIcon
    // returns; GLFW copies the data by then. A PNG that does not decode is skipped and the others
    // still serve.
    pixels.reserve(windowIconPngs().size());
    for (const EmbeddedPng& png : windowIconPngs()) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!readPng(png.bytes, png.length, rgba, w, h)) continue;
        pixels.push_back(std::move(rgba));
        images.push_back({w, h, pixels.back().data()});
    }
    // A window system without icons (Wayland) says so through the error callback; the
    // window goes on without one.
    if (!images.empty()) glfwSetWindowIcon(window_, static_cast<int>(images.size()), images.data());
}

void Window::poll() {
    glfwPollEvents();
    readGamepads();
}

// Every frame, every joystick: one plugged in mid-game plays at once.
void Window::readGamepads() {
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate state;
        // An absent joystick, or one without a gamepad mapping, is passed as nullptr rather than
        // left out, so that WindowInput can report a pad it knew as gone.
        const bool pad = glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state);
        keysAndPads_.gamepad(jid, pad ? &state : nullptr);
    }
}

void Window::toggleFullScreen() {
    if (glfwGetWindowMonitor(window_)) {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, 0);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    // Saved before the switch, since afterwards the window reports the monitor's geometry; the
    // branch above restores these values.
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedW_, &windowedH_);
    // The monitor's current mode is passed back to it, so going full screen does not change its
    // resolution or refresh rate.
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}
bool Window::fullScreen() const { return window_ && glfwGetWindowMonitor(window_); }

bool Window::canFullScreen() const {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    return window_ && monitor && glfwGetVideoMode(monitor);
}

// The callbacks run in here too, but gamepads are read only by poll().
void Window::waitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
void Window::setTitle(const std::string& title) {
    if (window_) glfwSetWindowTitle(window_, title.c_str());
}

void Window::swap() { glfwSwapBuffers(window_); }
bool Window::shouldClose() const { return glfwWindowShouldClose(window_); }
void Window::framebufferSize(int& w, int& h) const { glfwGetFramebufferSize(window_, &w, &h); }
// GLFW counts from its own initialisation, so these seconds cannot be compared with
// monotonicSeconds().
double Window::now() { return glfwGetTime(); }
void Window::setSwapInterval(int interval) { glfwSwapInterval(interval); }

}  // namespace sd::desktop
