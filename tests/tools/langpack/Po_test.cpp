// The translators' files as the build reads them: the PO syntax the packs need, Plural-Forms
// evaluated into the catalogue's table (each language's file agreeing with CLDR's rules), the
// placeholders a translation may use, the pseudo-language's texts, and a template that is
// up to date with the game's captions.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/Languages.h"
#include "tools/langpack/Po.h"
#include "tools/langpack/Template.h"

using namespace sd;
using namespace sd::langpack;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string poPath(const std::string& name) { return std::string(SLAPDUEL_SOURCE_DIR) + "/po/" + name; }

}  // namespace

TEST(Po, ParsesWhatTheBuildNeeds) {
    const std::string text = R"(# a comment
msgid ""
msgstr ""
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#. where
msgctxt "toss"
msgid "PLAY"
msgstr "¡A JUGAR!"

#, fuzzy
msgid "NEXT"
msgstr "SIGUIENTE"

msgid ""
"Beat every opponent,\n"
"level by level!"
msgstr "¡Vence a cada rival,\nnivel a nivel!"

msgid "%d coins"
msgid_plural "%d coins"
msgstr[0] "%d moneda"
msgstr[1] "%d monedas"

#~ msgid "OLD"
#~ msgstr "VIEJO"
msgid "say \"hi\"\t\\"
msgstr ""
)";
    PoFile po;
    std::string why;
    ASSERT_TRUE(parsePo(text, po, why)) << why;
    ASSERT_EQ(po.entries.size(), 5u);
    EXPECT_NE(po.header.find("Plural-Forms"), std::string::npos);
    EXPECT_EQ(po.entries[0].context, "toss");
    EXPECT_EQ(po.entries[0].strings, std::vector<std::string>{"¡A JUGAR!"});
    EXPECT_TRUE(po.entries[1].fuzzy);
    EXPECT_FALSE(po.entries[0].fuzzy);
    EXPECT_EQ(po.entries[2].id, "Beat every opponent,\nlevel by level!");
    EXPECT_EQ(po.entries[3].idPlural, "%d coins");
    EXPECT_EQ(po.entries[3].strings, (std::vector<std::string>{"%d moneda", "%d monedas"}));
    EXPECT_EQ(po.entries[4].id, "say \"hi\"\t\\");
    EXPECT_EQ(po.entries[4].strings, std::vector<std::string>{""});

    const std::pair<const char*, const char*> bad[] = {
        {"msgid \"a\"\nmsgstr \"b", "line 2"},             // not closed
        {"msgid \"a\"\nmsgstr[1] \"b\"\n", "line 2"},     // out of order
        {"msgid \"a\"\nmsgtxt \"b\"\n", "line 2"},        // no such keyword
        {"\"b\"\n", "line 1"},                             // continues nothing
        {"msgid \"a\\q\"\nmsgstr \"\"\n", "line 1"},      // a bad escape
    };
    for (const auto& [t, where] : bad) {
        EXPECT_FALSE(parsePo(t, po, why)) << t;
        EXPECT_EQ(why.rfind(where, 0), 0u) << why;
    }
}

TEST(Po, PluralFormsFollowEachLanguagesRules) {
    // CLDR's categories for these numbers, as the form each file's Plural-Forms gives.
    const struct {
        const char* code;
        std::vector<std::pair<int, int>> forms;  // n, form
    } cases[] = {
        {"es", {{0, 1}, {1, 0}, {2, 1}, {11, 1}}},
        {"pt-BR", {{0, 0}, {1, 0}, {2, 1}}},
        {"fr", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {"de", {{1, 0}, {2, 1}}},
        {"hi", {{0, 0}, {1, 0}, {2, 1}}},
        {"pl", {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}, {122, 1}}},
        {"ru", {{1, 0}, {2, 1}, {5, 2}, {11, 2}, {21, 0}, {111, 2}, {121, 0}}},
        {"uk", {{1, 0}, {3, 1}, {14, 2}, {31, 0}}},
        {"ja", {{0, 0}, {1, 0}, {7, 0}}},
        {"ar", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}, {111, 4}}},
    };
    for (const auto& c : cases) {
        PoFile po;
        std::string why;
        ASSERT_TRUE(parsePo(readFile(poPath(std::string(c.code) + ".po")), po, why)) << c.code << ": " << why;
        std::array<std::uint8_t, kPluralTableSize> table{};
        int forms = 0;
        ASSERT_TRUE(pluralTable(po.header, table, forms, why)) << c.code << ": " << why;
        for (const auto& [n, form] : c.forms) EXPECT_EQ(table[static_cast<std::size_t>(n)], form) << c.code << " " << n;
    }
    std::array<std::uint8_t, kPluralTableSize> table{};
    int forms = 0;
    std::string why;
    EXPECT_FALSE(pluralTable("Language: xx\n", table, forms, why));
    EXPECT_FALSE(pluralTable("Plural-Forms: nplurals=2; plural=(n == 1 ? 0 : 2);\n", table, forms, why));  // no form 2
    EXPECT_FALSE(pluralTable("Plural-Forms: nplurals=2; plural=(n !! 1);\n", table, forms, why));
}

TEST(Po, PlaceholdersAndThePseudoLanguage) {
    const std::pair<const char*, int> counts[] = {{"no number", 0}, {"%d of %d", 2}, {"%2$d of %1$d", 2},
                                                  {"100%%", 0},     {"%s", -1},      {"%0$d", -1},
                                                  {"%3$x", -1},     {"50%", -1}};
    for (const auto& [m, n] : counts) EXPECT_EQ(placeholderCount(m), n) << m;
    const std::string p = pseudoText("x%d COINS");
    EXPECT_EQ(p.front(), '[');
    EXPECT_EQ(p.back(), ']');
    EXPECT_NE(p.find("%d"), std::string::npos);
    EXPECT_EQ(p.find("COINS"), std::string::npos);
    EXPECT_EQ(pseudoText("PLAY"), "[ÞĻÅÝ]");  // two brackets already make it 50 % longer
    // Line breaks stay line breaks.
    EXPECT_NE(pseudoText("a\nb").find('\n'), std::string::npos);
}

// The template must list every caption the game has: a new caption without it would be
// shown in English in every language, and the pseudo-language would not test it.
TEST(Po, TheTemplateIsUpToDate) {
    EXPECT_EQ(readFile(poPath("slapduel.pot")), templateText(allCaptions()))
        << "po/slapduel.pot is out of date: run build/bin/make_pot po/slapduel.pot (and msgmerge the PO files)";
}

TEST(Po, EveryLanguagesFileTranslatesTheTemplate) {
    PoFile pot;
    std::string why;
    ASSERT_TRUE(parsePo(readFile(poPath("slapduel.pot")), pot, why)) << why;
    std::set<std::pair<std::string, std::string>> wanted;
    for (const PoEntry& e : pot.entries) wanted.insert({e.context, e.id});
    for (const LanguageInfo& l : languages()) {
        if (l.stored <= 1) continue;  // English and the pseudo-language have no file
        PoFile po;
        ASSERT_TRUE(parsePo(readFile(poPath(std::string(l.code) + ".po")), po, why)) << l.code << ": " << why;
        std::set<std::pair<std::string, std::string>> have;
        for (const PoEntry& e : po.entries) {
            const bool translated = !e.fuzzy && !e.strings.empty() && !e.strings.front().empty();
            if (translated) have.insert({e.context, e.id});
            EXPECT_TRUE(wanted.count({e.context, e.id})) << l.code << " has \"" << e.id << "\", which the game no longer shows";
        }
        for (const auto& w : wanted) EXPECT_TRUE(have.count(w)) << l.code << " does not translate \"" << w.second << "\"";
    }
}
