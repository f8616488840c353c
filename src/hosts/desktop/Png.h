// PNG files in and out: the screenshots the window saves, and the icons it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sd::desktop {

// Writes RGBA pixels (rows from the top) as a PNG file.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

// Decodes a PNG held in memory into RGBA pixels (rows from the top); false when it is none.
bool readPng(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& rgba, int& width, int& height);

}  // namespace sd::desktop
