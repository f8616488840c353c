/*
 * Reads and writes the pack container: a 12-byte header, a table of 12-byte entries, then the
 * data. Reading copies no data, so the caller must keep the pack's bytes alive as long as the
 * sections.
 */
#include "engine/LanguagePack.h"

namespace sd {

namespace {
constexpr std::string_view kMagic = "SDLP";
}

std::optional<std::map<std::string, Bytes>> readLanguagePack(Bytes pack) {
    ByteReader r(pack);
    if (r.text(4) != kMagic || r.u32() != kLanguagePackVersion) return std::nullopt;
    const std::uint32_t count = r.u32();
    if (!r.ok() || count > r.left() / 12) return std::nullopt;
    std::map<std::string, Bytes> sections;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string tag(r.text(4));
        const std::uint32_t offset = r.u32();
        const std::uint32_t size = r.u32();
        // Subtracting avoids overflow in offset + size: in a 100-byte pack, offset 90 with size 20
        // fails because 20 > 10.
        if (!r.ok() || offset > pack.size() || size > pack.size() - offset) return std::nullopt;
        sections[tag] = pack.subspan(offset, size);
    }
    return sections;
}

std::vector<std::uint8_t> writeLanguagePack(const std::map<std::string, std::vector<std::uint8_t>>& sections) {
    ByteWriter w;
    w.text(kMagic);
    w.u32(kLanguagePackVersion);
    w.u32(static_cast<std::uint32_t>(sections.size()));
    // Data starts after the table, at 36 for two sections. Both loops walk the map in the same
    // order, which keeps the offsets true.
    std::uint32_t offset = static_cast<std::uint32_t>(12 + 12 * sections.size());
    for (const auto& [tag, data] : sections) {
        w.text((tag + "    ").substr(0, 4));
        w.u32(offset);
        w.u32(static_cast<std::uint32_t>(data.size()));
        offset += static_cast<std::uint32_t>(data.size());
    }
    for (const auto& [tag, data] : sections) w.bytes(data);
    return std::move(w.out);
}

}  // namespace sd
