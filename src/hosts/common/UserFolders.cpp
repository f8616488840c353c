/*
 * Works out where one kind of the user's files lives and, when asked, creates that folder.
 * userFolder takes its base from the matching XDG variable or else from HOME, and notes which
 * folder has to exist already; makeBelow then creates what lies between that and the result. A
 * failure comes back as an empty path, with the reason in the caller's string if one was given.
 */
#include "hosts/common/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace sd {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes every folder of `path` below `from` (which must exist).
bool makeBelow(const std::string& from, const std::string& path, std::string* error) {
    // With `from` as "/home/u" the search starts past its end, so the first folder made is
    // "/home/u/.local"; an empty `from` starts at the path's first component. When no slash is
    // left, pos is npos and substr yields the whole path, which is made last.
    std::size_t pos = from.size();
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        const std::string partial = path.substr(0, pos);
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = "cannot create " + partial + ": " + std::strerror(errno);
            return false;
        }
    }
    // mkdir reports EEXIST for a plain file too, so the end result is checked.
    if (!isFolder(path)) {
        if (error) *error = path + " is not a folder";
        return false;
    }
    return true;
}

const char* absolute(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string userFolder(UserFolder which, bool create, std::string* error) {
    const char* const variable = which == UserFolder::Data    ? "XDG_DATA_HOME"
                                 : which == UserFolder::State ? "XDG_STATE_HOME"
                                                              : "XDG_CACHE_HOME";
    const char* const underHome = which == UserFolder::Data    ? "/.local/share"
                                  : which == UserFolder::State ? "/.local/state"
                                                               : "/.cache";
    std::string from;  // the folder that must already be there
    std::string base;
    if (const char* xdg = absolute(variable)) {
        base = xdg;
        from = "";  // an XDG folder may be made with its parents
    } else if (const char* home = absolute("HOME")) {
        from = home;
        while (from.size() > 1 && from.back() == '/') from.pop_back();
        if (!isFolder(from)) {
            if (error) *error = "the home folder " + from + " (HOME) does not exist; set HOME or " + variable;
            return {};
        }
        // A HOME of "/" adds nothing, which gives "/.cache" and not "//.cache".
        base = (from == "/" ? "" : from) + underHome;
    } else {
        if (error) *error = std::string("neither ") + variable + " nor HOME names a folder; set HOME";
        return {};
    }
    const std::string dir = base + "/slapduel";
    if (create && !makeBelow(from, dir, error)) return {};
    return dir;
}

}  // namespace sd
