/*
 * Turns a binary section into a table from message keys to translated forms, and writes such
 * sections. A text from the game goes through messageKey, which yields a key and its numbers; find
 * then looks up the forms, and pluralForm gives the index of one for a number. The reading order
 * in load and the writing order in write must match field for field.
 */
#include "engine/Catalogue.h"

namespace sd {

bool Catalogue::load(Bytes section, std::string& why) {
    *this = Catalogue{};
    ByteReader r(section);
    for (std::uint8_t& form : plurals_) form = r.u8();
    const std::uint32_t count = r.u32();
    std::unordered_map<std::string, std::vector<std::string>> messages;
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        std::string key(r.text(r.u16()));
        std::vector<std::string> forms(r.u8());
        for (std::string& f : forms) f = std::string(r.text(r.u16()));
        if (forms.empty()) {
            why = "a message with no text";
            return false;
        }
        // A key that occurs twice keeps the forms read last.
        messages[std::move(key)] = std::move(forms);
    }
    // A failed read also ends the loop above, so r.ok() tells a section that is too short from one
    // with bytes left over.
    if (!r.ok() || !r.atEnd()) {
        why = r.ok() ? "bytes after the last message" : "the messages run past the section";
        return false;
    }
    messages_ = std::move(messages);
    return true;
}

std::string Catalogue::key(std::string_view context, std::string_view id) {
    if (context.empty()) return std::string(id);
    std::string k(context);
    k += kContextSeparator;
    k += id;
    return k;
}

// Builds the same key as the static key function, but in lookup_. Although const, it writes that
// shared buffer, so calls on one catalogue must not overlap between threads. The result points
// into messages_ and is valid until the next load.
const std::vector<std::string>* Catalogue::find(std::string_view context, std::string_view key) const {
    lookup_.clear();
    if (!context.empty()) {
        lookup_ += context;
        lookup_ += kContextSeparator;
    }
    lookup_ += key;
    auto it = messages_.find(lookup_);
    return it == messages_.end() ? nullptr : &it->second;
}

int Catalogue::pluralForm(long long n) const {
    if (n < 0) n = -n;
    // Large numbers fold into 100 to 199, keeping their last two digits: 1234 reads entry 134, and
    // 200 reads entry 100.
    const long long i = n < static_cast<long long>(kPluralTableSize) ? n : 100 + n % 100;
    return plurals_[static_cast<std::size_t>(i)];
}

std::vector<std::uint8_t> Catalogue::write(const std::array<std::uint8_t, kPluralTableSize>& plurals,
                                           const std::vector<std::pair<std::string, std::vector<std::string>>>& messages) {
    ByteWriter w;
    for (std::uint8_t p : plurals) w.u8(p);
    w.u32(static_cast<std::uint32_t>(messages.size()));
    for (const auto& [key, forms] : messages) {
        w.u16(static_cast<std::uint16_t>(key.size()));
        w.text(key);
        w.u8(static_cast<std::uint8_t>(forms.size()));
        for (const std::string& f : forms) {
            w.u16(static_cast<std::uint16_t>(f.size()));
            w.text(f);
        }
    }
    return std::move(w.out);
}

void messageKey(std::string_view text, std::string& key, std::vector<long long>& numbers) {
    constexpr std::size_t kLongestNumber = 18;
    key.clear();
    numbers.clear();
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            std::size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            // Any 18 digits fit in a long long, while 19 may overflow. Leading zeros are lost from
            // the number: "007" gives 7.
            if (end - i <= kLongestNumber) {
                long long n = 0;
                for (std::size_t k = i; k < end; ++k) n = n * 10 + (text[k] - '0');
                numbers.push_back(n);
                key += "%d";
            } else {
                key.append(text.substr(i, end - i));
            }
            i = end;
            continue;
        }
        // Doubling a literal % keeps it distinct from the %d put in for a number: "50%" becomes
        // "%d%%".
        if (c == '%') key += '%';
        key += c;
        ++i;
    }
}

}  // namespace sd
