/*
 * Holds the table of languages, chooses one from stored settings, system tags or environment
 * variables, and writes numbers in a language's style. preferencesFromEnvironment() produces an
 * ordered list, pickLanguage() passes each entry to matchLanguage(), and the first hit wins.
 * Lookups return pointers or references into the one static table, so they stay valid and can be
 * compared by address.
 */
#include "engine/Languages.h"

#include <algorithm>
#include <cctype>

#include "engine/Utf8.h"

namespace sd {

namespace {

constexpr std::string_view kNbsp = "\u00a0";
constexpr std::string_view kNarrowNbsp = "\u202f";

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Built on first use and never changed after that, which keeps the entries' addresses stable.
// English has to stay first, because english() returns the front.
const std::vector<LanguageInfo>& languages() {
    static const std::vector<LanguageInfo> all = {
        {"en", "English", 1, false, U'0', ",", 1},
        {"es", "Español", 2, false, U'0', ".", 2},
        {"pt-BR", "Português (Brasil)", 3, false, U'0', ".", 1},
        {"fr", "Français", 4, false, U'0', kNarrowNbsp, 1},
        {"de", "Deutsch", 5, false, U'0', ".", 1},
        {"it", "Italiano", 6, false, U'0', ".", 1},
        {"tr", "Türkçe", 7, false, U'0', ".", 1},
        {"pl", "Polski", 8, false, U'0', kNbsp, 2},
        {"ru", "Русский", 9, false, U'0', kNbsp, 1},
        {"uk", "Українська", 10, false, U'0', kNbsp, 1},
        {"id", "Bahasa Indonesia", 11, false, U'0', ".", 1},
        {"vi", "Tiếng Việt", 12, false, U'0', ".", 1},
        {"ja", "日本語", 13, false, U'0', ",", 1},
        {"ko", "한국어", 14, false, U'0', ",", 1},
        {"zh-Hans", "简体中文", 15, false, U'0', ",", 1},
        {"hi", "हिन्दी", 16, false, U'0', ",", 1, true},
        {"ar", "العربية", 17, true, U'\u0660', "\u066c", 1},
        {"en-XA", "[Ƥšéûðö]", 0, false, U'0', ",", 1},
    };
    return all;
}

const LanguageInfo& english() { return languages().front(); }

const LanguageInfo* findLanguage(std::string_view code) {
    const std::string want = lower(code);
    for (const LanguageInfo& l : languages())
        if (lower(l.code) == want) return &l;
    return nullptr;
}

const LanguageInfo* storedLanguage(int stored) {
    // 0 means no stored choice, and the pseudo-language also carries 0, so it must be turned away
    // before the search.
    if (stored <= 0) return nullptr;
    for (const LanguageInfo& l : languages())
        if (l.stored == stored) return &l;
    return nullptr;
}

// Tries the whole tag first, then its primary part. "pt_BR.UTF-8" becomes "pt-br" and matches
// exactly; "es-MX" has no entry of its own and falls back to "es".
const LanguageInfo* matchLanguage(std::string_view tag) {
    // POSIX locales: language_TERRITORY.codeset@modifier
    std::string t = lower(tag.substr(0, tag.find_first_of(".@")));
    std::replace(t.begin(), t.end(), '_', '-');
    if (t.empty() || t == "c" || t == "posix") return nullptr;
    if (const LanguageInfo* exact = findLanguage(t)) return exact;
    const std::string primary = t.substr(0, t.find('-'));
    // What follows the first hyphen: "hans-sg" for "zh-hans-sg", empty for a bare "zh", which
    // therefore gets Simplified Chinese.
    const std::string rest = t.size() > primary.size() ? t.substr(primary.size() + 1) : std::string();
    if (primary == "zh") {
        // Simplified where the tag says so or implies it; traditional writing is another
        // language to its readers.
        const bool traditional = rest.rfind("hant", 0) == 0 || rest == "tw" || rest == "hk" || rest == "mo";
        return traditional ? nullptr : findLanguage("zh-Hans");
    }
    if (primary == "pt") return findLanguage("pt-BR");
    if (primary == "in") return findLanguage("id");  // Indonesian's older code, still sent
    const LanguageInfo* base = findLanguage(primary);
    return base && base->stored > 0 ? base : nullptr;
}

const LanguageInfo& pickLanguage(const std::vector<std::string>& preferences) {
    for (const std::string& p : preferences)
        if (const LanguageInfo* l = matchLanguage(p)) return *l;
    return english();
}

std::vector<std::string> preferencesFromEnvironment(const char* languageList, const char* lcAll,
                                                    const char* lcMessages, const char* lang) {
    // A variable set to the empty string counts as unset, so the next one in the order is tried.
    auto set = [](const char* v) { return v && *v; };
    const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : nullptr;
    std::vector<std::string> out;
    const bool posix = !locale || std::string_view(locale) == "C" || std::string_view(locale) == "POSIX";
    if (set(languageList) && !posix) {
        std::string_view list = languageList;
        // Empty entries are skipped: "de::fr" gives "de" and "fr".
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (colon != 0) out.emplace_back(list.substr(0, colon));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // The locale goes last, as the fallback after the list. Even "C" is added; matchLanguage()
    // refuses it and pickLanguage() then ends at English.
    if (locale) out.emplace_back(locale);
    return out;
}

std::string formatNumber(const LanguageInfo& language, long long n) {
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    const unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const std::string digits = std::to_string(magnitude);
    if (&language == &english()) return n < 0 ? "-" + digits : digits;
    std::string out;
    if (n < 0) out += '-';
    const std::size_t count = digits.size();
    // With a minimum of 1, grouping starts at four digits; with 2, at five. Spanish thus writes
    // 1234 but 12.345.
    const bool grouped = count >= static_cast<std::size_t>(3 + language.minimumGrouping);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t fromEnd = count - i;  // digits from this one to the last
        if (grouped && i > 0) {
            // For 125000 in Indian grouping, separators fall where 5 and 3 digits remain, giving
            // 1,25,000. The usual rule breaks only at 3, giving 125,000.
            const bool boundary = language.indianGrouping ? (fromEnd == 3 || (fromEnd > 3 && (fromEnd - 3) % 2 == 0))
                                                          : fromEnd % 3 == 0;
            if (boundary) out += language.group;
        }
        // Digits are offsets from the language's zero: 7 with U+0660 becomes U+0667.
        appendUtf8(out, language.zero + static_cast<char32_t>(digits[i] - '0'));
    }
    return out;
}

}  // namespace sd
