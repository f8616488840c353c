/*
 * Writes log lines and events to size-limited files and hands links to the system's opener.
 * FileLog and NdjsonAnalytics each own a BoundedFile, which opens at the first line, tracks its
 * size and moves a full file aside; when a write fails, FileLog turns to stderr, while the
 * analytics drop the event and tell the log once. DesktopDevice checks a link, starts xdg-open
 * without waiting for it, and collects finished children at later links and on destruction.
 */
#include "hosts/desktop/DesktopServices.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "hosts/common/Json.h"
#include "hosts/common/Printable.h"

extern char** environ;

namespace sd::desktop {

void StderrLog::write(const std::string& line) {
    std::fprintf(stderr, "%s\n", printable(line).c_str());
    std::fflush(stderr);
}

// ---- bounded files

BoundedFile::BoundedFile(std::string path, std::size_t limit) : path_(std::move(path)), limit_(limit) {}

BoundedFile::~BoundedFile() { close(); }

bool BoundedFile::open() {
    if (file_) return true;
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        error_ = "cannot open " + path_ + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // The file is appended to, so what earlier runs left in it counts towards the limit.
    size_ = fstat(fileno(file_), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return true;
}

void BoundedFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool BoundedFile::writeLine(const std::string& line) {
    if (!open()) return false;
    const std::size_t bytes = line.size() + 1;
    // With a limit of 100 and 90 bytes in the file, a line of 9 characters plus its newline still
    // fits; one of 10 moves the file aside. An empty file takes a line of whatever length, since a
    // new file would offer it no more room.
    if (size_ > 0 && size_ + bytes > limit_) {
        // open() returns at once while file_ is set, so without this close the lines would go on
        // into the renamed file.
        close();
        const std::string kept = path_ + ".1";
        if (std::rename(path_.c_str(), kept.c_str()) != 0) {
            error_ = "cannot move " + path_ + " to " + kept + ": " + std::strerror(errno);
            return false;
        }
        if (!open()) return false;
    }
    if (std::fprintf(file_, "%s\n", line.c_str()) < 0 || std::fflush(file_) != 0) {
        error_ = "cannot write " + path_ + ": " + std::strerror(errno);
        close();  // reopened, and measured again, at the next line
        return false;
    }
    size_ += bytes;
    return true;
}

// ---- the log

FileLog::FileLog(std::string path, bool echo) : file_(std::move(path)), echo_(echo) {}

void FileLog::write(const std::string& line) {
    const std::string text = printable(line);
    const bool written = file_.writeLine(text);
    if (!written && !failed_) {
        failed_ = true;
        std::fprintf(stderr, "slapduel: %s; the log goes to standard error\n", printable(file_.error()).c_str());
    }
    if (echo_ || !written) std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void FileLog::error(const std::string& line) {
    const bool echo = echo_;
    echo_ = true;
    // write() prints when echo is on or the file failed, in a single test, so the line reaches
    // stderr once either way.
    write(line);
    echo_ = echo;
}

// ---- analytics

NdjsonAnalytics::NdjsonAnalytics(std::string path, Log* log, std::size_t limit)
    : file_(std::move(path), limit), log_(log) {}

std::string utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

void NdjsonAnalytics::logEvent(const std::string& event, const std::string& param, int value) {
    const std::string stamp = utcTimestamp();
    // Steady time, so a change of the system clock does not make t jump.
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", t);
    std::string line = std::string("{\"time\":\"") + stamp + "\",\"t\":" + seconds + ",\"event\":";
    line += jsonText(Json(event));
    line += ",\"param\":";
    line += jsonText(Json(param));
    line += ",\"value\":" + std::to_string(value) + "}";
    if (!file_.writeLine(line) && !failed_) {
        failed_ = true;
        if (log_) log_->write("analytics: " + file_.error() + "; events are not kept");
    }
}

bool acceptableLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || url.size() > 2048) return false;
    // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up would be negative and
    // refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

DesktopDevice::~DesktopDevice() { reap(); }

void DesktopDevice::reap() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        // Zero means the child still runs. Its pid once it has finished, or an error, takes it off
        // the list; WNOHANG keeps the game from waiting here.
        if (waitpid(*it, &status, WNOHANG) != 0) it = children_.erase(it);
        else ++it;
    }
}

void DesktopDevice::openUrl(const std::string& url) {
    reap();
    if (!acceptableLink(url)) {
        if (log_) log_->write("device: refused to open a link that is not https: " + url);
        return;
    }
    // The link is one argument of xdg-open itself; no shell ever sees it.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        if (log_) log_->write(std::string("device: cannot run xdg-open: ") + std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

}  // namespace sd::desktop
