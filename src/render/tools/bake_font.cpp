// The build's font step: bakes the signed-distance atlas from a TrueType file into a C++
// source that defines render::bakedFont(). Runs natively, or under node in the browser
// build (where files are reached through NODERAWFS).
//
//   bake_font FONT.ttf OUTPUT.cpp [BAKE_PIXELS]
//
// The output is written beside and renamed into place, so a failed bake leaves no half file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/FontBake.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: bake_font FONT.ttf OUTPUT.cpp [BAKE_PIXELS]\n");
        return 2;
    }
    const std::string fontPath = argv[1];
    const std::string outPath = argv[2];
    const float pixels = argc == 4 ? std::strtof(argv[3], nullptr) : 48.0f;
    if (!(pixels >= 8.0f && pixels <= 256.0f)) {
        std::fprintf(stderr, "bake_font: a bake size of %s pixels is outside 8 to 256\n", argv[3]);
        return 2;
    }
    std::ifstream in(fontPath, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "bake_font: cannot read %s\n", fontPath.c_str());
        return 1;
    }
    sd::render::FontBake bake;
    std::string why;
    if (!sd::render::bakeFont(ttf.data(), ttf.size(), pixels, sd::render::latin1Codepoints(), bake, why)) {
        std::fprintf(stderr, "bake_font: %s: %s\n", fontPath.c_str(), why.c_str());
        return 1;
    }
    const std::string text = sd::render::bakedFontSource(bake, fontPath);
    const std::string tmp = outPath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "bake_font: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "bake_font: cannot rename %s to %s\n", tmp.c_str(), outPath.c_str());
        return 1;
    }
    return 0;
}
