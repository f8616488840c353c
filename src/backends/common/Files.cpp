/*
 * Reads whole files through the POSIX calls, telling an absent file from one that will not read,
 * and finds the folder part of a path.
 */
#include "backends/common/Files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace sd {

// text is cleared only once the file is open: a failed open leaves it as it was, while a read that
// fails midway leaves the part already read.
FileRead readWholeFile(const std::string& path, std::string& text, std::string& reason) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    }
    text.clear();
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // A folder opens but does not read (EISDIR).
            reason = std::strerror(errno);
            ::close(fd);
            return FileRead::Failed;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return FileRead::Ok;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace sd
