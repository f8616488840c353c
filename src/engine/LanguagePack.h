// A language pack: one file per language with the messages of its catalogue and the glyphs
// its texts are drawn with, built from the translators' files when the game is built
// (tools/langpack) and read at run time, from a file on the desktop, fetched on demand in
// the browser. Named sections, little-endian throughout:
//
//   "SDLP" | u32 version | u32 count | count x {4-byte tag, u32 offset, u32 size} | data
//
// "CATL" is the catalogue (engine/Catalogue.h), "GLYF" the glyphs (render/Font.h). A
// reader takes only what it knows and rejects a pack whose sections leave the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

constexpr std::uint32_t kLanguagePackVersion = 1;
constexpr std::string_view kCatalogueSection = "CATL";
constexpr std::string_view kGlyphSection = "GLYF";

using Bytes = std::span<const std::uint8_t>;

// The sections by tag, viewing `pack`; nothing when it is not a pack of this version.
std::optional<std::map<std::string, Bytes>> readLanguagePack(Bytes pack);
std::vector<std::uint8_t> writeLanguagePack(const std::map<std::string, std::vector<std::uint8_t>>& sections);

// Reads little-endian fields off a span; once a read runs past the end every later read
// gives zeros and ok() is false, so a parser checks once at the end.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : bytes_(bytes) {}
    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1) ? bytes_[at_ - 1] : 0); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::uint32_t u32() { return u16() | (static_cast<std::uint32_t>(u16()) << 16); }
    float f32() {
        const std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    Bytes bytes(std::size_t n) { return take(n) ? bytes_.subspan(at_ - n, n) : Bytes{}; }
    std::string_view text(std::size_t n) {
        const Bytes b = bytes(n);
        return {reinterpret_cast<const char*>(b.data()), b.size()};
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    bool take(std::size_t n) {
        if (!ok_ || n > bytes_.size() - at_) return ok_ = false;
        at_ += n;
        return true;
    }
    Bytes bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void f32(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        u32(bits);
    }
    void bytes(Bytes b) { out.insert(out.end(), b.begin(), b.end()); }
    void text(std::string_view s) { bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}); }
    std::vector<std::uint8_t> out;
};

}  // namespace sd
