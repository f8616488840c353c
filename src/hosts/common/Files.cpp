/*
 * Reads and writes whole files through a FileCalls, whose own methods pass straight to the system
 * and leave errno for the caller to read. readWholeFile opens the file, turns away special files,
 * then gathers blocks until a read returns 0, and it closes what it opened. writeAll works on a
 * descriptor its caller opened and leaves it open.
 */
#include "hosts/common/Files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sd {

int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::read(int fd, void* buffer, size_t bytes) { return ::read(fd, buffer, bytes); }
ssize_t FileCalls::write(int fd, const void* buffer, size_t bytes) { return ::write(fd, buffer, bytes); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::link(const char* from, const char* to) { return ::link(from, to); }
int FileCalls::unlink(const char* path) { return ::unlink(path); }

FileCalls& FileCalls::system() {
    // Built on the first call, so it is ready even if another static's constructor asks for it.
    static FileCalls calls;
    return calls;
}

FileRead readWholeFile(const std::string& path, std::string& text, std::string& reason) {
    return readWholeFile(FileCalls::system(), path, text, reason);
}

FileRead readWholeFile(FileCalls& calls, const std::string& path, std::string& text, std::string& reason) {
    // Not blocking: a FIFO's open would otherwise wait for a writer that never comes.
    int fd = calls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        reason = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    }
    // Cleared only once the open has worked: a missing file leaves the caller's text as it was,
    // while a later failure can leave part of the file in it.
    text.clear();
    struct stat st {};
    // A folder is let through here so that the read below fails and gives the system's own reason.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        reason = "not a regular file";
        calls.close(fd);
        return FileRead::Failed;
    }
    char buf[8192];
    for (;;) {
        ssize_t n = calls.read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // A folder opens but does not read (EISDIR).
            reason = std::strerror(errno);
            calls.close(fd);
            return FileRead::Failed;
        }
        // Checked before appending, so text never outgrows the limit: exactly 67108864 bytes pass,
        // one more fails as "larger than 64 MiB".
        if (text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            reason = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
            calls.close(fd);
            return FileRead::Failed;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    calls.close(fd);
    return FileRead::Ok;
}

bool writeAll(FileCalls& calls, int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = calls.write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // nothing written and no reason given: never spin on it
            return false;
        }
        // After a short write, say 4 of 10 bytes, the next call starts at the fifth byte with 6
        // left.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a.txt" the cut below would give an empty string; "saves/a.txt" gives "saves".
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace sd
