/*
 * Gathers the texts to translate and writes them as a PO template. allCaptions builds the list,
 * and templateText turns it, in the same order, into a header and one entry a caption, with
 * poString doing the quoting. The output has to stay readable by parsePo, since make_langpack
 * builds the pseudo-language from it.
 */
#include "tools/langpack/Template.h"

#include "hosts/common/HouseAds.h"
#include "render/SpriteCaptions.h"

namespace sd::langpack {

std::vector<Caption> allCaptions() {
    std::vector<Caption> captions = gameCaptions();
    for (const render::SpriteCaption& c : render::kSpriteCaptions)
        addCaption(captions, "", std::string(c.text), "the picture " + std::string(c.sprite));
    for (const std::string& t : HouseAds::texts()) addMessage(captions, "", t, "the house ads' overlay");
    return captions;
}

std::string poString(const std::string& keyword, const std::string& text) {
    // Escapes the quote, the backslash and the line break, which unquote in Po.cpp turns back.
    auto quoted = [](const std::string& s) {
        std::string out = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            if (c == '\n') {
                out += "\\n";
                continue;
            }
            out += c;
        }
        return out + "\"";
    };
    // One line is enough when the text has no line break, or its first one is its last character.
    if (text.find('\n') == std::string::npos || text.find('\n') == text.size() - 1) return keyword + " " + quoted(text) + "\n";
    std::string out = keyword + " \"\"\n";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        // A break stays with the piece before it: "a\nb" gives an empty first string, then "a\n",
        // then "b".
        std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
        out += quoted(text.substr(start, end - start)) + "\n";
        start = end;
    }
    return out;
}

std::string templateText(const std::vector<Caption>& captions) {
    // pluralTable refuses this Plural-Forms, as atoi reads INTEGER as 0, so a translation fails to
    // build until the line is filled in.
    std::string s =
        "# The texts of Slap Duel, for its translators.\n"
        "# Short and natural, as a game's buttons say them: most sit on a button or a banner\n"
        "# and shrink to fit it. %d is a number the game writes (written your language's way);\n"
        "# %1$d, %2$d... take them in another order. CAPITALS stay capitals where the English\n"
        "# has them. Fighter names (context \"fighter name\") are spelled in your script.\n"
        "msgid \"\"\nmsgstr \"\"\n"
        "\"Project-Id-Version: Slap Duel 1.0\\n\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n"
        "\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"\n";
    for (const Caption& c : captions) {
        // `where` is written unescaped, so it must be a single line: a second one would be read as
        // PO text.
        s += "\n#. " + c.where + "\n";
        if (c.id.find('%') != std::string::npos) s += "#, c-format\n";
        if (!c.context.empty()) s += poString("msgctxt", c.context);
        s += poString("msgid", c.id);
        // Singular and plural ids are the same text. The two empty forms are numbered from 0, as
        // parsePo demands.
        if (c.plural) {
            s += poString("msgid_plural", c.id);
            s += "msgstr[0] \"\"\nmsgstr[1] \"\"\n";
        } else {
            s += "msgstr \"\"\n";
        }
    }
    return s;
}

}  // namespace sd::langpack
