// The translators' files: gettext PO (and its template, POT), as far as the game's build
// needs them: contexts, plural forms, the fuzzy flag, obsolete entries skipped, and the
// header's Plural-Forms expression, evaluated for the catalogue's plural table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Catalogue.h"

namespace sd::langpack {

struct PoEntry {
    std::string context;
    std::string id;
    std::string idPlural;  // empty: no plural forms
    std::vector<std::string> strings;  // msgstr, or msgstr[0..]
    bool fuzzy = false;
    int line = 0;
};

struct PoFile {
    std::vector<PoEntry> entries;  // the header (msgid "") left out
    std::string header;
};

// False (and `why`, with the line) when the text is not a PO file.
bool parsePo(const std::string& text, PoFile& out, std::string& why);

// The header's "Plural-Forms: nplurals=N; plural=EXPR;" as a table of forms for n below
// kPluralTableSize and the number of forms; false when it is missing or does not parse,
// or gives a form outside 0 to N - 1.
bool pluralTable(const std::string& header, std::array<std::uint8_t, kPluralTableSize>& table, int& forms,
                 std::string& why);

// A C-format message's number placeholders: how many %d it takes (positional ones
// counted by their highest position), or -1 for any other % conversion.
int placeholderCount(const std::string& message);

// The pseudo-language's text for an English one: every letter an accented look-alike, in
// brackets, padded to 40 % longer, the placeholders and line breaks kept.
std::string pseudoText(const std::string& english);

}  // namespace sd::langpack
