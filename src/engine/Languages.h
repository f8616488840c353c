// The languages the game speaks, and how a system's or a browser's language tags pick one.
//
// Each has a number under which the player's choice is stored ("language", 0 or missing:
// follow the system). The numbers are the stored values' meaning: never reuse or reorder
// one, only add. Numbers are written the language's way (CLDR's default numbering system,
// grouping separator and minimum grouping digits); English keeps the rules' own plain
// decimal, which every recorded trace holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sd {

inline constexpr const char* kLanguageKey = "language";

struct LanguageInfo {
    std::string_view code;     // BCP 47, as --lang takes it and the pack is named
    std::string_view endonym;  // the language's name for itself, for the chooser
    int stored = 0;            // the "language" setting's value; 0: never stored (the pseudo-language)
    bool rightToLeft = false;
    char32_t zero = U'0';      // the language's digit zero; the other nine follow it
    std::string_view group;    // between groups of three digits
    int minimumGrouping = 1;   // a four-digit number is grouped only when this is 1
    bool indianGrouping = false;  // groups of two above the thousands (1,25,000)
};

// Every language, English first; the last is the pseudo-language that tests how longer
// texts fit (accented and 40 % longer), reached with --lang only.
const std::vector<LanguageInfo>& languages();
const LanguageInfo& english();
// By code exactly (case aside); nullptr if none.
const LanguageInfo* findLanguage(std::string_view code);
const LanguageInfo* storedLanguage(int stored);
// The language a system or browser tag asks for: "pt_BR.UTF-8", "es-MX", "zh-CN",
// "zh-Hans-SG"; nullptr when the game does not speak it ("C", "zh-TW").
const LanguageInfo* matchLanguage(std::string_view tag);
// The first of a preference list (most wanted first) that the game speaks; English if none.
const LanguageInfo& pickLanguage(const std::vector<std::string>& preferences);
// The desktop's preferences from its environment, as gettext reads them: LANGUAGE's list
// (unless the locale is C), then LC_ALL, LC_MESSAGES or LANG, whichever is set first.
std::vector<std::string> preferencesFromEnvironment(const char* languageList, const char* lcAll,
                                                    const char* lcMessages, const char* lang);

// `n` written as the language writes numbers.
std::string formatNumber(const LanguageInfo& language, long long n);

}  // namespace sd
