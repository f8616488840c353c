/*
 * Formats a window's start-up figures as one line of JSON, with memory use read from
 * /proc/self/status and the first frame's time passed in by the caller.
 */
#include "hosts/desktop/StartupReport.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace sd::desktop {

namespace {

// The colon must follow the name at once, so a field that merely starts alike does not match. A
// line "VmRSS:   1234 kB" gives 1234; a missing file or field gives 0.
long statusKilobytes(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            std::sscanf(line + n + 1, "%ld", &kb);
            break;
        }
    std::fclose(f);
    return kb;
}

}  // namespace

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string startupReport(double firstFrameAt) {
    char out[160];
    std::snprintf(out, sizeof out, "{\"firstFrameAt\": %.6f, \"rssKb\": %ld, \"peakRssKb\": %ld}", firstFrameAt,
                  statusKilobytes("VmRSS"), statusKilobytes("VmHWM"));
    return out;
}

}  // namespace sd::desktop
