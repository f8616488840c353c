/*
 * Checks that the buffer holds width * height * 4 bytes, then passes the rows to stb's PNG writer,
 * width * 4 bytes apart.
 */
#include "hosts/desktop/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace sd::desktop {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace sd::desktop
