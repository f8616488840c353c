#include "game/ButtonLabel.h"

#include <string_view>

#include "engine/SceneObject.h"

namespace sd {

namespace {

// Buttons whose caption alone says too little: the description comes first, then any
// text the button shows (a price), after a comma.
struct Description {
    std::string_view action;
    std::string_view text;
};
constexpr Description kDescriptions[] = {
    {"ongamePaused", "pause"},
    {"openrateUs", "rate the game"},
    {"openSettings", "settings"},
    {"onupgradebuttonClick", "upgrades"},
    {"oncloseupgradebuttonClick", "close upgrades"},
    {"upgradeplayerHealth", "buy health, coins"},
    {"upgradeplayerslapPower", "buy slap power, coins"},
    {"nextCharacter", "next fighter"},
    {"previousCharacter", "previous fighter"},
    {"closemodePanel", "back to the menu"},
    {"callrewardedAds", "watch an ad for five times the coins"},
};

// The texts of a button and its shown children.
void gatherTexts(const SceneObject& o, std::string& out) {
    if (const Widget* w = o.widget(); w && w->hasText && !w->text.text.empty()) {
        if (!out.empty()) out += ' ';
        out += w->text.text;
    }
    for (const SceneObject* c : o.children())
        if (c->activeSelf()) gatherTexts(*c, out);
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

std::string spokenText(const std::string& caption) {
    std::string out = caption;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find(' ', start);
        if (end == std::string::npos) end = out.size();
        int upper = 0;
        bool lower = false;
        for (std::size_t i = start; i < end; ++i) {
            upper += isUpper(out[i]);
            lower = lower || isLower(out[i]);
        }
        if (upper >= 2 && !lower)
            for (std::size_t i = start; i < end; ++i)
                if (isUpper(out[i])) out[i] = static_cast<char>(out[i] - 'A' + 'a');
        start = end + 1;
    }
    if (!out.empty() && isLower(out[0])) out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::string buttonName(const SceneObject& button) {
    const Widget* w = button.widget();
    return w && !w->button.action.empty() ? w->button.action : button.name;
}

std::string buttonLabel(const SceneObject& button) {
    const Widget* w = button.widget();
    const std::string action = w ? w->button.action : std::string();
    // The switch shows its state as a picture.
    if (action == "soundonOff") return w->image.sprite.id == "sound/off" ? "Sound: off" : "Sound: on";
    std::string texts;
    gatherTexts(button, texts);
    for (const Description& d : kDescriptions) {
        if (action != d.action) continue;
        std::string label(d.text);
        // "buy health, coins" reads "buy health, 50 coins" once the price is known.
        if (const auto comma = label.find(", "); comma != std::string::npos) {
            if (texts.empty()) return spokenText(label.substr(0, comma));
            return spokenText(label.insert(comma + 2, texts + " "));
        }
        return spokenText(label);
    }
    return texts.empty() ? buttonName(button) : spokenText(texts);
}

}  // namespace sd
