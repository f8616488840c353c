// Sections: reading and checking the file text; load(); writing the file; flush().
#include "platform/FileSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>     // open
#include <sys/stat.h>  // stat
#include <unistd.h>    // write, fsync, link, unlink

#include "platform/SettingsText.h"

namespace sd {

namespace {

// Reads errno, so it has to run before close() or unlink() can change it.
std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

enum class ReadResult { Ok, Missing, Failed };

// Sets why only on Failed. The text may then hold part of the file, so callers use it only on Ok.
ReadResult readWhole(const std::string& path, std::string& text, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No such file, or a parent that is not a folder: either way, nothing stored yet.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        why = errnoText("cannot open", path);
        return ReadResult::Failed;
    }
    text.clear();
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal came before any data was read; the same read is tried again.
            if (errno == EINTR) continue;
            why = errnoText("cannot read", path);
            ::close(fd);
            return ReadResult::Failed;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// "settings" gives ".", "/settings" gives "/", and "/home/a/settings" gives "/home/a".
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write() may take fewer bytes than asked: if it takes 4096 of 10000, the next round
        // starts 4096 further on with 5904 left.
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

// Goes through the float's text instead of widening it: where the text is "0.1", the result is the
// double 0.1, while a cast of 0.1f gives 0.10000000149. Infinities and NaN skip the text and are
// only cast.
double shortestRealForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    return std::strtod(shortestFloatText(value).c_str(), nullptr);
}

// ---- reading and checking the file text

bool FileSettings::parse(const std::string& text, std::map<std::string, SettingValue>& values,
                         std::string& why) {
    return parseSettingsText(text, values, why);
}

std::string FileSettings::serialize(const std::map<std::string, SettingValue>& values) {
    return settingsText(values);
}

// ---- load()

FileSettings::FileSettings(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

void FileSettings::say(const std::string& line) const {
    if (log_) log_->write(line);
}

// Each outcome replaces all values and then marks them clean, in that order, so that flush() does
// not take freshly loaded values for changes to be saved.
FileSettings::LoadOutcome FileSettings::load() {
    std::string text;
    std::string why;
    switch (readWhole(path_, text, why)) {
        case ReadResult::Missing:
            replaceAll({});
            markClean();
            return LoadOutcome::FirstRun;
        case ReadResult::Failed:
            say("settings: " + why + "; using defaults and leaving the file alone");
            // The file may still be good although it could not be read. With this set, flush()
            // returns at once, so the defaults never replace it.
            writesDisabled_ = true;
            replaceAll({});
            markClean();
            return LoadOutcome::Unreadable;
        case ReadResult::Ok:
            break;
    }
    std::map<std::string, SettingValue> values;
    if (parse(text, values, why)) {
        replaceAll(std::move(values));
        markClean();
        return LoadOutcome::Loaded;
    }

    // The rename replaces a .corrupt file left by an earlier load, so only the latest damaged file
    // is kept.
    const std::string corrupt = path_ + ".corrupt";
    std::string kept = ::rename(path_.c_str(), corrupt.c_str()) == 0
                           ? "kept as " + corrupt
                           : "could not be kept aside (" + std::string(std::strerror(errno)) + ")";
    // Looks at the path itself, not at the rename's result. A damaged file still in place would be
    // taken by write() for a good one and become the backup.
    if (exists(path_)) {
        writesDisabled_ = true;
        kept += ", not writing over it";
    }

    // The backup has its own reason string, so that why still tells what was wrong with the main
    // file when the messages below are put together.
    std::string backupText;
    std::string backupWhy;
    std::map<std::string, SettingValue> backup;
    if (readWhole(path_ + ".bak", backupText, backupWhy) == ReadResult::Ok &&
        parse(backupText, backup, backupWhy)) {
        say("settings: " + path_ + " is damaged (" + why + "), " + kept + "; restored from " +
            path_ + ".bak");
        // The restored values count as clean, so dirty() alone would not bring the main file back;
        // rewrite_ does that.
        replaceAll(std::move(backup));
        markClean();
        rewrite_ = true;  // put a good main file back at the next flush
        return LoadOutcome::FromBackup;
    }
    say("settings: " + path_ + " is damaged (" + why + "), " + kept + "; no good backup, using defaults");
    // Does not ask for a rewrite: the defaults reach the disk only once a value changes.
    replaceAll({});
    markClean();
    return LoadOutcome::Defaults;
}

// ---- writing the file

bool FileSettings::write(const std::string& text, std::string& why) {
    // The new text goes to a second file in the same folder, so the final rename stays within one
    // file system and swaps the files in one step.
    const std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errnoText("cannot create", tmp);
        return false;
    }
    bool ok = writeAll(fd, text);
    if (!ok) why = errnoText("cannot write", tmp);
    // The data must be on disk before the rename. Otherwise a power cut could leave the new name
    // on an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        why = errnoText("cannot sync", tmp);
        ok = false;
    }
    // Closes the file even after a failure, but keeps the first error as the reason.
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
        // link() does not replace an existing name, so the old backup is removed first. By now the
        // new text is complete and synced in the .tmp file.
        const std::string bak = path_ + ".bak";
        ::unlink(bak.c_str());
        // Where hard links are not supported, the current file is renamed instead, and the path
        // stays empty until the rename below.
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
    if (write(serialize(all()), why)) {
        markClean();
        rewrite_ = false;
        // Only a save that ends a streak of failures is logged; ordinary saves are silent.
        if (failing_) say("settings: saved " + path_ + " again");
        failing_ = false;
        return;
    }
    // Once per streak of failures, not once a frame.
    if (!failing_) say("settings: " + why + "; keeping the values in memory and retrying");
    // The dirty state and rewrite_ are left as they were, so the next flush() tries again.
    failing_ = true;
}

}  // namespace sd
