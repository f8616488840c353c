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

NdjsonAnalytics::NdjsonAnalytics(std::string path, Log* log) : path_(std::move(path)), log_(log) {
    // Created at once, so a first run leaves its file beside the settings.
    open();
}

void NdjsonAnalytics::open() {
    if (file_ || failed_) return;
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        failed_ = true;
        if (log_) log_->write("analytics: cannot open " + path_ + ": " + std::strerror(errno) + "; events are not kept");
    }
}

NdjsonAnalytics::~NdjsonAnalytics() {
    if (file_) std::fclose(file_);
}

void NdjsonAnalytics::logEvent(const std::string& event, const std::string& param, int value) {
    open();
    if (!file_) return;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string eventText = jsonText(Json(event)), paramText = jsonText(Json(param));
    std::fprintf(file_, "{\"time\":\"%s\",\"t\":%.3f,\"event\":%s,\"param\":%s,\"value\":%d}\n", stamp, t,
                 eventText.c_str(), paramText.c_str(), value);
    std::fflush(file_);
}

bool acceptableLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

DesktopDevice::~DesktopDevice() { reap(); }

void DesktopDevice::reap() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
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
    if (rc != 0) {
        if (log_) log_->write(std::string("device: cannot run xdg-open: ") + std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

bool makeDirectories(const std::string& path, std::string* error) {
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = "cannot create " + partial + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

namespace {
// The game's folder under an XDG base folder, or under HOME where that is not set.
std::string userFolder(const char* xdgVariable, const char* underHome) {
    const char* xdg = std::getenv(xdgVariable);
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/slapduel";
    if (home && home[0] == '/') return std::string(home) + underHome + "/slapduel";
    return {};
}
}  // namespace

std::string cacheDirectory() { return userFolder("XDG_CACHE_HOME", "/.cache"); }

std::string dataDirectory(bool create, std::string* error) {
    const std::string dir = userFolder("XDG_DATA_HOME", "/.local/share");
    if (dir.empty()) {
        if (error) *error = "neither XDG_DATA_HOME nor HOME names a folder";
        return {};
    }
    if (create && !makeDirectories(dir, error)) return {};
    return dir;
}

}  // namespace sd::desktop
