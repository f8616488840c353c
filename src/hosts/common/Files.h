// Small POSIX file helpers shared by the hosts that keep files: the settings store, the
// driver's script, the desktop's data folder.
#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace sd {

// The file system calls the settings store makes, in one place, so that a test can make
// any of them fail (or stop the program) at any point of a save. The plain object calls
// the system.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, size_t bytes);
    virtual ssize_t write(int fd, const void* buffer, size_t bytes);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int link(const char* from, const char* to);
    virtual int unlink(const char* path);

    // The system's calls, shared.
    static FileCalls& system();
};

enum class FileRead { Ok, Missing, Failed };

// The most a file read whole may hold: far more than any settings file or script, and far
// less than what a device like /dev/zero would give until memory ran out.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Reads a whole regular file. Missing: no such file (or a parent that is not a folder).
// Failed: it exists but cannot be read (permissions, a folder, a device or a FIFO, which
// is never waited on, or more than kMaxFileBytes). `reason` says why in the system's words
// ("Is a directory") or ours ("not a regular file").
FileRead readWholeFile(const std::string& path, std::string& text, std::string& reason);
FileRead readWholeFile(FileCalls& calls, const std::string& path, std::string& text, std::string& reason);

// Writes all of `text`, going on after a short write or an interrupted call.
bool writeAll(FileCalls& calls, int fd, const std::string& text);

// The folder a path names a file in: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);

}  // namespace sd
