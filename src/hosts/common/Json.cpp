// Sections: reading; writing; access.
#include "hosts/common/Json.h"

#include "engine/Utf8.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sd {

// ---- reading

namespace {

// Bytes of a UTF-8 sequence starting at s[i] that is well formed (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xbf;  // the range of the second byte
    // The lead byte fixes the length and narrows the second byte. After e0 it starts at a0 and
    // after f0 at 90, which shuts out overlong forms; after ed it ends at 9f, which shuts out the
    // surrogates from U+D800; after f4 it ends at 8f, which stops at U+10FFFF. Leads c0 and c1
    // could only begin overlong forms, so they fall through to 0 with stray continuation bytes and
    // f5 to ff.
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c >= 0xe0 && c <= 0xef) n = 3, lo = c == 0xe0 ? 0xa0 : 0x80, hi = c == 0xed ? 0x9f : 0xbf;
    else if (c >= 0xf0 && c <= 0xf4) n = 4, lo = c == 0xf0 ? 0x90 : 0x80, hi = c == 0xf4 ? 0x8f : 0xbf;
    else return 0;
    // The length test comes first, so that a sequence cut off by the end of the text is refused
    // before its missing bytes are read.
    if (i + n > s.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
    return n;
}

// A recursive descent parser. i_ is the next unread byte and stays at or below s_.size(), which
// word() needs because substr throws beyond the end. A failure does not put i_ back: it travels up
// through the callers and ends the whole parse.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    // The text must hold exactly one value with nothing but white space around it, so "1 2" is
    // refused at the 2.
    std::optional<Json> document() {
        std::optional<Json> v = value(0);
        skipSpace();
        if (!v || i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    bool take(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Matches a prefix only: "truex" passes here as true, and the left-over x is refused by
    // whoever reads on.
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    std::optional<Json> value(int depth) {
        skipSpace();
        if (i_ >= s_.size()) return std::nullopt;
        const char c = s_[i_];
        if (c == '{' || c == '[') {
            // Bounds the recursion through object() and array(), so that a long run of opening
            // brackets cannot exhaust the stack. The outermost container is tested with depth 0,
            // so at most kMaxDepth containers nest.
            if (depth >= Json::kMaxDepth) return std::nullopt;
            return c == '{' ? object(depth + 1) : array(depth + 1);
        }
        if (c == '"') {
            std::string str;
            if (!string(str)) return std::nullopt;
            return Json(std::move(str));
        }
        if (word("true")) return Json(true);
        if (word("false")) return Json(false);
        if (word("null")) return Json(nullptr);
        // Whatever is left must be a number; number() refuses a start that is neither a minus nor
        // a digit.
        return number();
    }

    std::optional<Json> object(int depth) {
        ++i_;  // {
        Json obj = Json::object();
        skipSpace();
        // The empty object is accepted only here. After a comma the loop insists on a key, so
        // {"a":1,} is refused.
        if (take('}')) return obj;
        for (;;) {
            skipSpace();
            std::string key;
            // string() steps over its first byte without looking at it, so the quote has to be
            // checked before the call.
            if (i_ >= s_.size() || s_[i_] != '"' || !string(key)) return std::nullopt;
            skipSpace();
            if (!take(':')) return std::nullopt;
            std::optional<Json> v = value(depth);
            if (!v) return std::nullopt;
            // A repeated key overwrites the earlier member: the last value wins.
            obj[key] = std::move(*v);
            skipSpace();
            if (take('}')) return obj;
            if (!take(',')) return std::nullopt;
        }
    }

    std::optional<Json> array(int depth) {
        ++i_;  // [
        Json arr = Json::array();
        skipSpace();
        if (take(']')) return arr;
        for (;;) {
            // After a comma a closing bracket is no value, so [1,] fails here.
            std::optional<Json> v = value(depth);
            if (!v) return std::nullopt;
            arr.push_back(std::move(*v));
            skipSpace();
            if (take(']')) return arr;
            if (!take(',')) return std::nullopt;
        }
    }

    bool hex4(std::uint32_t& out) {
        if (i_ + 4 > s_.size()) return false;
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            out = out * 16 + static_cast<std::uint32_t>(d);
        }
        return true;
    }

    // Expects i_ on the opening quote and appends the decoded text to out. Returns false when the
    // text ends before the closing quote; out may then hold a part of it.
    bool string(std::string& out) {
        ++i_;  // "
        while (i_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            // Control characters are accepted only in escaped form.
            if (c < 0x20) return false;
            if (c != '\\') {
                const std::size_t n = utf8Length(s_, i_);
                if (n == 0) return false;
                out.append(s_.substr(i_, n));
                i_ += n;
                continue;
            }
            if (++i_ >= s_.size()) return false;
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xdc00 && cp <= 0xdfff) return false;  // a low surrogate alone
                    if (cp >= 0xd800 && cp <= 0xdbff) {
                        std::uint32_t low = 0;
                        // A high surrogate means nothing alone: the very next characters must be a
                        // second escape holding the low half.
                        if (!word("\\u") || !hex4(low) || low < 0xdc00 || low > 0xdfff) return false;
                        cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    std::optional<Json> number() {
        const std::size_t start = i_;
        auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            return i_ - from;
        };
        take('-');
        // After a leading 0 no more digits are taken, so in "01" the 1 is left over and the caller
        // refuses it.
        if (take('0')) {
            // no leading zeros
        } else if (digits() == 0) {
            return std::nullopt;
        }
        bool integral = true;
        if (take('.')) {
            integral = false;
            if (digits() == 0) return std::nullopt;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            integral = false;
            if (!take('+')) take('-');
            if (digits() == 0) return std::nullopt;
        }
        const std::string_view text = s_.substr(start, i_ - start);
        // Only a text without fraction or exponent may become an integer; 1.0 and 1e3 stay
        // doubles.
        if (integral) {
            const char* first = text.data();
            const char* last = first + text.size();
            std::int64_t n = 0;
            // Signed is tried first, so the unsigned attempt matters only above INT64_MAX, as with
            // 9223372036854775808. That attempt accepts no minus sign, so a number below INT64_MIN
            // goes on to the double.
            if (auto r = std::from_chars(first, last, n); r.ec == std::errc() && r.ptr == last) return Json(n);
            std::uint64_t u = 0;
            if (auto r = std::from_chars(first, last, u); r.ec == std::errc() && r.ptr == last) return Json(u);
            // Beyond 64 bits: a double, as any other reader would have it.
        }
        const std::string copy(text);  // strtod wants a terminated text
        return Json(std::strtod(copy.c_str(), nullptr));
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

std::optional<Json> Json::parse(std::string_view text) { return Reader(text).document(); }

// ---- writing

void appendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else if (const std::size_t n = utf8Length(s, i); n > 0) {
                    out.append(s.substr(i, n));
                    // i is already past the whole sequence, so continue skips the single step at
                    // the end of the loop. A bad byte does take that step, and reading resumes at
                    // the byte after it.
                    i += n;
                    continue;
                } else {
                    out += "\xef\xbf\xbd";  // U+FFFD for a byte that is not UTF-8
                }
        }
        ++i;
    }
    out += '"';
}

namespace {

// A number in C's %e form, laid out as the header says.
std::string jsonNumber(std::string_view scientific) {
    const bool negative = !scientific.empty() && scientific[0] == '-';
    const std::size_t mark = scientific.find_first_of("eE");
    if (mark == std::string_view::npos) return std::string(scientific);
    std::string digits;
    // Gathers the significant digits without sign or point, then drops trailing zeros but keeps at
    // least one digit, so that zero is still "0".
    for (std::size_t k = negative ? 1 : 0; k < mark; ++k)
        if (scientific[k] != '.') digits += scientific[k];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(scientific.substr(mark + 1)).c_str());
    const int k = static_cast<int>(digits.size());
    // The value is 0.DIGITS times ten to the n: 1.5e+02 gives digits 15, k = 2 and n = 3.
    const int n = exponent + 1;  // digits before the decimal point
    std::string out = negative ? "-" : "";
    // Whole numbers are padded with zeros, 1.5e+02 to 150.0. The ".0" makes Reader::number() read
    // a double again, not an integer.
    if (k <= n && n <= 15) {
        out += digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 15) {
        // The point falls inside the digits: 1.234e+01 has n = 2 and becomes 12.34.
        out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-4 < n && n <= 0) {
        // Small values get -n zeros after the point: 1.5e-03 has n = -2 and becomes 0.0015. The
        // smallest exponent laid out this way is -4, as in 0.0001.
        out += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        // Everything else keeps an exponent of at least two digits, and a point only when a second
        // digit follows it: 1e-05, 1.5e+20.
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", n - 1 < 0 ? '-' : '+', std::abs(n - 1));
        out += exp;
    }
    return out;
}

// The fewest digits that read back as the same double.
void appendDouble(std::string& out, double d) {
    // JSON has no notation for infinity or NaN. NaN would also never equal itself in the loop
    // below.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[32];
    // Precision counts the digits after the first, so 0.1 stops at once with 1e-01. The last try
    // has 17 significant digits, which identify any double, so buf ends with a faithful text.
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    out += jsonNumber(buf);
}

}  // namespace

void Json::setSigned(std::int64_t n) { value_ = n; }

void Json::setUnsigned(std::uint64_t n) {
    // Whatever fits is stored signed, so that equal numbers set either way have one form and
    // integerIn() can find them.
    if (n <= static_cast<std::uint64_t>(INT64_MAX)) value_ = static_cast<std::int64_t>(n);
    else value_ = n;
}

// Appends compact text to out, and nested values recurse into the same string.
void Json::write(std::string& out) const {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                appendDouble(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                appendJsonString(out, v);
            } else if constexpr (std::is_same_v<T, Array>) {
                out += '[';
                for (std::size_t k = 0; k < v.size(); ++k) {
                    if (k) out += ',';
                    v[k].write(out);
                }
                out += ']';
            } else {
                out += '{';
                bool first = true;
                for (const auto& [key, member] : v) {
                    if (!first) out += ',';
                    first = false;
                    appendJsonString(out, key);
                    out += ':';
                    member.write(out);
                }
                out += '}';
            }
        },
        value_);
}

std::string Json::dump() const {
    std::string out;
    write(out);
    return out;
}

// ---- access

std::optional<std::int64_t> Json::integerIn(std::int64_t lo, std::int64_t hi) const {
    // An unsigned value lies above every signed range.
    if (const auto* n = std::get_if<std::int64_t>(&value_); n && *n >= lo && *n <= hi) return *n;
    // Doubles end here too, even a whole one such as 3.0.
    return std::nullopt;
}

// Integers beyond 2^53 may be rounded. A value that is no number gives 0.0, which the caller
// cannot tell from a real zero.
double Json::number() const {
    if (const auto* n = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*n);
    if (const auto* u = std::get_if<std::uint64_t>(&value_)) return static_cast<double>(*u);
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    return 0.0;
}

// Adds nothing, unlike operator[]: a missing key or a value that is no object gives null. The
// pointer leads into this value, which keeps ownership.
const Json* Json::find(const std::string& key) const {
    const Object* o = members();
    if (!o) return nullptr;
    auto it = o->find(key);
    return it == o->end() ? nullptr : &it->second;
}

// Turns a value of another kind into an empty object, dropping what it held, and adds the key when
// it is missing.
Json& Json::operator[](const std::string& key) {
    if (!isObject()) value_ = Object{};
    return std::get<Object>(value_)[key];
}

// As with operator[], a value that is no array is replaced by an empty one first.
void Json::push_back(Json element) {
    if (!isArray()) value_ = Array{};
    std::get<Array>(value_).push_back(std::move(element));
}

}  // namespace sd
