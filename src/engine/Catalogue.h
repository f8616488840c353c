// A language's messages, as the build compiled them from its PO file: the English text
// (with its context, where one English text has two uses) to the translation's forms.
//
// Messages are keyed by the text as the game writes it with every run of digits replaced by
// %d, so "level 3" finds "level %d" and "you slapped for 22; opponent 113 of 135" finds its
// sentence; a literal % is %%. A translation may reorder the numbers (%2$d). The plural
// form is chosen by the first number, through the table the PO file's Plural-Forms gave.
//
// The "CATL" section of a language pack (engine/LanguagePack.h):
//   u8 pluralForms[kPluralTableSize]   for n < 200 the form of n; above, of 100 + n % 100
//   u32 count, count x {u16 length, key (context "\x04" id, or id alone), u8 forms,
//                       forms x {u16 length, text}}
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/LanguagePack.h"

namespace sd {

constexpr std::size_t kPluralTableSize = 200;
constexpr char kContextSeparator = '\x04';  // as gettext joins a context and an id

class Catalogue {
public:
    // False (and `why`) when the section does not parse; nothing is kept then.
    bool load(Bytes section, std::string& why);

    // The forms of a message, nullptr when the catalogue has none.
    const std::vector<std::string>* find(std::string_view context, std::string_view key) const;
    int pluralForm(long long n) const;
    std::size_t size() const { return messages_.size(); }

    // Writing, for the build's tool and for tests.
    static std::vector<std::uint8_t> write(const std::array<std::uint8_t, kPluralTableSize>& plurals,
                                           const std::vector<std::pair<std::string, std::vector<std::string>>>& messages);
    static std::string key(std::string_view context, std::string_view id);

private:
    std::array<std::uint8_t, kPluralTableSize> plurals_{};
    std::unordered_map<std::string, std::vector<std::string>> messages_;
    mutable std::string lookup_;  // reused, so a lookup allocates nothing once warm
};

// The key of a text as the game writes it, and the numbers it replaced, in order. A run
// too long for a number stays as it is.
void messageKey(std::string_view text, std::string& key, std::vector<long long>& numbers);

// Fills a translation's placeholders (%d, %N$d, %%) with the numbers, each written by
// `write`; false when it asks for a number there is none for or holds another %.
template <typename Write>
bool fillPlaceholders(std::string_view form, const std::vector<long long>& numbers, std::string& out, Write write) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '%') {
            out += form[i];
            continue;
        }
        if (++i >= form.size()) return false;
        if (form[i] == '%') {
            out += '%';
            continue;
        }
        std::size_t index = next++;
        if (form[i] >= '1' && form[i] <= '9') {
            std::size_t n = 0;
            while (i < form.size() && form[i] >= '0' && form[i] <= '9') n = n * 10 + static_cast<std::size_t>(form[i++] - '0');
            if (i + 1 >= form.size() || form[i] != '$') return false;
            ++i;
            index = n - 1;
        }
        if (form[i] != 'd' || index >= numbers.size()) return false;
        write(numbers[index], out);
    }
    return true;
}

}  // namespace sd
