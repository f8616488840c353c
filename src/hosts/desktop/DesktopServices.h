// The desktop's platform services: the text log on stderr, analytics as NDJSON lines in a
// file beside the settings, and the device (no vibration; links through xdg-open, never a
// shell; reachability on unless the game runs offline). Also where the files live.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/Services.h"

namespace sd::desktop {

// One line a message, whatever the message holds (see Printable.h).
class StderrLog : public Log {
public:
    void write(const std::string& line) override;
};

// One event a line: {"time":"2025-01-01T12:00:00Z","t":1.25,"event":...,"param":...,"value":0}
// with t the seconds since the game started. A file that cannot be opened is said once.
class NdjsonAnalytics : public AnalyticsClient {
public:
    NdjsonAnalytics(std::string path, Log* log);
    ~NdjsonAnalytics() override;
    NdjsonAnalytics(const NdjsonAnalytics&) = delete;
    NdjsonAnalytics& operator=(const NdjsonAnalytics&) = delete;
    void logEvent(const std::string& event, const std::string& param, int value) override;

private:
    void open();
    std::string path_;
    Log* log_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class DesktopDevice : public Device {
public:
    DesktopDevice(Log* log, bool online) : log_(log), online_(online) {}
    ~DesktopDevice() override;
    void vibrate() override {}
    void openUrl(const std::string& url) override;
    bool internetReachable() const override { return online_; }

private:
    void reap();
    Log* log_;
    bool online_;
    std::vector<pid_t> children_;
};

// Is this a link the device may open: https, no spaces or control characters.
bool acceptableLink(const std::string& url);

// $XDG_DATA_HOME/slapduel, else ~/.local/share/slapduel; created (with its parents) when
// missing. Empty when neither variable gives an absolute path.
std::string dataDirectory(bool create, std::string* error = nullptr);
// $XDG_CACHE_HOME/slapduel, else ~/.cache/slapduel; empty as above. Not created.
std::string cacheDirectory();
// Makes a folder and its missing parents, each readable by the owner alone.
bool makeDirectories(const std::string& path, std::string* error = nullptr);

}  // namespace sd::desktop
