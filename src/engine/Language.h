// The language a world speaks: which one, its catalogue, and the glyphs its pack brought
// for the renderer. The game's texts are written in English everywhere (the rules' own
// texts, the scenes' captions, the announcements); what the player reads and hears is
// translate() of them, so the rules, their log lines and the recorded traces stay English
// whatever the player reads.
//
// A text with no translation in the catalogue, or one whose translation is broken (a
// number it asks for that the text has not), is shown in English, and the log says so
// once per text. A pack that does not read leaves the world in English, logged once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Catalogue.h"
#include "engine/LanguagePack.h"
#include "engine/Languages.h"

namespace sd {

class Log;

using PackBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Where the hosts keep the packs: files beside the game, fetched on demand in the
// browser. `arrived` runs once, on the main loop, now or on a later frame, with the pack's
// bytes or with nothing when there is none.
class LanguagePacks {
public:
    virtual ~LanguagePacks() = default;
    virtual void request(const LanguageInfo& language, std::function<void(PackBytes)> arrived) = 0;
};

class Language {
public:
    explicit Language(Log* log = nullptr) : log_(log) {}

    const LanguageInfo& info() const { return *info_; }
    bool isEnglish() const { return info_ == &english(); }
    bool rightToLeft() const { return info_->rightToLeft; }

    // Speaks `language` from its pack from now on (English needs none). False, and
    // English, when the pack is missing or does not read.
    bool use(const LanguageInfo& language, PackBytes pack);
    // Changes with every use(): what the renderer keeps of a pack it makes anew.
    std::uint64_t generation() const { return generation_; }
    // The pack's glyph section; empty for English.
    Bytes glyphs() const { return glyphs_; }

    // `text` as the player reads it, into `out`. `context` tells one use of an English
    // text from another where they translate apart.
    void translate(std::string_view text, std::string_view context, std::string& out);
    std::string translate(std::string_view text, std::string_view context = {});
    std::string number(long long n) const { return formatNumber(*info_, n); }

private:
    void reportOnce(std::string_view context, const std::string& what);

    Log* log_;
    const LanguageInfo* info_ = &english();
    PackBytes pack_;
    Catalogue catalogue_;
    Bytes glyphs_;
    std::uint64_t generation_ = 0;
    std::unordered_set<std::string> reported_;
    std::string key_;
    std::vector<long long> numbers_;
};

}  // namespace sd
