/*
 * Encodes RGBA pixels into a PNG file and decodes PNG bytes in memory back to RGBA through stb,
 * whose implementations are compiled here. Both functions check sizes before they call stb and
 * report failure as false.
 */
#include "hosts/desktop/Png.h"

#include <climits>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace sd::desktop {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool readPng(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!bytes || size == 0 || size > INT_MAX) return false;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) return false;
    // stb was asked for 4 channels, so its buffer holds width * height * 4 bytes whatever the PNG
    // stored. The pixels are copied because that buffer is stb's own to free.
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace sd::desktop
