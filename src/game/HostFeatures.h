// What a host can do for the player beyond the game itself, offered on the settings screen
// where the host has it: full screen (the window's, or the browser's where it allows one),
// and installing the game where the browser offers to.
#pragma once

namespace sd {

class HostFeatures {
public:
    virtual ~HostFeatures() = default;
    // Full screen can be asked for here.
    virtual bool canFullScreen() const { return false; }
    virtual bool fullScreen() const { return false; }
    virtual void setFullScreen(bool on) { (void)on; }
    // The browser has offered to install the game and the offer still stands.
    virtual bool canInstall() const { return false; }
    // Asks the browser to show its install prompt; the player answers there.
    virtual void install() {}
};

}  // namespace sd
