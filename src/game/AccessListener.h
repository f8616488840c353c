// What the game tells a player who does not see the screen: announcements (the turn, each
// slap, the knockout, the result panel) and where the keyboard and controller focus went.
// The web page speaks them through an aria-live region, the window logs them with
// --describe, the headless driver traces them as `say` and `focus`.
#pragma once

#include <string>

namespace sd {

class AccessListener {
public:
    virtual ~AccessListener() = default;
    virtual void onSay(const std::string& text) { (void)text; }
    // `name` is the operation the button is bound to (its object's name when unbound),
    // `label` what a screen reader would call it.
    virtual void onFocus(const std::string& name, const std::string& label) {
        (void)name;
        (void)label;
    }
};

}  // namespace sd
