// Keys, controller buttons and the buttons of an accessible layer, played as touches.
//
// Every one of them ends as pointer input on the game's own path: pressing a button is a
// press at its centre (released when the key comes up), a tap on the match is a press
// where no button is. So a key meets the guards a finger meets, and it cannot press a
// button a finger could not reach (engine/Reach.h: shown, interactable, not covered).
// One press at a time, and a key held down is one press however long the host repeats it.
// One key acts a frame: a key pressed before the game has run a frame on the one before it
// waits for that frame, so a quick second Enter presses what the first one opened.
//
// What each key does:
//   Space, Enter, south   the focused button; on the match, a tap
//   Escape, east          back: resume from pause, close the upgrades or an ad, leave the
//                         carousel or a mode card of the menu; on the match, pause
//   start                 pause or resume
//   Left, Right           step the carousel where it is shown, else move the focus
//   Tab, Down / ShiftTab, Up   move the focus through the reachable buttons in reading order
//   M                     the sound switch
//
// The focus. While the match can be played (no card or shade over it) nothing is focused
// until the player moves the focus, and each of the user's turns clears it again, so Space
// slaps. Anywhere else the focus sits on a reachable button, at first the first in reading
// order on the panel drawn on top (the toss panel's PLAY rather than the corner buttons),
// or the choice that panel is for where it has one (the carousel's SELECT, not its arrows;
// the menu's CAREER and the pause card's RESUME, not the settings gear above them).
// Focus follows only while the controls are engaged: from the first key, pad or layer
// event on, or always where a host keeps an accessible layer in step with it. The ring is
// drawn only from a key or pad event until the next pointer press, so a player who
// touches, or whose screen reader moves the focus, sees none; a key that moves the focus
// while the ring is not drawn only shows it. A pad unplugged mid-press clicks nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Widget.h"

namespace sd {

class AccessListener;
class SceneObject;
class World;

// What an accessible layer offers: one entry a reachable button, in reading order, and a
// slap button of its own while the match can be played.
struct LayerButton {
    std::uint64_t id = 0;
    std::string name;   // the operation, as the trace names it
    std::string label;  // what a screen reader says
    Rect rect;          // reference frame
};
struct LayerView {
    std::vector<LayerButton> buttons;
    std::uint64_t focused = 0;
    bool ring = false;
    bool slap = false;
    std::string slapLabel;  // what the slap button is called, in the language spoken
};

// The slap button's name in English, for the translators.
inline constexpr const char* kSlapLabel = "Slap";

class Controls {
public:
    void attach(World* world, AccessListener* listener);

    // The host's own pointer: a press hides the ring, and no key presses while it is down.
    void pointer(const PointerEvent& e);
    void key(const KeyEvent& e);
    // An Unplugged event ends the pad's press; pausing is the game's.
    void pad(const PadEvent& e);
    void layer(const LayerEvent& e);

    // After every frame: the focus follows the screen.
    void afterFrame();
    // The focus follows the screen from now on; with `showRing`, drawn.
    void engage(bool showRing = false);

    // The focused button, if any.
    SceneObject* focused() const;
    LayerView layerView();
    // The match can be played: in the match scene, no toss panel, no card or shade over it.
    bool playField();

private:
    enum class Command { Activate, Back, Pause, Sound, Previous, Next, StepLeft, StepRight };
    // Who holds a press: a key or a pad button, by kind and code.
    struct Source {
        int kind;
        int code;
        bool operator==(const Source&) const = default;
    };

    void keyNow(const KeyEvent& e);
    void command(Command c, std::optional<Source> source);
    // Lets go of the press `source` holds; one that does not complete clicks nothing.
    void release(Source source, bool completes = true);
    bool movesFocus(Key k);
    bool movesFocus(PadButton b);
    // The carousel is shown: Left and Right step it.
    bool steps();
    // A press at this point, held until `source` comes up (none: released at once).
    void pressAt(Vec2 point, std::optional<Source> source);
    bool pressFirst(const std::vector<const char*>& actions, std::optional<Source> source);
    void activate(std::optional<Source> source);
    void moveFocus(int step);
    void refresh();
    void focus(SceneObject* button, bool byPlayer);
    void tap(std::optional<Source> source);

    World* world_ = nullptr;
    AccessListener* listener_ = nullptr;
    bool engaged_ = false;
    bool ringShown_ = false;
    bool hostPointerHeld_ = false;
    std::uint64_t focused_ = 0;
    bool focusByPlayer_ = false;
    bool tapCounted_ = false;
    std::vector<Source> held_;
    std::optional<Source> pressOwner_;
    Vec2 pressPoint_{};
    bool keyActedSinceFrame_ = false;
    std::deque<KeyEvent> waitingKeys_;
};

}  // namespace sd
