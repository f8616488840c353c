// Writes RGBA pixels (rows from the top) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sd::desktop {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace sd::desktop
