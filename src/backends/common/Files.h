// Small POSIX file helpers shared by the hosts that keep files: the settings store, the
// driver's script, the desktop's data folder.
#pragma once

#include <string>

namespace sd {

enum class FileRead { Ok, Missing, Failed };

// Reads a whole file. Missing: no such file (or a parent that is not a folder). Failed: it
// exists but cannot be read (permissions, a folder). `reason` says why in the system's
// words ("Is a directory").
FileRead readWholeFile(const std::string& path, std::string& text, std::string& reason);

// The folder a path names a file in: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);

}  // namespace sd
