#include "hosts/common/FileSettings.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>

namespace sd {

namespace {

std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

class FileMedium : public SettingsMedium {
public:
    FileMedium(const std::string& path, FileCalls& calls) : SettingsMedium(path), path_(path), calls_(calls) {}

    std::string unreadable(const std::string& error) const override {
        return "settings: cannot read " + path_ + ": " + error + "; using defaults and leaving the file alone";
    }

    Read read(Copy copy) override {
        Read r;
        switch (readWholeFile(calls_, name(copy), r.text, r.error)) {
            case FileRead::Ok: r.status = Read::Status::Found; break;
            case FileRead::Missing: r.status = Read::Status::Missing; break;
            case FileRead::Failed: r.status = Read::Status::Failed; break;
        }
        return r;
    }

    bool replace(const std::string& text, const std::string* previous, std::string& why,
                 std::string& warning) override {
        const std::string tmp = name(Copy::Temporary);
        if (!writeSynced(tmp, text, why)) {
            calls_.unlink(tmp.c_str());
            return false;
        }
        if (previous && !keepBackup(*previous, warning)) warning = "could not keep " + name(Copy::Backup) + ": " + warning;
        if (calls_.rename(tmp.c_str(), path_.c_str()) != 0) {
            why = errnoText("cannot replace", path_);
            calls_.unlink(tmp.c_str());
            return false;
        }
        // Makes the rename itself durable.
        const std::string folder = folderOf(path_);
        const int dir = calls_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        bool synced = dir >= 0 && calls_.fsync(dir) == 0;
        if (!synced) warning = errnoText("cannot sync the folder", folder) + "; a power cut may undo the last save";
        if (dir >= 0) calls_.close(dir);
        return true;
    }

    bool keepCorrupt(const std::string& text, std::string& why) override {
        return writeSynced(name(Copy::Corrupt), text, why);
    }

private:
    // Creates or truncates `path` and writes `text` to disk; false and why otherwise.
    bool writeSynced(const std::string& path, const std::string& text, std::string& why) {
        const int fd = calls_.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            why = errnoText("cannot create", path);
            return false;
        }
        bool ok = writeAll(calls_, fd, text);
        if (!ok) why = errnoText("cannot write", path);
        if (ok && calls_.fsync(fd) != 0) {
            why = errnoText("cannot sync", path);
            ok = false;
        }
        if (calls_.close(fd) != 0 && ok) {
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

    std::string path_;
    FileCalls& calls_;
};

}  // namespace

FileSettings::FileSettings(std::string path, Log* log, Clock clock, FileCalls& calls)
    : StoredSettings(std::make_unique<FileMedium>(path, calls), log, std::move(clock)), path_(std::move(path)) {}

}  // namespace sd
