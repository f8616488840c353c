/*
 * Works out the words a screen reader says for a button. buttonLabel tries the sound switch first,
 * then the description table, then the captions found on the button and its shown children, and
 * last the button's own name. The chosen text is translated and then passed through spokenText,
 * which lowers shouted words and capitalises the first letter by the rules of the language in use.
 * The same table feeds buttonDescriptions, so the texts spoken and the texts handed to translators
 * stay one list.
 */
#include "game/ButtonLabel.h"

#include <string_view>

#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "engine/World.h"

namespace sd {

namespace {

// Buttons whose caption alone says too little: a description, and where the button
// shows a price, the description with it.
struct Description {
    std::string_view action;
    std::string_view text;
    // Left empty when the button has no price form; otherwise it must contain "%d", because
    // buttonLabel replaces that marker without checking that it was found.
    std::string_view priced = {};  // %d: the price the button shows
};
constexpr Description kDescriptions[] = {
    {"ongamePaused", "pause"},
    {"openrateUs", "rate the game"},
    {"openSettings", "settings"},
    {"onupgradebuttonClick", "upgrades"},
    {"oncloseupgradebuttonClick", "close upgrades"},
    {"upgradeplayerHealth", "buy health", "buy health, %d coins"},
    {"upgradeplayerslapPower", "buy slap power", "buy slap power, %d coins"},
    {"nextCharacter", "next fighter"},
    {"previousCharacter", "previous fighter"},
    {"closemodePanel", "back to the menu"},
    {"callrewardedAds", "watch an ad for five times the coins"},
    {"chooseLanguage", "language"},
};
constexpr std::string_view kSoundOn = "Sound: on";
constexpr std::string_view kSoundOff = "Sound: off";

// The texts of a button and its shown children, as written and as the player reads them.
void gatherTexts(const SceneObject& o, Language& language, std::string& english, std::string& shown) {
    // Only children are tested for being shown, so the button passed in contributes its own text
    // even when it is inactive itself.
    if (const Widget* w = o.widget(); w && w->hasText && !w->text.text.empty()) {
        if (!english.empty()) english += ' ';
        if (!shown.empty()) shown += ' ';
        english += w->text.text;
        shown += w->text.verbatim ? w->text.text : language.translate(w->text.text, w->text.context);
    }
    // Depth first, so a parent's text comes before its children's; an inactive child drops its
    // whole subtree.
    for (const SceneObject* c : o.children())
        if (c->activeSelf()) gatherTexts(*c, language, english, shown);
}

// ---- letter case, for the scripts with one

char32_t decode(std::string_view s, std::size_t& i) { return nextUtf8(s, i); }
void encode(char32_t cp, std::string& out) { appendUtf8(out, cp); }

// Pairs of capital and small letters one apart, capital first (even), in these ranges.
bool evenPair(char32_t cp) {
    // The ranges stop short of 0x138, 0x149 and 0x178, where the pairing by one breaks or changes
    // parity.
    return (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14a && cp <= 0x177) || (cp >= 0x1e00 && cp <= 0x1eff) ||
           (cp >= 0x460 && cp <= 0x4bf) || (cp >= 0x4d0 && cp <= 0x4ff) || cp == 0x1a0 || cp == 0x1a1;
}
bool oddPair(char32_t cp) { return (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17e) || cp == 0x1af || cp == 0x1b0; }

// 0 when it is not a capital.
char32_t smallOf(char32_t cp, bool turkish) {
    if (turkish && cp == U'I') return U'\u0131';
    // Tested before evenPair, whose first range contains 0x130 and would answer 0x131, the dotless
    // i.
    if (cp == 0x130) return U'i';
    if (cp >= U'A' && cp <= U'Z') return cp + 32;
    // 0xd7 is the multiplication sign, sitting among the letters.
    if (cp >= 0xc0 && cp <= 0xde && cp != 0xd7) return cp + 32;
    if (evenPair(cp)) return cp % 2 == 0 ? cp + 1 : 0;
    if (oddPair(cp)) return cp % 2 == 1 ? cp + 1 : 0;
    if (cp == 0x178) return 0xff;
    if (cp >= 0x391 && cp <= 0x3a9) return cp + 32;
    if (cp >= 0x410 && cp <= 0x42f) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40f) return cp + 80;
    return 0;
}
char32_t capitalOf(char32_t cp, bool turkish) {
    if (turkish && cp == U'i') return U'\u0130';
    if (cp == 0x131) return U'I';
    if (cp >= U'a' && cp <= U'z') return cp - 32;
    if (cp >= 0xe0 && cp <= 0xfe && cp != 0xf7) return cp - 32;
    if (evenPair(cp)) return cp % 2 == 1 ? cp - 1 : 0;
    if (oddPair(cp)) return cp % 2 == 0 ? cp - 1 : 0;
    // 0x3c2 is the final sigma: 32 below it is 0x3a2, which is no letter.
    if (cp >= 0x3b1 && cp <= 0x3c9 && cp != 0x3c2) return cp - 32;
    if (cp >= 0x430 && cp <= 0x44f) return cp - 32;
    if (cp >= 0x450 && cp <= 0x45f) return cp - 80;
    return 0;
}

bool isDigit(char32_t cp) { return (cp >= U'0' && cp <= U'9') || (cp >= 0x660 && cp <= 0x669); }

}  // namespace

std::string spokenText(const std::string& caption, const LanguageInfo& language) {
    const bool turkish = language.code == "tr";
    std::string out;
    std::size_t start = 0;
    // Equality lets an empty caption or one ending in a space take a last pass with an empty word;
    // the break below ends the loop.
    while (start <= caption.size()) {
        std::size_t end = caption.find(' ', start);
        if (end == std::string::npos) end = caption.size();
        const std::string_view word(caption.data() + start, end - start);
        int capitals = 0;
        bool small = false;
        for (std::size_t i = 0; i < word.size();) {
            const char32_t cp = decode(word, i);
            capitals += smallOf(cp, turkish) != 0;
            small = small || capitalOf(cp, turkish) != 0;
        }
        // One capital is not shouting: "A" and "Level" stay, while "LEVEL" has five capitals and
        // no small letter and becomes "level".
        if (capitals >= 2 && !small) {
            for (std::size_t i = 0; i < word.size();) {
                const char32_t cp = decode(word, i);
                const char32_t s = smallOf(cp, turkish);
                encode(s ? s : cp, out);
            }
        } else {
            out.append(word);
        }
        if (end == caption.size()) break;
        out += ' ';
        start = end + 1;
    }
    // The first letter a capital, unless a number comes before any letter.
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t at = i;
        const char32_t cp = decode(out, i);
        if (isDigit(cp)) break;
        if (const char32_t c = capitalOf(cp, turkish)) {
            std::string capital;
            encode(c, capital);
            // Replaced by byte range because the lengths can differ: a Turkish i is one byte, its
            // dotted capital two.
            out.replace(at, i - at, capital);
            break;
        }
        if (smallOf(cp, turkish)) break;
    }
    return out;
}

std::string spokenText(const std::string& caption) { return spokenText(caption, english()); }

std::string buttonName(const SceneObject& button) {
    const Widget* w = button.widget();
    return w && !w->button.action.empty() ? w->button.action : button.name;
}

std::string buttonLabel(const SceneObject& button) {
    Language& language = button.world().language();
    const LanguageInfo& info = language.info();
    const Widget* w = button.widget();
    // Without a widget the action is empty and matches no description; a match with the switch's
    // action therefore means w is not null.
    const std::string action = w ? w->button.action : std::string();
    // The switch shows its state as a picture.
    if (action == "soundonOff")
        return spokenText(language.translate(w->image.sprite.id == "sound/off" ? kSoundOff : kSoundOn), info);
    std::string english, shown;
    gatherTexts(button, language, english, shown);
    for (const Description& d : kDescriptions) {
        if (action != d.action) continue;
        // "buy health, 50 coins" once the price is known.
        if (!d.priced.empty() && !english.empty()) {
            std::string priced(d.priced);
            // The English caption goes in, not the translated one, since the whole sentence is
            // translated next: "50" gives "buy health, 50 coins".
            priced.replace(priced.find("%d"), 2, english);
            return spokenText(language.translate(priced), info);
        }
        return spokenText(language.translate(d.text), info);
    }
    // The fallback name is returned as it stands, neither translated nor recased.
    return shown.empty() ? buttonName(button) : spokenText(shown, info);
}

std::vector<std::string> buttonDescriptions() {
    std::vector<std::string> out{std::string(kSoundOn), std::string(kSoundOff)};
    for (const Description& d : kDescriptions) {
        // Priced forms keep their "%d", the form in which gameCaptions stores them as message
        // keys.
        out.emplace_back(d.text);
        if (!d.priced.empty()) out.emplace_back(d.priced);
    }
    return out;
}

}  // namespace sd
