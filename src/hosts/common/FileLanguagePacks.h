// Language packs read from a folder of CODE.pack files: the window's and the driver's, at
// once when asked. The build writes them to share/slapduel/lang beside bin/, and the
// install keeps that arrangement, so the executables find them from where they are.
#pragma once

#include <string>

#include "engine/Language.h"

namespace sd {

class Log;

class FileLanguagePacks : public LanguagePacks {
public:
    explicit FileLanguagePacks(std::string folder, Log* log = nullptr) : folder_(std::move(folder)), log_(log) {}
    // ../share/slapduel/lang from the running executable's folder.
    static std::string besideExecutable();

    void request(const LanguageInfo& language, std::function<void(PackBytes)> arrived) override;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    Log* log_;
};

}  // namespace sd
