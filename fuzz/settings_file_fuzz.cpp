// The settings file loader: any main file, backup and temporary file (the input's first
// three parts), then the game's reads and a save.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "game/StoredKeys.h"
#include "hosts/common/FileSettings.h"
#include "fuzz/SettingsChecks.h"

namespace {

const std::string& folder() {
    static const std::string dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "slapduel-fuzz-XXXXXX").string();
        if (!mkdtemp(t.data())) __builtin_trap();
        return t;
    }();
    return dir;
}

// The real calls but for the syncs, which only make each run slower.
struct UnsyncedCalls : sd::FileCalls {
    int fsync(int) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texts = sd::fuzz::parts(data, size, 3);
    const std::string path = folder() + "/settings.json";
    const char* suffixes[] = {"", ".bak", ".tmp"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string p = path + suffixes[i];
        if (i < texts.size() && !(i > 0 && texts[i].empty()))
            std::ofstream(p, std::ios::binary) << texts[i];
        else
            std::filesystem::remove(p);
    }
    std::filesystem::remove(path + ".corrupt");
    sd::fuzz::NoLog log;
    static UnsyncedCalls calls;
    std::map<std::string, sd::SettingValue> saved;
    {
        sd::FileSettings settings(path, &log, [] { return 0.0; }, calls);
        // As the hosts load it on odd lengths; every key kept on even ones.
        if (size % 2) settings.setKeyFilter(sd::isStoredKey);
        if (settings.load() == sd::FileSettings::LoadOutcome::Unreadable) return 0;
        sd::fuzz::checkLoaded(settings);
        settings.flushNow();
        sd::fuzz::require(!settings.writeFailing());
        saved = settings.all();
    }
    sd::FileSettings again(path, &log, {}, calls);
    sd::fuzz::require(again.load() == sd::FileSettings::LoadOutcome::Loaded && again.all() == saved);
    return 0;
}
