// Driver scripts: one command a line, `#` starts a comment.
//
//   wait S              advance S seconds of unscaled time in fixed steps
//   frames N            advance N frames
//   tap                 press and release the pointer where no button is
//   press NAME          press, and release next frame, the shown button NAME
//   until COND [S]      advance until COND holds, at most S seconds (default 60)
//   autoplay [SKILL]    a bot plays the user's side until the match ends (SKILL 0..1)
//   key NAME            press, and release next frame, a key: Space, Enter, Escape, Left,
//                       Right, Up, Down, Tab, ShiftTab, M
//   pad BUTTON          the same with a controller button: south, east, start, up, down,
//                       left, right
//   quit                end the run
//
// Conditions: ready, scene N, shown NAME, hidden NAME, marker<=X, matchend.
// The whole script is checked before the run starts, so a typo on the last line does
// not cost a long run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace sd::headless {

struct Condition {
    enum class Kind { Ready, Scene, Shown, Hidden, MarkerWithin, MatchEnd };
    Kind kind = Kind::Ready;
    std::string name;   // Shown, Hidden
    double number = 0;  // Scene (index), MarkerWithin (X)
    std::string text;   // as written, for messages
};

struct Command {
    enum class Kind { Wait, Frames, Tap, Press, Until, Autoplay, Key, Pad, Quit };
    Kind kind = Kind::Quit;
    double number = 0;  // Wait seconds, Until seconds, Autoplay skill
    long long count = 0;  // Frames
    std::string name;   // Press
    Key key = Key::Space;                   // Key
    PadButton padButton = PadButton::South;  // Pad
    Condition condition;  // Until
    int line = 0;
    std::string text;  // the line as written, without its comment
};

struct Script {
    std::string file;  // how messages name it: a path, "<stdin>", "demo.script"
    std::vector<Command> commands;
};

constexpr double kDefaultUntilSeconds = 60.0;
// The longest one command may advance: a day of game time (5,184,000 frames of the default
// step), and as many frames as a day holds at the shortest step. A longer run is several
// commands; a number past these is a typo, not hours of simulation.
constexpr double kLongestCommandSeconds = 24.0 * 60.0 * 60.0;
constexpr long long kMostFrames = 86'400'000;
constexpr double kDefaultSkill = 0.8;

// nullopt and `error` ("FILE:LINE: what is wrong") when a line is bad.
std::optional<Script> parseScript(const std::string& text, const std::string& file, std::string& error);

// The built-in demo, the same text as scripts/demo.script.
extern const char* const kDemoScript;

}  // namespace sd::headless
