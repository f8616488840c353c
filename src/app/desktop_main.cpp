// slapduel: the game in a window.
#include <cstdio>
#include <string>
#include <vector>

#include "backends/desktop/DesktopHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool help = false;
    auto options = sd::desktop::parseDesktopArgs(args, error, help);
    if (help) {
        std::fputs(sd::desktop::kDesktopUsage, stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "slapduel: %s\n%s", error.c_str(), sd::desktop::kDesktopUsage);
        return 2;
    }
    return sd::desktop::runDesktop(*options);
}
