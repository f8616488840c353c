// Stored settings kept in a file, in the text of SettingsText.h, on a POSIX file system,
// by the rules of StoredSettings.h: <path> the main copy, <path>.bak the backup,
// <path>.corrupt a text that did not read, <path>.tmp a save on its way.
//
// A save writes <path>.tmp and syncs it, makes the current file the backup (a hard link,
// so that <path> never goes missing; where the file system has none, a copy of the text),
// renames the new file over <path> and syncs the folder. A stop at any point leaves the
// old file or the new one in place, or the new one complete in <path>.tmp, which the next
// load takes. A folder that cannot be synced leaves the save in place, and says so once.
#pragma once

#include <string>

#include "hosts/common/Files.h"
#include "hosts/common/StoredSettings.h"

namespace sd {

class FileSettings : public StoredSettings {
public:
    // `calls` are the system's unless a test stands in for them.
    FileSettings(std::string path, Log* log, Clock clock = {}, FileCalls& calls = FileCalls::system());

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace sd
