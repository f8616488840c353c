// A small JSON value: enough to read and write the stored settings text and to answer the
// page's queries, without a JSON library in the browser build.
//
// Reading is strict RFC 8259 (UTF-8 checked, nothing after the value but whitespace) and
// refuses nesting deeper than kMaxDepth, so no text can exhaust the stack. Numbers keep
// their kind: an integer that fits 64 bits stays an integer (signed, or unsigned above the
// signed range); anything else is a double. Objects keep their keys sorted, a repeated key
// keeping its last value, and write them in that order.
//
// Writing never fails: bytes that are not UTF-8 in a string are written as U+FFFD, and a
// number that JSON cannot hold (NaN, infinity) is written as null. A double is written with
// the fewest digits that read back as it, plainly up to 15 digits before the point (with
// ".0" when whole: "300.0"), as "0.000ddd" down to 1e-4, else with an exponent of at
// least two digits ("1e+20", "1.5e-08"), the layout common JSON writers use.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace sd {

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::map<std::string, Json>;
    static constexpr int kMaxDepth = 64;

    Json() = default;  // null
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    // The value is set out of line: GCC 12, inlining a null-then-assign into its callers,
    // warns there of uninitialised memory under the sanitizers.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T n) {
        if constexpr (std::is_signed_v<T>) setSigned(static_cast<std::int64_t>(n));
        else setUnsigned(static_cast<std::uint64_t>(n));
    }
    template <std::floating_point T>
    Json(T d) : value_(static_cast<double>(d)) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    // An object: {{"w", 3}, {"h", 4}}.
    Json(std::initializer_list<std::pair<const std::string, Json>> members) : value_(Object(members)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    // The text's value, or nothing when it is not JSON.
    static std::optional<Json> parse(std::string_view text);
    std::string dump() const;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(value_); }
    // Written without a fraction or an exponent, and within 64 bits.
    bool isInteger() const {
        return std::holds_alternative<std::int64_t>(value_) || std::holds_alternative<std::uint64_t>(value_);
    }

    // The integer, when it is one and lies in [lo, hi] (a signed 64-bit range).
    std::optional<std::int64_t> integerIn(std::int64_t lo, std::int64_t hi) const;
    // Any number as a double (0 for what is not a number).
    double number() const;
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    const Object* members() const { return std::get_if<Object>(&value_); }
    const Array* elements() const { return std::get_if<Array>(&value_); }
    // A member of an object, or null when there is none (or this is no object).
    const Json* find(const std::string& key) const;

    // Makes this an object (when it is not one) and returns its member, made null if new.
    Json& operator[](const std::string& key);
    // Makes this an array (when it is not one) and appends.
    void push_back(Json element);

private:
    explicit Json(Object o) : value_(std::move(o)) {}
    explicit Json(Array a) : value_(std::move(a)) {}
    void write(std::string& out) const;
    void setSigned(std::int64_t n);
    void setUnsigned(std::uint64_t n);  // as a signed value when it fits

    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> value_;
};

// JSON's text for a string, quotes included.
void appendJsonString(std::string& out, std::string_view s);


}  // namespace sd
