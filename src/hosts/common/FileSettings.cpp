// Sections: the lock; reading; saving.
#include "hosts/common/FileSettings.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sd {

namespace {

std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

class FileMedium : public SettingsMedium {
public:
    FileMedium(const std::string& path, FileCalls& calls) : SettingsMedium(path), path_(path), calls_(calls) {}
    ~FileMedium() override {
        if (lock_ >= 0) calls_.close(lock_);
    }

    // ---- the lock

    // An advisory lock on <path>.lock for the life of the store: the system lets it go
    // when the process ends, however it ends. A folder where no lock file can be made (read
    // only, say) cannot be saved to either, so the store goes on without one.
    Claim claim(std::string& why) override {
        if (lock_ >= 0) return Claim::Held;
        const std::string name = path_ + ".lock";
        const int fd = calls_.open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return Claim::Unguarded;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock_ = fd;
            // Who holds it, for the message of a copy that finds it taken.
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
                // The lock holds without its note.
            }
            return Claim::Held;
        }
        const bool taken = errno == EWOULDBLOCK;
        char holder[32] = {};
        const ssize_t n = taken ? ::pread(fd, holder, sizeof holder - 1, 0) : 0;
        calls_.close(fd);
        if (!taken) return Claim::Unguarded;  // a file system without locks
        std::string pid(holder, n > 0 ? static_cast<std::size_t>(n) : 0);
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        why = path_ + " is in use by another copy of the game" + (pid.empty() ? "" : " (process " + pid + ")");
        return Claim::Elsewhere;
    }

    // ---- reading

    std::string unreadable(const std::string&) const override { return {}; }  // the host says it

    Read read(Copy copy) override {
        Read r;
        switch (readWholeFile(calls_, name(copy), r.text, r.error)) {
            case FileRead::Ok: r.status = Read::Status::Found; break;
            case FileRead::Missing: r.status = Read::Status::Missing; break;
            case FileRead::Failed: r.status = Read::Status::Failed; break;
        }
        return r;
    }

    // ---- saving

    bool replace(const std::string& text, const std::string* previous, bool damaged, std::string& why,
                 std::string& warning) override {
        const std::string tmp = name(Copy::Temporary);
        if (!writeSynced(tmp, text, why)) {
            calls_.unlink(tmp.c_str());
            return false;
        }
        if (previous && !keepBackup(*previous, warning)) warning = "could not keep " + name(Copy::Backup) + ": " + warning;
        // A damaged file that could not be copied aside (no room for the copy) is moved
        // aside instead, which needs none; until the rename below the complete temporary
        // file is the one a load takes.
        if (damaged && calls_.rename(path_.c_str(), name(Copy::Corrupt).c_str()) != 0) {
            why = errnoText("cannot keep the damaged file aside as", name(Copy::Corrupt));
            calls_.unlink(tmp.c_str());
            return false;
        }
        if (calls_.rename(tmp.c_str(), path_.c_str()) != 0) {
            why = errnoText("cannot replace", path_);
            calls_.unlink(tmp.c_str());
            return false;
        }
        syncFolder(warning);
        return true;
    }

    bool promoteTemporary(std::string& why) override {
        if (calls_.rename(name(Copy::Temporary).c_str(), path_.c_str()) != 0) {
            why = errnoText("cannot replace", path_);
            return false;
        }
        std::string warning;
        syncFolder(warning);
        return true;
    }

    // A hard link keeps the damaged file as it is, needing no room; where the file system
    // has none, a copy of its text.
    bool keepCorrupt(const std::string& text, std::string& why) override {
        const std::string corrupt = name(Copy::Corrupt);
        calls_.unlink(corrupt.c_str());
        if (calls_.link(path_.c_str(), corrupt.c_str()) == 0) return true;
        return writeSynced(corrupt, text, why);
    }

    // Only the corrupt copy goes: it can be any size, while the backup is as small as the
    // file and the one good copy should a save be torn.
    bool makeRoom(std::string& freed) override {
        if (lastErrno_ != ENOSPC && lastErrno_ != EDQUOT) return false;
        lastErrno_ = 0;
        const std::string corrupt = name(Copy::Corrupt);
        if (calls_.unlink(corrupt.c_str()) != 0) return false;
        freed = "removed " + corrupt;
        return true;
    }

private:
    // Makes `path` anew and writes `text` to disk; false and why otherwise. Whatever was
    // there goes first and the new file must be a new one, so a link planted in its place
    // is removed, never followed, and a FIFO never blocks the open.
    bool writeSynced(const std::string& path, const std::string& text, std::string& why) {
        calls_.unlink(path.c_str());
        const int fd = calls_.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            lastErrno_ = errno;
            why = errnoText("cannot create", path);
            return false;
        }
        bool ok = writeAll(calls_, fd, text);
        if (!ok) lastErrno_ = errno, why = errnoText("cannot write", path);
        if (ok && calls_.fsync(fd) != 0) {
            lastErrno_ = errno;
            why = errnoText("cannot sync", path);
            ok = false;
        }
        if (calls_.close(fd) != 0 && ok) {
            lastErrno_ = errno;
            why = errnoText("cannot close", path);
            ok = false;
        }
        return ok;
    }

    // The current file becomes the backup. A hard link keeps <path> in place until the
    // rename replaces it; without one, the backup is written from the text.
    bool keepBackup(const std::string& previous, std::string& why) {
        const std::string bak = name(Copy::Backup);
        calls_.unlink(bak.c_str());
        if (calls_.link(path_.c_str(), bak.c_str()) == 0) return true;
        return writeSynced(bak, previous, why);
    }

    // Makes a rename itself durable.
    void syncFolder(std::string& warning) {
        const std::string folder = folderOf(path_);
        const int dir = calls_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        const bool synced = dir >= 0 && calls_.fsync(dir) == 0;
        if (!synced) warning = errnoText("cannot sync the folder", folder) + "; a power cut may undo the last save";
        if (dir >= 0) calls_.close(dir);
    }

    std::string path_;
    FileCalls& calls_;
    int lock_ = -1;
    int lastErrno_ = 0;
};

}  // namespace

FileSettings::FileSettings(std::string path, Log* log, Clock clock, FileCalls& calls)
    : StoredSettings(std::make_unique<FileMedium>(path, calls), log, std::move(clock)), path_(std::move(path)) {}

}  // namespace sd
