// The browser's store built natively: any stored value and backup (the input's second
// and third parts), and reads and writes refused as the first byte says.
#include <cstdint>
#include <string>

#include "hosts/common/KeyValueSettings.h"
#include "fuzz/SettingsChecks.h"
#include "support/FakeBrowserStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texts = sd::fuzz::parts(data, size, 3);
    const unsigned refusals = texts[0].empty() ? 0u : static_cast<unsigned char>(texts[0][0]);
    sd::test::FakeBrowserStorage storage;
    const std::string key = "slapduel.settings";
    if (texts.size() > 1) storage.items[key] = texts[1];
    if (texts.size() > 2) storage.items[key + ".bak"] = texts[2];
    storage.readsFail = refusals & 1;
    if (refusals & 2) storage.readFails.insert(key + ".bak");
    if (refusals & 4) storage.writeFails.insert(key);
    if (refusals & 8) storage.writeFails.insert(key + ".corrupt");
    if (refusals & 16) storage.writeFails.insert(key + ".bak");
    // A quota just above what is stored, or none.
    if (refusals & 32) storage.quota = storage.used() + (refusals >> 6) * 64;
    const auto before = storage.items;

    sd::fuzz::NoLog log;
    double now = 0.0;
    sd::KeyValueSettings settings(key, storage, &log, [&now] { return now; });
    const auto outcome = settings.load();
    sd::fuzz::checkLoaded(settings);
    for (int i = 0; i < 3; ++i, now += 61.0) settings.flush();
    settings.flushNow();
    // A value it never read is never written over.
    if (outcome == sd::KeyValueSettings::LoadOutcome::Unreadable)
        sd::fuzz::require(storage.items == before);
    // A damaged value is written over only once it is kept aside: whole, or its start when
    // the quota has no room for it whole. Under a quota the kept copy may since have made
    // room for the progress.
    auto main = before.find(key);
    if (main != before.end() && storage.items[key] != main->second && outcome != sd::KeyValueSettings::LoadOutcome::Loaded) {
        const auto kept = storage.items.find(key + ".corrupt");
        if (kept == storage.items.end())
            sd::fuzz::require(storage.quota > 0);
        else
            sd::fuzz::require(main->second.rfind(kept->second, 0) == 0 &&
                              (kept->second == main->second || kept->second.size() <= sd::KeyValueSettings::kCorruptHeadBytes));
    }
    return 0;
}
