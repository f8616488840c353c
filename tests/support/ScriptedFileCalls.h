// File system calls that fail on cue: the Nth call fails with a chosen errno, or from the
// Nth call on nothing happens any more (as if the program had been killed just before it).
// Every call is counted and named, so a test can walk every point of a save.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include <unistd.h>

#include "hosts/common/Files.h"

namespace sd::test {

class ScriptedFileCalls : public FileCalls {
public:
    int failAt = 0;       // this call (1 = the first counted) fails with failErrno...
    int failErrno = EIO;
    bool failFromThenOn = false;  // ...and so does every later one
    int stopAt = 0;       // from this call on nothing happens: every call fails with EIO
    bool noHardLinks = false;     // link() fails with EPERM, as on a file system without them
    int calls = 0;
    int fsyncs = 0;
    std::vector<std::string> names;  // "open settings.json.tmp", "fsync", ...

    void restart() {
        failAt = stopAt = calls = fsyncs = 0;
        failFromThenOn = false;
        names.clear();
    }

    int open(const char* path, int flags, mode_t mode) override {
        if (refused("open " + base(path))) return -1;
        return FileCalls::open(path, flags, mode);
    }
    ssize_t read(int fd, void* buffer, size_t bytes) override {
        if (refused("read")) return -1;
        return FileCalls::read(fd, buffer, bytes);
    }
    ssize_t write(int fd, const void* buffer, size_t bytes) override {
        if (refused("write")) return -1;
        return FileCalls::write(fd, buffer, bytes);
    }
    int fsync(int fd) override {
        if (refused("fsync")) return -1;
        ++fsyncs;
        return FileCalls::fsync(fd);
    }
    int close(int fd) override {
        // The descriptor goes whatever close() reports, on Linux as after a kill.
        const bool fail = refused("close");
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail ? -1 : 0;
    }
    int rename(const char* from, const char* to) override {
        if (refused("rename " + base(from) + " " + base(to))) return -1;
        return FileCalls::rename(from, to);
    }
    int link(const char* from, const char* to) override {
        if (refused("link " + base(from) + " " + base(to))) return -1;
        if (noHardLinks) {
            errno = EPERM;
            return -1;
        }
        return FileCalls::link(from, to);
    }
    int unlink(const char* path) override {
        if (refused("unlink " + base(path))) return -1;
        return FileCalls::unlink(path);
    }

private:
    static std::string base(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
    bool refused(const std::string& name) {
        ++calls;
        names.push_back(name);
        if (stopAt && calls >= stopAt) {
            errno = EIO;
            return true;
        }
        if (failAt && (calls == failAt || (failFromThenOn && calls > failAt))) {
            errno = failErrno;
            return true;
        }
        return false;
    }
};

}  // namespace sd::test
