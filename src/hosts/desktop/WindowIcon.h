// The window's icon: the menu entry's own PNGs (packaging/icons/hicolor), held in the
// executable by the build (cmake/EmbedIcons.cmake), so that a window started from a build
// tree or a package shows the same icon as its menu entry.
#pragma once

#include <cstddef>
#include <span>

namespace sd::desktop {

struct EmbeddedPng {
    int size;  // pixels a side
    const unsigned char* bytes;
    std::size_t length;
};

// Smallest first.
std::span<const EmbeddedPng> windowIconPngs();

}  // namespace sd::desktop
