/*
 * Finds a language's pack on disk and hands its bytes to the caller's callback before request
 * returns; besideExecutable works out a folder for such packs from the running program's own path.
 */
#include "hosts/common/FileLanguagePacks.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "engine/Services.h"

namespace sd {

std::string FileLanguagePacks::besideExecutable() {
    std::string exe(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n <= 0) return "share/slapduel/lang";
    // readlink adds no terminator and reports only a length, so the buffer is cut to it:
    // /opt/g/bin/x ends as /opt/g/bin/../share/slapduel/lang.
    exe.resize(static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/')) + "/../share/slapduel/lang";
}

void FileLanguagePacks::request(const LanguageInfo& language, std::function<void(PackBytes)> arrived) {
    const std::string path = folder_ + "/" + std::string(language.code) + ".pack";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (log_) log_->write("language: cannot read " + path);
        // The callback runs on failure too, with null in place of the bytes.
        arrived(nullptr);
        return;
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                            std::istreambuf_iterator<char>());
    arrived(std::move(bytes));
}

}  // namespace sd
