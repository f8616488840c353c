// The build's language-pack step: a language's catalogue, compiled from its PO file, and
// the glyphs its texts need, baked from the fonts that cover them, with the runs of
// joining or reordering scripts shaped by HarfBuzz (render/Font.h, engine/Catalogue.h).
//
//   make_langpack --code CODE --out FILE (--po FILE | --pseudo POT | --base)
//                 --font PATH[#FACE][@SCALE]... [--pixels N] [--cpp FILE]
//
// --pseudo builds the pseudo-language from the template; --base the glyphs built into the
// game (printable ASCII and every language's own name), written as a C++ source with
// --cpp. A translation that is fuzzy, empty or asks for numbers its English has not is
// left out, with a warning, and the game shows that text in English; a character no font
// has is an error. The output is written beside and renamed into place.
#include <hb.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Catalogue.h"
#include "engine/LanguagePack.h"
#include "engine/Languages.h"
#include "render/Font.h"
#include "render/FontBake.h"
#include "tools/langpack/Po.h"

using namespace sd;
using sd::render::Font;

namespace {

int fail(const std::string& what) {
    std::fprintf(stderr, "make_langpack: %s\n", what.c_str());
    return 1;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << data;
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// A font HarfBuzz shapes with, made once.
struct Shaper {
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    Shaper(const render::FontFile& f) {
        blob = hb_blob_create(reinterpret_cast<const char*>(f.data.data()), static_cast<unsigned>(f.data.size()),
                              HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        face = hb_face_create(blob, static_cast<unsigned>(f.index));
        font = hb_font_create(face);
    }
    ~Shaper() {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // In font units, the pen from the run's left end.
    std::vector<render::RunGlyph> shape(const std::string& run, const std::string& language, float& advance) const {
        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_add_utf8(buf, run.data(), static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
        hb_buffer_guess_segment_properties(buf);
        hb_buffer_set_language(buf, hb_language_from_string(language.c_str(), -1));
        hb_shape(font, buf, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        std::vector<render::RunGlyph> out;
        float pen = 0;
        for (unsigned i = 0; i < n; ++i) {
            out.push_back({static_cast<int>(info[i].codepoint), pen + static_cast<float>(pos[i].x_offset),
                           static_cast<float>(pos[i].y_offset)});
            pen += static_cast<float>(pos[i].x_advance);
        }
        hb_buffer_destroy(buf);
        advance = pen;
        return out;
    }
};

// What is drawn of a message: placeholders become the language's digits (added apart).
std::string drawnText(const std::string& message) {
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] != '%' || i + 1 >= message.size()) {
            out += message[i];
            continue;
        }
        ++i;
        if (message[i] == '%') {
            out += '%';
            continue;
        }
        while (i < message.size() && message[i] != 'd') ++i;
        out += ' ';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string code, out, po, pseudo, cpp;
    bool base = false;
    float pixels = 32.0f;
    std::vector<std::string> fontSpecs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "make_langpack: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--code") code = value();
        else if (a == "--out") out = value();
        else if (a == "--po") po = value();
        else if (a == "--pseudo") pseudo = value();
        else if (a == "--base") base = true;
        else if (a == "--cpp") cpp = value();
        else if (a == "--pixels") pixels = std::strtof(value().c_str(), nullptr);
        else if (a == "--font") fontSpecs.push_back(value());
        else {
            std::fprintf(stderr, "usage: make_langpack --code CODE --out FILE (--po FILE | --pseudo POT | --base) "
                                 "--font PATH[#FACE][@SCALE]... [--pixels N] [--cpp FILE]\n");
            return 2;
        }
    }
    const LanguageInfo* language = findLanguage(code);
    if (!language || out.empty() || fontSpecs.empty() || (po.empty() + pseudo.empty() + !base) != 2 ||
        !(pixels >= 8.0f && pixels <= 128.0f)) {
        std::fprintf(stderr, "make_langpack: needs a known --code, --out, one of --po, --pseudo and --base, "
                             "a --font and --pixels from 8 to 128\n");
        return 2;
    }

    // ---- the fonts
    render::GlyphBake bake;
    std::vector<std::unique_ptr<Shaper>> shapers;
    for (const std::string& spec : fontSpecs) {
        render::FontFile f;
        std::string path = spec;
        if (const std::size_t at = path.find('@'); at != std::string::npos) {
            f.scale = std::strtof(path.c_str() + at + 1, nullptr);
            path.resize(at);
        }
        if (const std::size_t hash = path.find('#'); hash != std::string::npos) {
            f.index = std::atoi(path.c_str() + hash + 1);
            path.resize(hash);
        }
        f.path = path;
        if (!readFile(path, f.data)) return fail("cannot read " + path);
        std::string why;
        if (!bake.addFont(f, why)) return fail(why);
        shapers.push_back(std::make_unique<Shaper>(bake.font(static_cast<int>(shapers.size()))));
    }

    // ---- the messages
    std::array<std::uint8_t, kPluralTableSize> plurals{};
    for (std::size_t n = 0; n < kPluralTableSize; ++n) plurals[n] = n == 1 ? 0 : 1;
    std::vector<std::pair<std::string, std::vector<std::string>>> messages;
    std::vector<std::string> texts;
    if (!po.empty() || !pseudo.empty()) {
        std::vector<unsigned char> bytes;
        const std::string file = po.empty() ? pseudo : po;
        if (!readFile(file, bytes)) return fail("cannot read " + file);
        langpack::PoFile parsed;
        std::string why;
        if (!langpack::parsePo(std::string(bytes.begin(), bytes.end()), parsed, why)) return fail(file + ": " + why);
        int forms = 2;
        if (!po.empty() && !langpack::pluralTable(parsed.header, plurals, forms, why)) return fail(file + ": " + why);
        std::set<std::string> keys;
        for (const langpack::PoEntry& e : parsed.entries) {
            const std::string key = Catalogue::key(e.context, e.id);
            if (!keys.insert(key).second) return fail(file + ":" + std::to_string(e.line) + ": \"" + e.id + "\" twice");
            std::vector<std::string> strings = e.strings;
            if (!pseudo.empty()) {
                strings = {langpack::pseudoText(e.id)};
                if (!e.idPlural.empty()) strings.push_back(langpack::pseudoText(e.idPlural));
            }
            const std::size_t wanted = e.idPlural.empty() ? 1 : static_cast<std::size_t>(forms);
            const int allowed = langpack::placeholderCount(e.idPlural.empty() ? e.id : e.idPlural);
            std::string problem;
            if (e.fuzzy && pseudo.empty()) problem = "fuzzy";
            else if (strings.size() != wanted) problem = "has " + std::to_string(strings.size()) + " forms, not " + std::to_string(wanted);
            for (const std::string& s : strings) {
                if (!problem.empty()) break;
                const int count = langpack::placeholderCount(s);
                if (s.empty()) problem = "not translated";
                else if (count < 0 || count > allowed) problem = "asks for numbers its English has not";
            }
            if (!problem.empty()) {
                if (problem != "not translated")
                    std::fprintf(stderr, "make_langpack: %s:%d: \"%s\" %s; left out, shown in English\n", file.c_str(),
                                 e.line, e.id.c_str(), problem.c_str());
                continue;
            }
            for (const std::string& s : strings) texts.push_back(drawnText(s));
            messages.emplace_back(key, std::move(strings));
        }
        texts.push_back(formatNumber(*language, 1234567890));
    }
    if (base) {
        std::string ascii;
        for (char c = 32; c < 127; ++c) ascii += c;
        texts.push_back(ascii);
        texts.push_back("\u2022");
        for (const LanguageInfo& l : languages()) texts.emplace_back(l.endonym);
    }

    // ---- the glyphs: plain code points, and the runs that need shaping
    std::set<std::string> runs;
    for (const std::string& t : texts) {
        std::uint32_t missing = 0;
        Font::forEachPiece(
            t, [&](std::string_view run) { runs.emplace(run); },
            [&](std::uint32_t cp) {
                if (cp == '\n' || (!base && cp >= 32 && cp < 127) || missing) return;
                if (!bake.map(cp)) missing = cp;
            });
        if (missing) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", missing);
            return fail(std::string("no font has ") + hex + " (in \"" + t + "\")");
        }
    }
    for (const std::string& run : runs) {
        std::size_t i = 0;
        const int font = bake.fontFor(Font::nextCodepoint(run, i));
        if (font < 0) return fail("no font has the letters of \"" + run + "\"");
        float advance = 0;
        const auto glyphs = shapers[static_cast<std::size_t>(font)]->shape(run, std::string(language->code), advance);
        bake.addRun(run, font, glyphs, advance);
    }
    if (base) {
        std::vector<std::uint32_t> ascii;
        for (std::uint32_t c = 32; c < 127; ++c) ascii.push_back(c);
        bake.kernAmong(ascii);
    }

    const std::vector<std::uint8_t> glyphs = bake.build(pixels);
    const std::vector<std::uint8_t> pack =
        writeLanguagePack({{std::string(kCatalogueSection), Catalogue::write(plurals, messages)},
                           {std::string(kGlyphSection), glyphs}});
    if (!writeFile(out, std::string(pack.begin(), pack.end()))) return fail("cannot write " + out);
    if (!cpp.empty()) {
        std::string s = "// Generated by make_langpack; do not edit.\n#include \"render/Font.h\"\n\n"
                        "namespace sd::render {\nnamespace {\nconst std::uint8_t kGlyphs[] = {";
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (i % 40 == 0) s += "\n";
            s += std::to_string(glyphs[i]) + ",";
        }
        s += "\n};\n}  // namespace\n\nBytes baseGlyphs() { return {kGlyphs, sizeof kGlyphs}; }\n\n}  // namespace sd::render\n";
        if (!writeFile(cpp, s)) return fail("cannot write " + cpp);
    }
    std::printf("make_langpack: %s: %zu messages, %zu glyphs, %zu shaped runs, %zu bytes\n", language->code.data(),
                messages.size(), bake.glyphCount(), runs.size(), pack.size());
    return 0;
}
