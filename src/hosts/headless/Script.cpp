/*
 * Turns script text into a checked list of commands before anything is run. parseScript goes line
 * by line, parseLine picks the command by its first word and reads its arguments, and
 * parseCondition handles what follows `until`. They share a cursor, `at`, which moves past each
 * word used, so words left over can be reported. The first bad line ends the parse, and no partial
 * script is returned.
 */
#include "hosts/headless/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace sd::headless {

namespace {

// The whole word must be a number: "5s", "+5" and an empty string fail. from_chars also reads
// "inf" and "nan", so isfinite is needed; a nan would pass the callers' range checks, since every
// comparison with it is false.
bool toNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto res = std::from_chars(s.data(), end, out);
    return res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

// Whole numbers only: "12.5" stops at the point, short of the end, and a value too big for long
// long comes back as an error.
bool toCount(const std::string& s, long long& out, long long most) {
    const char* end = s.data() + s.size();
    auto res = std::from_chars(s.data(), end, out);
    return res.ec == std::errc() && res.ptr == end && out >= 0 && out <= most;
}

// Splits on any whitespace, so tabs, repeated blanks and the '\r' of a Windows line ending
// disappear.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Reads a condition starting at words[at]; advances `at` past it.
bool parseCondition(const std::vector<std::string>& w, std::size_t& at, Condition& c, std::string& why) {
    if (at >= w.size()) {
        why = "until needs a condition (ready, scene N, shown NAME, hidden NAME, marker<=X, matchend)";
        return false;
    }
    const std::string& k = w[at++];
    c.text = k;
    if (k == "ready") {
        c.kind = Condition::Kind::Ready;
    } else if (k == "matchend") {
        c.kind = Condition::Kind::MatchEnd;
    } else if (k.rfind("marker<=", 0) == 0) {
        // The number is part of the same word, after the 8 characters of "marker<=". In "marker<=
        // 0.2" the blank leaves nothing to read, and the condition is rejected.
        c.kind = Condition::Kind::MarkerWithin;
        if (!toNumber(k.substr(8), c.number) || c.number < 0) {
            why = "marker<= needs a number of at least 0, got '" + k.substr(8) + "'";
            return false;
        }
    } else if (k == "scene" || k == "shown" || k == "hidden") {
        if (at >= w.size()) {
            why = k + (k == "scene" ? " needs a scene index" : " needs a name");
            return false;
        }
        // Taken as the argument whatever it looks like: in `until shown 5` the 5 is the name, and
        // the time limit falls back to its default.
        const std::string& arg = w[at++];
        c.text += " " + arg;
        if (k == "scene") {
            c.kind = Condition::Kind::Scene;
            long long index = 0;
            if (!toCount(arg, index, 1'000'000)) {
                why = "scene needs an index of at least 0, got '" + arg + "'";
                return false;
            }
            c.number = static_cast<double>(index);
        } else {
            c.kind = k == "shown" ? Condition::Kind::Shown : Condition::Kind::Hidden;
            c.name = arg;
        }
    } else {
        why = "unknown condition '" + k + "'";
        return false;
    }
    return true;
}

// Needs at least one word, as w[0] is read unchecked; parseScript skips blank lines first. On
// false, `why` holds the reason without file or line.
bool parseLine(const std::vector<std::string>& w, Command& c, std::string& why) {
    const std::string& k = w[0];
    std::size_t at = 1;
    // Reads an optional or required number at the cursor into c.number. A missing optional one
    // gives the fallback and succeeds; one that is present but bad or outside lo..hi fails and is
    // never replaced by the fallback.
    auto number = [&](const char* what, bool required, double fallback, double lo, double hi) {
        if (at >= w.size()) {
            if (required) why = k + " needs " + what;
            c.number = fallback;
            return !required;
        }
        const std::string& arg = w[at++];
        if (!toNumber(arg, c.number) || c.number < lo || c.number > hi) {
            why = k + " needs " + what + ", got '" + arg + "'";
            return false;
        }
        return true;
    };
    bool ok = true;
    if (k == "wait") {
        c.kind = Command::Kind::Wait;
        ok = number("a number of seconds from 0 to 86400", true, 0, 0, kLongestCommandSeconds);
    } else if (k == "frames") {
        c.kind = Command::Kind::Frames;
        if (at >= w.size() || !toCount(w[at], c.count, kMostFrames)) {
            why = "frames needs a whole number from 0 to 86400000" +
                  (at < w.size() ? ", got '" + w[at] + "'" : std::string());
            return false;
        }
        ++at;
    } else if (k == "tap") {
        c.kind = Command::Kind::Tap;
    } else if (k == "press") {
        c.kind = Command::Kind::Press;
        if (at >= w.size()) {
            why = "press needs a button name";
            return false;
        }
        c.name = w[at++];
    } else if (k == "until") {
        c.kind = Command::Kind::Until;
        // `until scene 1 30`: the condition takes "scene" and "1", leaving the cursor on "30" for
        // the limit. If the condition fails, && skips the number, so `why` keeps the first reason.
        // The lower bound 1e-9 is there to refuse 0.
        ok = parseCondition(w, at, c.condition, why) &&
             number("a number of seconds above 0, at most 86400", false, kDefaultUntilSeconds, 1e-9,
                    kLongestCommandSeconds);
    } else if (k == "autoplay") {
        c.kind = Command::Kind::Autoplay;
        ok = number("a skill from 0 to 1", false, kDefaultSkill, 0, 1);
    } else if (k == "key" || k == "pad") {
        const bool isKey = k == "key";
        c.kind = isKey ? Command::Kind::Key : Command::Kind::Pad;
        const char* names = isKey ? "Space, Enter, Escape, Left, Right, Up, Down, Tab, ShiftTab or M"
                                  : "south, east, start, up, down, left or right";
        if (at >= w.size()) {
            why = k + " needs " + names;
            return false;
        }
        const std::string& arg = w[at++];
        const auto key = keyNamed(arg);
        const auto button = padButtonNamed(arg);
        // The word is looked up in both tables, but only the one matching the command decides
        // whether it is accepted.
        if (isKey ? !key : !button) {
            why = k + " needs " + names + ", got '" + arg + "'";
            return false;
        }
        if (key) c.key = *key;
        if (button) c.padButton = *button;
    } else if (k == "quit") {
        c.kind = Command::Kind::Quit;
    } else {
        why = "unknown command '" + k + "'";
        return false;
    }
    // Catches extra words for every command, such as `tap now`. Checked only while ok, so an
    // earlier reason is not overwritten.
    if (ok && at < w.size()) {
        why = "unexpected '" + w[at] + "' after " + k;
        return false;
    }
    return ok;
}

}  // namespace

std::optional<Script> parseScript(const std::string& text, const std::string& file, std::string& error) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // With no '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts
        // it as well, so names in a script cannot contain one.
        std::string line = raw.substr(0, raw.find('#'));
        auto w = words(line);
        if (w.empty()) continue;
        Command c;
        // Counts blank and comment lines too, so it matches what an editor shows.
        c.line = lineNo;
        std::string why;
        if (!parseLine(w, c, why)) {
            error = file + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        std::string joined;
        for (const auto& word : w) joined += (joined.empty() ? "" : " ") + word;
        c.text = joined;
        script.commands.push_back(std::move(c));
    }
    return script;
}

}  // namespace sd::headless
