#include "hosts/web/ConsoleLog.h"

#include <cstdio>

namespace sd::web {

// Emscripten sends each stdout line to console.log.
void ConsoleLog::write(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace sd::web
