// Linked programs kept between runs, where the driver hands them out as binaries (GLES
// 3.0's glGetProgramBinary, with at least one format): a later start links none of them
// from source. A program is asked for by a key made of the GL's name and version and its
// two sources, so a new driver or a changed shader misses and links anew; a stored program
// the driver refuses is linked from source and stored again. Where they are kept is the
// host's (files in the user's cache folder on the desktop; a browser has no binaries).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sd::render {

class ProgramStore {
public:
    virtual ~ProgramStore() = default;
    // False when there is none (or it cannot be read whole).
    virtual bool load(const std::string& key, std::vector<std::uint8_t>& bytes) = 0;
    virtual void save(const std::string& key, const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace sd::render
