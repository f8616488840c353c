// Sections: load(); writing the file; flush().
#include "backends/common/FileSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include <fcntl.h>     // open
#include <sys/stat.h>  // stat
#include <unistd.h>    // write, fsync, link, unlink

#include "backends/common/Files.h"
#include "backends/common/SettingsText.h"

namespace sd {

namespace {

// Reads errno, so it has to run before any other call that can change it; write() fills why ahead
// of its close() and unlink().
std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// write() may take fewer bytes than it is given, so the loop goes on from where it stopped. A
// signal (EINTR) is no failure; on a real one errno is left for errnoText().
bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// ---- load()

FileSettings::FileSettings(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

void FileSettings::say(const std::string& line) const {
    if (log_) log_->write(line);
}

FileSettings::LoadOutcome FileSettings::load() {
    std::string text;
    std::string why;
    switch (readWholeFile(path_, text, why)) {
        case FileRead::Missing:
            replaceAll({});
            // Without this the empty map could count as a change, and the next flush() would write
            // it.
            markClean();
            return LoadOutcome::FirstRun;
        case FileRead::Failed:
            say("settings: cannot read " + path_ + ": " + why + "; using defaults and leaving the file alone");
            writesDisabled_ = true;
            replaceAll({});
            markClean();
            return LoadOutcome::Unreadable;
        case FileRead::Ok:
            break;
    }
    std::map<std::string, SettingValue> values;
    if (parseSettingsText(text, values, why)) {
        replaceAll(std::move(values));
        markClean();
        return LoadOutcome::Loaded;
    }

    const std::string corrupt = path_ + ".corrupt";
    std::string kept = ::rename(path_.c_str(), corrupt.c_str()) == 0
                           ? "kept as " + corrupt
                           : "could not be kept aside (" + std::string(std::strerror(errno)) + ")";
    // Still there means the rename failed. A later flush() would take the damaged file for a good
    // one and put it in place of the backup.
    if (exists(path_)) {
        writesDisabled_ = true;
        kept += ", not writing over it";
    }

    std::string backupText;
    std::string backupWhy;
    std::map<std::string, SettingValue> backup;
    if (readWholeFile(path_ + ".bak", backupText, backupWhy) == FileRead::Ok &&
        parseSettingsText(backupText, backup, backupWhy)) {
        say("settings: " + path_ + " is damaged (" + why + "), " + kept + "; restored from " +
            path_ + ".bak");
        replaceAll(std::move(backup));
        markClean();
        rewrite_ = true;  // put a good main file back at the next flush
        return LoadOutcome::FromBackup;
    }
    say("settings: " + path_ + " is damaged (" + why + "), " + kept + "; no good backup, using defaults");
    // rewrite_ stays off here: no file is written until a value changes, and a restart before that
    // finds none and reports FirstRun.
    replaceAll({});
    markClean();
    return LoadOutcome::Defaults;
}

// ---- writing the file

bool FileSettings::write(const std::string& text, std::string& why) {
    const std::string tmp = path_ + ".tmp";
    // Beside path_, so the later rename() stays within one file system; O_TRUNC clears what a
    // broken-off write left.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errnoText("cannot create", tmp);
        return false;
    }
    bool ok = writeAll(fd, text);
    if (!ok) why = errnoText("cannot write", tmp);
    // The data must reach the disk before the rename, or a crash could leave path_ naming an empty
    // or partial file.
    if (ok && ::fsync(fd) != 0) {
        why = errnoText("cannot sync", tmp);
        ok = false;
    }
    // Closed on failure too, so no descriptor leaks. close() can itself report a late write error,
    // but an earlier reason in why is kept.
    if (::close(fd) != 0 && ok) {
        why = errnoText("cannot close", tmp);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }

    // The current file is good (a bad one was moved aside at load): it becomes the backup.
    // A hard link keeps <path> in place until the rename replaces it.
    if (exists(path_)) {
        // After a restore from .bak there is no path_ yet, so this block is skipped and the good
        // backup survives the first rewrite.
        const std::string bak = path_ + ".bak";
        ::unlink(bak.c_str());
        // link() does not replace an existing name, hence the unlink() first; where hard links are
        // refused the file is moved instead.
        if (::link(path_.c_str(), bak.c_str()) != 0) ::rename(path_.c_str(), bak.c_str());
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        why = errnoText("cannot replace", path_);
        ::unlink(tmp.c_str());
        return false;
    }
    // Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
    int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// ---- flush()

void FileSettings::flush() {
    if (writesDisabled_ || !(dirty() || rewrite_)) return;
    std::string why;
    if (write(settingsText(all()), why)) {
        // Only after a good write: a failure leaves the changes marked for the next flush().
        markClean();
        rewrite_ = false;
        if (failing_) say("settings: saved " + path_ + " again");
        failing_ = false;
        return;
    }
    // Once per streak of failures, not once a frame.
    if (!failing_) say("settings: " + why + "; keeping the values in memory and retrying");
    failing_ = true;
}

}  // namespace sd

