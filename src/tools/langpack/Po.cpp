// Sections: parsing; the plural expression; placeholders; the pseudo-language.
#include "tools/langpack/Po.h"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace sd::langpack {

// ---- parsing

namespace {

// Appends the first quoted string from `from` on to `out`, undoing its escapes, so a continued
// string grows the same target. Only blanks may follow the closing quote. On false `out` may
// already hold part of the string; parsePo gives up at once then.
bool unquote(const std::string& s, std::size_t from, std::string& out) {
    std::size_t i = s.find('"', from);
    if (i == std::string::npos) return false;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return s.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        if (c == '\\') {
            if (++i >= s.size()) return false;
            switch (s[i]) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                default: return false;
            }
        } else {
            out += c;
        }
    }
    return false;
}

}  // namespace

// Reads line by line into a single `entry`, which close() stores when the next one begins or the
// text ends. On false `out` keeps the entries closed before the bad line.
bool parsePo(const std::string& text, PoFile& out, std::string& why) {
    out = PoFile{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    PoEntry entry;
    bool open = false, fuzzyNext = false;
    std::string* last = nullptr;  // what a continued string adds to
    auto close = [&] {
        if (!open) return;
        // An empty id marks the header only when there is no context; with one, it is an entry
        // like the others.
        if (entry.id.empty() && entry.context.empty()) {
            out.header = entry.strings.empty() ? std::string() : entry.strings.front();
        } else {
            out.entries.push_back(entry);
        }
        entry = PoEntry{};
        open = false;
        last = nullptr;
    };
    auto fail = [&](const std::string& what) {
        why = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const std::string l = line.substr(start);
        if (l[0] == '#') {
            if (l.rfind("#~", 0) == 0) continue;  // obsolete
            // The flag line stands before its entry, so it is remembered until the next msgctxt or
            // msgid starts one.
            if (l.rfind("#,", 0) == 0 && l.find("fuzzy") != std::string::npos) fuzzyNext = true;
            continue;
        }
        if (l[0] == '"') {
            // `last` is null until a first keyword line has been read, so a file cannot open with
            // a bare string.
            if (!last || !unquote(l, 0, *last)) return fail("a string that continues nothing, or is not closed");
            continue;
        }
        const std::size_t space = l.find_first_of(" \t");
        const std::string keyword = l.substr(0, space);
        if (space == std::string::npos) return fail("'" + keyword + "' with no string");
        // msgid starts a new entry unless the string just read was the context of the open one.
        // Then it completes that entry, whose line and fuzzy flag stay those taken at msgctxt.
        if (keyword == "msgctxt" || (keyword == "msgid" && !(open && last == &entry.context))) {
            close();
            open = true;
            entry.line = number;
            entry.fuzzy = fuzzyNext;
            fuzzyNext = false;
        }
        std::string* target = nullptr;
        if (keyword == "msgctxt") {
            target = &entry.context;
        } else if (keyword == "msgid") {
            target = &entry.id;
        } else if (keyword == "msgid_plural") {
            target = &entry.idPlural;
        } else if (keyword == "msgstr" || keyword.rfind("msgstr[", 0) == 0) {
            if (!open) return fail("msgstr before msgid");
            std::size_t index = 0;
            if (keyword != "msgstr") {
                char* end = nullptr;
                // Seven is the length of "msgstr[". In msgstr[2] the number read is 2 and the rest
                // is "]", the only rest accepted.
                index = std::strtoul(keyword.c_str() + 7, &end, 10);
                if (!end || std::string(end) != "]") return fail("bad " + keyword);
            }
            // Forms must come as 0, 1, 2 and so on: the index has to equal the number already
            // stored. A repeated index fails too, as does a second plain msgstr, which counts as
            // index 0.
            if (index != entry.strings.size()) return fail(keyword + " out of order");
            entry.strings.emplace_back();
            // Taken after emplace_back, which may move the strings. `last` may point to an old
            // place until it is set below, before the next line is read.
            target = &entry.strings.back();
        } else {
            return fail("unknown keyword '" + keyword + "'");
        }
        if (!unquote(l, space, *target)) return fail("a string that is not closed or has a bad escape");
        last = target;
    }
    // The last entry has no follower to close it.
    close();
    return true;
}

// ---- the plural expression: C's conditional, logical, comparison and arithmetic
// operators on n and integers, as gettext's Plural-Forms writes them

namespace {

// A recursive-descent parser that builds closures instead of a tree. Each precedence level has its
// method, from ternary, the loosest, to unary, the tightest, and takes its operands from the next
// tighter one. The closures hold copies of their operands and nothing of the parser, so the result
// can outlive it, as it must in pluralTable, where the Expr is a temporary.
class Expr {
public:
    explicit Expr(std::string s) : s_(std::move(s)) {}
    // Errors on the way only clear ok_ and parsing runs on, so the verdict falls here. The whole
    // text must be used up: "n 1" stops before the 1 and fails. `out` is set only on success. The
    // position is not reset, so an object parses once.
    bool parse(std::function<long long(long long)>& out) {
        auto e = ternary();
        skip();
        if (!ok_ || i_ != s_.size()) return false;
        out = e;
        return true;
    }

private:
    using Fn = std::function<long long(long long)>;
    void skip() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Takes the operator if it comes next after any blanks. Otherwise only the blanks are passed,
    // so a caller can try one operator after another at the same place.
    bool eat(const char* op) {
        skip();
        const std::size_t n = std::char_traits<char>::length(op);
        if (s_.compare(i_, n, op) != 0) return false;
        // "<" is not "<=", "=" alone is no operator, "!" is not "!="
        if (n == 1 && i_ + 1 < s_.size() && s_[i_ + 1] == '=' && std::string("<>!=").find(op[0]) != std::string::npos)
            return false;
        if (n == 1 && (op[0] == '&' || op[0] == '|')) return false;
        i_ += n;
        return true;
    }
    // Both branches are read by ternary itself, so a chain groups to the right: a ? 0 : b ? 1 : 2
    // means a ? 0 : (b ? 1 : 2).
    Fn ternary() {
        Fn c = logicalOr();
        if (!eat("?")) return c;
        Fn a = ternary();
        if (!eat(":")) ok_ = false;
        Fn b = ternary();
        return [c, a, b](long long n) { return c(n) ? a(n) : b(n); };
    }
    Fn logicalOr() {
        Fn l = logicalAnd();
        while (eat("||")) {
            Fn r = logicalAnd();
            // The closure copies the old `l` before `l` is replaced, so a || b || c becomes (a ||
            // b) || c. The loops of the tighter levels group to the left in the same way.
            l = [l, r](long long n) { return static_cast<long long>(l(n) || r(n)); };
        }
        return l;
    }
    Fn logicalAnd() {
        Fn l = equality();
        while (eat("&&")) {
            Fn r = equality();
            l = [l, r](long long n) { return static_cast<long long>(l(n) && r(n)); };
        }
        return l;
    }
    // Comparisons yield 0 or 1, so an expression such as n != 1 is itself a form number.
    Fn equality() {
        Fn l = relation();
        for (;;) {
            if (eat("==")) {
                Fn r = relation();
                l = [l, r](long long n) { return static_cast<long long>(l(n) == r(n)); };
            } else if (eat("!=")) {
                Fn r = relation();
                l = [l, r](long long n) { return static_cast<long long>(l(n) != r(n)); };
            } else {
                return l;
            }
        }
    }
    Fn relation() {
        Fn l = sum();
        for (;;) {
            if (eat("<=")) {
                Fn r = sum();
                l = [l, r](long long n) { return static_cast<long long>(l(n) <= r(n)); };
            } else if (eat(">=")) {
                Fn r = sum();
                l = [l, r](long long n) { return static_cast<long long>(l(n) >= r(n)); };
            } else if (eat("<")) {
                Fn r = sum();
                l = [l, r](long long n) { return static_cast<long long>(l(n) < r(n)); };
            } else if (eat(">")) {
                Fn r = sum();
                l = [l, r](long long n) { return static_cast<long long>(l(n) > r(n)); };
            } else {
                return l;
            }
        }
    }
    // Grouping to the left matters here: 10 - 3 - 2 must give 5, not 9.
    Fn sum() {
        Fn l = product();
        for (;;) {
            if (eat("+")) {
                Fn r = product();
                l = [l, r](long long n) { return l(n) + r(n); };
            } else if (eat("-")) {
                Fn r = product();
                l = [l, r](long long n) { return l(n) - r(n); };
            } else {
                return l;
            }
        }
    }
    Fn product() {
        Fn l = unary();
        for (;;) {
            char op = 0;
            if (eat("*")) op = '*';
            else if (eat("/")) op = '/';
            else if (eat("%")) op = '%';
            else return l;
            Fn r = unary();
            l = [l, r, op](long long n) {
                const long long b = r(n);
                if (op == '*') return l(n) * b;
                // Integer division by zero is undefined in C++, and pluralTable does evaluate n =
                // 0, so a zero divisor gives 0 for both / and %.
                if (b == 0) return 0LL;
                return op == '/' ? l(n) / b : l(n) % b;
            };
        }
    }
    // An operand: a negated one, a bracketed expression, n or decimal digits. There is no unary
    // minus. A bracket goes back to ternary, so the full grammar is allowed inside.
    Fn unary() {
        if (eat("!")) {
            Fn e = unary();
            return [e](long long n) { return static_cast<long long>(!e(n)); };
        }
        skip();
        if (eat("(")) {
            Fn e = ternary();
            if (!eat(")")) ok_ = false;
            return e;
        }
        if (i_ < s_.size() && s_[i_] == 'n') {
            ++i_;
            return [](long long n) { return n; };
        }
        if (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
            long long v = 0;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) v = v * 10 + (s_[i_++] - '0');
            return [v](long long) { return v; };
        }
        // No operand here. A callable is still returned, so the levels above can finish building
        // before parse reports the failure.
        ok_ = false;
        return [](long long) { return 0LL; };
    }

    std::string s_;
    std::size_t i_ = 0;
    bool ok_ = true;
};

// The text after `name=` up to the next semicolon, or to the end without one. Looking for
// "plural=" does not hit "nplurals=", where an s stands before the equals sign. A missing field
// comes back empty, which atoi reads as 0 and Expr refuses, so pluralTable fails on it.
std::string field(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name + "=");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 1;
    return text.substr(from, text.find(';', from) - from);
}

}  // namespace

bool pluralTable(const std::string& header, std::array<std::uint8_t, kPluralTableSize>& table, int& forms,
                 std::string& why) {
    const std::size_t at = header.find("Plural-Forms:");
    if (at == std::string::npos) {
        why = "the header has no Plural-Forms";
        return false;
    }
    // parsePo has already turned the header's \n escapes into real line breaks, so the field ends
    // at one.
    const std::string line = header.substr(at, header.find('\n', at) - at);
    forms = std::atoi(field(line, "nplurals").c_str());
    std::function<long long(long long)> plural;
    if (forms < 1 || forms > 6 || !Expr(field(line, "plural")).parse(plural)) {
        why = "Plural-Forms does not parse: " + line;
        return false;
    }
    // Runs the expression for every n the table holds, so a form out of range is found here. With
    // nplurals=2 and plural=n != 1 the table starts 1, 0, 1, 1. On failure `forms` and the first
    // part of `table` may already be written.
    for (std::size_t n = 0; n < kPluralTableSize; ++n) {
        const long long f = plural(static_cast<long long>(n));
        if (f < 0 || f >= forms) {
            why = "Plural-Forms gives form " + std::to_string(f) + " for " + std::to_string(n);
            return false;
        }
        table[n] = static_cast<std::uint8_t>(f);
    }
    return true;
}

// ---- placeholders

int placeholderCount(const std::string& message) {
    std::vector<long long> none;
    int count = 0;
    // "%d of %d" gives 2, "%2$d" alone also 2, "%d%%" 1, and "%s" or a lone % at the end -1.
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] != '%') continue;
        if (++i >= message.size()) return -1;
        if (message[i] == '%') continue;
        if (message[i] == 'd') {
            ++count;
            continue;
        }
        int position = 0;
        while (i < message.size() && std::isdigit(static_cast<unsigned char>(message[i]))) position = position * 10 + (message[i++] - '0');
        // With no digits after the % the position is still 0, so this one test refuses "%s" as
        // well as "%0$d".
        if (position == 0 || i + 1 >= message.size() || message[i] != '$' || message[i + 1] != 'd') return -1;
        // Moves to the d, which the loop's own ++i then passes.
        ++i;
        count = std::max(count, position);
    }
    return count;
}

// ---- the pseudo-language

std::string pseudoText(const std::string& english) {
    // Strings, not chars, as each look-alike takes several bytes in UTF-8. make_langpack fails on
    // a character no font has, so a new one here must be in the fonts it is given.
    static const char* const upper[26] = {"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ",
                                          "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
    static const char* const lower[26] = {"å", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î", "ĵ", "ķ", "ļ", "ɱ",
                                          "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};
    std::string out = "[";
    std::size_t length = 0;  // characters, placeholders as the number they become
    for (std::size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        // The byte after the % is copied with it, so the d of %d is not turned into ð.
        if (c == '%' && i + 1 < english.size()) {
            out += c;
            out += english[++i];
            length += 2;
        } else if (c >= 'A' && c <= 'Z') {
            out += upper[c - 'A'];
            ++length;
        } else if (c >= 'a' && c <= 'z') {
            out += lower[c - 'a'];
            ++length;
        } else {
            out += c;
            // UTF-8 continuation bytes have 10 as their top bits; skipping them counts a character
            // once, at its first byte.
            if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++length;
        }
    }
    // 1.4 times the length, rounded up. The brackets count as two of the added characters: length
    // 10 gives 14, so two dots are added, while length 5 gives 7 and needs none.
    const std::size_t target = (length * 14 + 9) / 10;
    for (std::size_t n = length + 2; n < target; ++n) out += "·";
    return out + "]";
}

}  // namespace sd::langpack
