// Stored settings kept in a file, in the text of SettingsText.h, on a POSIX file system.
//
// The file is only ever replaced whole: flush() writes <path>.tmp, syncs it, renames it
// over <path> and syncs the folder, after keeping the previous good file as <path>.bak.
// A crash at any point leaves either the old or the new file, never half of one.
//
// load() never overwrites what it cannot read: a file that does not parse, or has the
// wrong shape, is kept aside as <path>.corrupt and the values come from <path>.bak when
// that one is good, else from the defaults. A failed write keeps the game running on
// the values in memory and retries at the next flush.
#pragma once

#include <string>

#include "platform/Services.h"
#include "platform/Settings.h"

namespace sd {

class FileSettings : public MemorySettings {
public:
    enum class LoadOutcome {
        FirstRun,     // no file yet
        Loaded,       // the file was good
        FromBackup,   // the file was bad and is kept as .corrupt; the values are the backup's
        Defaults,     // the file was bad and no good backup exists
        Unreadable,   // the file exists but cannot be read (permissions, a folder...);
                      // it is left alone and this store never writes over it
    };

    // `log` takes the one-line diagnostics; it may be null.
    FileSettings(std::string path, Log* log);

    LoadOutcome load();
    // Writes only when something changed since the last good write.
    void flush() override;

    const std::string& path() const { return path_; }
    // The last flush could not write the file (the values live on in memory).
    bool writeFailing() const { return failing_; }

private:
    void say(const std::string& line) const;
    bool write(const std::string& text, std::string& why);

    std::string path_;
    Log* log_;
    bool failing_ = false;
    bool rewrite_ = false;
    bool writesDisabled_ = false;
};

}  // namespace sd
