// The window on an X11 display: its class is the menu entry's id, so a desktop pairs the
// two (the entry's StartupWMClass), and it carries the entry's icon in each embedded size.
// On an X server of the test's own.
#include "hosts/desktop/Window.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "hosts/desktop/WindowIcon.h"
#include "support/VirtualDisplay.h"

namespace sd::desktop {
namespace {

// The top-level window of this title, as another client of the display finds it.
::Window findByTitle(Display* x, const char* title) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        XSync(x, False);
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        ::Window found = 0;
        if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                if (XFetchName(x, children[i], &name) && name) {
                    if (std::string(name) == title) found = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
        }
        if (found) return found;
        usleep(10000);
    }
    return 0;
}

TEST(WindowOnX11, ItsClassIsTheMenuEntrysIdAndItShowsTheEntrysIcon) {
    const test::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to start a display with";
    // GLFW opens the display DISPLAY names; the test's own goes when the test does.
    struct Restore {
        const char* was = std::getenv("DISPLAY");
        std::string value = was ? was : "";
        ~Restore() { was ? setenv("DISPLAY", value.c_str(), 1) : unsetenv("DISPLAY"); }
    } restore;
    setenv("DISPLAY", display.name().c_str(), 1);
    Window window;
    std::string error;
    const char* const title = "Slap Duel window test";
    ASSERT_TRUE(window.open(200, 300, title, {}, error)) << error;
    window.poll();  // what the window asked of the display is sent
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const ::Window id = findByTitle(x, title);
    ASSERT_NE(id, 0u) << "no window titled " << title;

    XClassHint hint{};
    ASSERT_NE(XGetClassHint(x, id, &hint), 0);
    EXPECT_STREQ(hint.res_name, SLAPDUEL_APP_ID);
    EXPECT_STREQ(hint.res_class, SLAPDUEL_APP_ID);
    XFree(hint.res_name);
    XFree(hint.res_class);

    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x, id, XInternAtom(x, "_NET_WM_ICON", False), 0, LONG_MAX, False, XA_CARDINAL,
                                 &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr) << "the window has no icon";
    // Each image is its width, its height, then its ARGB pixels, one long each.
    const long* v = reinterpret_cast<const long*>(data);
    std::vector<long> sizes;
    for (unsigned long i = 0; i + 2 <= count;) {
        const long w = v[i], h = v[i + 1];
        EXPECT_EQ(w, h);
        sizes.push_back(w);
        const long middle = v[i + 2 + (h / 2) * w + w / 2];
        EXPECT_EQ((static_cast<unsigned long>(middle) >> 24) & 0xffu, 0xffu) << "the middle of the " << w << " px icon is clear";
        i += 2 + static_cast<unsigned long>(w * h);
    }
    XFree(data);
    std::vector<long> embedded;
    for (const EmbeddedPng& png : windowIconPngs()) embedded.push_back(png.size);
    EXPECT_EQ(sizes, embedded);
    EXPECT_GE(embedded.size(), 3u);
    XCloseDisplay(x);
}

}  // namespace
}  // namespace sd::desktop
