// The window's program store (render/ProgramStore.h): one file a program in the user's cache
// folder, $XDG_CACHE_HOME/slapduel/programs/ (else ~/.cache/slapduel/programs/).
//
// A cache, never trusted: a file is read only if it is a regular file of at most 8 MB (no
// link is followed), and handed to the driver only if its header's length and checksum match
// what follows, so a torn or foreign file is a miss. A program is written to a temporary file
// of the process's own, made new with the owner's permissions alone, then renamed over the
// old; a folder that cannot be made or written is said once, and the game links from source.
// A folder named to the store is made if its parent is there.
#pragma once

#include <string>

#include "render/ProgramStore.h"

namespace sd {
class Log;
}

namespace sd::desktop {

class ProgramFiles : public render::ProgramStore {
public:
    // `folder` empty: the user's cache folder as above.
    explicit ProgramFiles(Log* log, std::string folder = {});
    bool load(const std::string& key, std::vector<std::uint8_t>& bytes) override;
    void save(const std::string& key, const std::vector<std::uint8_t>& bytes) override;

private:
    bool ready();
    std::string pathOf(const std::string& key) const;

    Log* log_;
    std::string folder_;
    bool ownFolder_ = false;  // the user's cache folder's, rather than one named
    bool tried_ = false;
    bool usable_ = false;
};

}  // namespace sd::desktop
