// Sections: numbers; writing; reading.
#include "hosts/common/SettingsText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include "hosts/common/Json.h"
#include "hosts/common/Printable.h"

namespace sd {

// ---- numbers

double shortestRealForJson(float value) {
    // Fewest significant digits that read back as the same float (9 always do).
    char buf[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        double d = std::strtod(buf, nullptr);
        if (static_cast<float>(d) == value) return d;
    }
    return static_cast<double>(value);  // exact, only longer to read
}

namespace {

constexpr int kTextVersion = 1;

// Below this a double rounds to a finite float; from it on, to infinity.
constexpr double kFloatLimit = 0x1.ffffffp+127;

constexpr char kReplacement[] = "\xef\xbf\xbd";  // U+FFFD

}  // namespace

// ---- writing

std::string settingsText(const std::map<std::string, SettingValue>& values) {
    Json doc;
    Json& ints = doc["ints"] = Json::object();
    Json& reals = doc["reals"] = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float f = std::get<float>(value); std::isfinite(f)) {
            // The double of the float's shortest digits writes as those digits.
            reals[key] = shortestRealForJson(f);
        }
    }
    doc["version"] = kTextVersion;
    return jsonText(doc) + "\n";
}

// ---- reading

namespace {

// The text with each byte that begins no UTF-8 sequence as U+FFFD; false when there was none.
bool replaceBadUtf8(const std::string& text, std::string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = utf8SequenceLength(text, i);
        if (n == 0) break;
        i += n;
    }
    if (i == text.size()) return false;
    out.assign(text, 0, i);
    while (i < text.size()) {
        const std::size_t n = utf8SequenceLength(text, i);
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return true;
}

// Builds the values straight from the parser's events: no tree, so no depth costs stack,
// and every repeated key is seen.
class Reader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    Reader(bool keysMayBeMangled, SettingsKeyFilter keep) : mangled_(keysMayBeMangled), keep_(keep) {}

    bool null() { return scalar(Kind::Other); }
    bool boolean(bool) { return scalar(Kind::Other); }
    bool number_integer(number_integer_t n) {
        integer_ = n;
        real_ = static_cast<double>(n);
        return scalar(Kind::Integer);
    }
    bool number_unsigned(number_unsigned_t n) {
        // Above every int: an integer that no int holds, as a 64-bit signed one would be.
        integer_ = n > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(n);
        real_ = static_cast<double>(n);
        return scalar(Kind::Integer);
    }
    bool number_float(number_float_t d, const string_t&) {
        real_ = d;
        return scalar(Kind::Real);
    }
    bool string(string_t&) { return scalar(Kind::Other); }
    bool binary(binary_t&) { return scalar(Kind::Other); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& k) {
        if (depth_ == 1) {
            top_ = k;
            if ((k == "version" || k == "ints" || k == "reals") && !topSeen_.insert(k).second) {
                refusal_ = "a repeated \"" + k + "\"";
                return false;
            }
        } else if (depth_ == 2) {
            member_ = k;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        // After the whole object, the parser only looks for the end of the text.
        trailing_ = done_;
        return false;
    }

    // Bytes follow where the parser stopped.
    void endedEarly() { trailing_ = trailing_ || done_; }

    // The text's shape, once the parser is done: nothing and `why` when it is not the
    // settings'.
    std::optional<SettingsRead> result(bool parsed, std::string& why) {
        const char* refused = !refusal_.empty()                ? refusal_.c_str()
                              : !parsed && !trailing_            ? "not valid JSON"
                              : !rootIsObject_                   ? "not a JSON object"
                              : !versionOk_                      ? "no \"version\": 1"
                              : !ints_.object || !reals_.object ? "no \"ints\" and \"reals\" objects"
                                                                 : nullptr;
        if (refused) {
            why = refused;
            return std::nullopt;
        }
        SettingsRead read;
        auto leave = [&read](const std::string& key, std::string text) {
            read.leftOut.push_back(std::move(text));
            read.leftOutKeys.push_back(key);
        };
        for (const auto& [key, what] : ints_.bad) leave(key, "\"ints\"." + key + " " + what);
        for (const auto& [key, value] : ints_.good)
            if (reals_.seen.count(key))
                leave(key, "\"" + key + "\" is both an int and a real");
            else
                read.values.insert({key, value});
        for (const auto& [key, what] : reals_.bad)
            if (!ints_.seen.count(key)) leave(key, "\"reals\"." + key + " " + what);
        for (const auto& [key, value] : reals_.good)
            if (!ints_.seen.count(key)) read.values.insert({key, value});
        auto count = [](int n) { return std::to_string(n) + (n == 1 ? " key" : " keys"); };
        if (mangledKeys_ > 0) leave("", count(mangledKeys_) + " not in UTF-8");
        if (unknownKeys_ > 0) leave("", count(unknownKeys_) + " the game does not use");
        if (trailing_) leave("", "bytes after the settings");
        return read;
    }

private:
    enum class Kind { Integer, Real, Other, Nested };
    struct Section {
        bool object = false;
        std::map<std::string, SettingValue> good;
        std::vector<std::pair<std::string, const char*>> bad;  // left out, and why
        std::set<std::string> seen;
    };

    bool open(bool object) {
        if (depth_ == 0) rootIsObject_ = object;
        if (depth_ == 1 && object && (top_ == "ints" || top_ == "reals")) {
            section_ = top_ == "ints" ? &ints_ : &reals_;
            section_->object = true;
        } else if (depth_ >= 1) {
            scalar(Kind::Nested);
        }
        ++depth_;
        return true;
    }

    bool close() {
        if (--depth_ == 1) section_ = nullptr;
        if (depth_ == 0) done_ = true;
        return true;
    }

    // A value at the depth the parser is at (a nested object or array is one too).
    bool scalar(Kind kind) {
        if (depth_ == 1) {
            if (top_ == "version") versionOk_ = kind == Kind::Integer && integer_ == kTextVersion;
            return true;
        }
        if (depth_ != 2 || !section_) return true;
        Section& s = *section_;
        if (mangled_ && member_.find(kReplacement) != std::string::npos) {
            ++mangledKeys_;
            return true;
        }
        if (keep_ && !keep_(member_)) {
            ++unknownKeys_;
            return true;
        }
        if (!s.seen.insert(member_).second) {
            // Neither value is trusted; a key already left out stays so.
            if (s.good.erase(member_)) s.bad.emplace_back(member_, "is repeated");
            return true;
        }
        const char* why = nullptr;
        if (section_ == &ints_) {
            if (kind == Kind::Integer && integer_ >= std::numeric_limits<int>::min() &&
                integer_ <= std::numeric_limits<int>::max())
                s.good.insert({member_, static_cast<int>(integer_)});
            else
                why = "is not a 32-bit integer";
        } else if (kind != Kind::Integer && kind != Kind::Real) {
            why = "is not a number";
        } else if (!(std::fabs(real_) < kFloatLimit)) {
            why = "is beyond a float's range";
        } else {
            s.good.insert({member_, static_cast<float>(real_)});
        }
        if (why) s.bad.emplace_back(member_, why);
        return true;
    }

    bool mangled_;
    SettingsKeyFilter keep_;
    int depth_ = 0;
    std::string top_, member_;
    std::set<std::string> topSeen_;
    Section ints_, reals_;
    Section* section_ = nullptr;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    int mangledKeys_ = 0, unknownKeys_ = 0;
    bool rootIsObject_ = false, versionOk_ = false;
    bool done_ = false, trailing_ = false;
    std::string refusal_;
};

}  // namespace

std::optional<SettingsRead> parseSettingsText(const std::string& text, std::string& why,
                                              SettingsKeyFilter keep) {
    std::string mended;
    const bool mangled = replaceBadUtf8(text, mended);
    const std::string& readable = mangled ? mended : text;
    Reader reader(mangled, keep);
    // The library skips a byte order mark at the start by itself, and takes a NUL for the
    // end of the text: what follows one is looked at here.
    const std::size_t nul = std::min(readable.find('\0'), readable.size());
    const bool parsed = Json::sax_parse(readable.begin(), readable.begin() + static_cast<std::ptrdiff_t>(nul), &reader);
    if (nul < readable.size()) reader.endedEarly();
    return reader.result(parsed, why);
}

}  // namespace sd
