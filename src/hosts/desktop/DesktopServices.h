// The desktop's platform services: the text log in a file of the state folder (and on
// stderr when asked), analytics as NDJSON lines in the state folder, and the device (no
// vibration; links through xdg-open, never a shell; reachability on unless the game runs
// offline). The log and the analytics are bounded: each keeps its latest lines and the
// file before, a megabyte or so apiece, however long the game is played.
#pragma once

#include <chrono>
#include <cstddef>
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

// Lines appended to a file that never grows much past `limit` bytes: the line that would
// take it past is written to a new file, and the full one is kept as PATH.1 (the one kept
// before goes). The file is opened at the first line.
class BoundedFile {
public:
    static constexpr std::size_t kDefaultLimitBytes = 1024 * 1024;

    explicit BoundedFile(std::string path, std::size_t limit = kDefaultLimitBytes);
    ~BoundedFile();
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    // False, with error() saying why in one line, when the line could not be written; the
    // next line tries again.
    bool writeLine(const std::string& line);
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    bool open();
    void close();
    std::string path_;
    std::size_t limit_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
    std::string error_;
};

// The game's log: every line to a file (the game's own debug lines, its warnings), and
// to stderr too with `echo` (--verbose), so that a game started from a menu does not fill
// the session's journal. A file that cannot be written is said once on stderr, and the
// lines go there instead.
class FileLog : public Log {
public:
    FileLog(std::string path, bool echo);
    void write(const std::string& line) override;
    // What stops the game: on stderr always, and in the file.
    void error(const std::string& line);
    const std::string& path() const { return file_.path(); }

private:
    BoundedFile file_;
    bool echo_;
    bool failed_ = false;
};

// One event a line: {"time":"2025-01-01T12:00:00Z","t":1.25,"event":...,"param":...,"value":0}
// with t the seconds since the game started. A file that cannot be written is said once.
class NdjsonAnalytics : public AnalyticsClient {
public:
    NdjsonAnalytics(std::string path, Log* log, std::size_t limit = BoundedFile::kDefaultLimitBytes);
    void logEvent(const std::string& event, const std::string& param, int value) override;

private:
    BoundedFile file_;
    Log* log_;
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

// The time now as 2025-01-01T12:00:00Z.
std::string utcTimestamp();

// Is this a link the device may open: https, no spaces or control characters.
bool acceptableLink(const std::string& url);

}  // namespace sd::desktop
