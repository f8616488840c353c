// The browser's settings store, built natively on a stand-in for localStorage: the file
// store's rules with keys for files, a first read that fails leaving storage alone, a
// refused write that never loses the progress in memory, a full quota that never stops
// the progress being saved, and one tab writing at a time. The browser tests
// (tests/web/e2e/storage.test.mjs) check the same against real localStorage.
#include "hosts/common/KeyValueSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeBrowserStorage.h"

namespace sd {
namespace {

using test::FakeBrowserStorage;
using Claim = SettingsMedium::Claim;
using Outcome = KeyValueSettings::LoadOutcome;

const std::string kKey = "slapduel.settings";
const std::string kGood = R"({"version":1,"ints":{"coins":250,"level":3},"reals":{"handspeed":300.0}})";
const std::string kGoodWritten = "{\"ints\":{\"coins\":250,\"level\":3},\"reals\":{\"handspeed\":300.0},\"version\":1}\n";

struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
};

// What the store told the player; a notice is a plain function, as the page's is.
std::vector<std::string> told;
void tellTest(const std::string& sentence, bool) { told.push_back(sentence); }

class KeyValueSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { told.clear(); }
    FakeBrowserStorage storage;
    LinesLog log;
    double now = 0.0;
    KeyValueSettings::Clock clock = [this] { return now; };
    std::vector<std::string>& notices = told;
    KeyValueSettings::Notice notice = tellTest;
};

TEST_F(KeyValueSettingsTest, DamagedValueIsKeptAsideAndABadValueComesFromTheBackup) {
    storage.items = {{kKey, "garbage"}, {kKey + ".bak", kGood}};
    KeyValueSettings s(kKey, storage, &log, clock);
    EXPECT_EQ(s.load(), Outcome::FromBackup);
    EXPECT_EQ(storage.items[kKey + ".corrupt"], "garbage");
    s.flush();
    EXPECT_EQ(storage.items[kKey], kGoodWritten);
    EXPECT_EQ(storage.items[kKey + ".bak"], kGood) << "the damaged value never becomes the backup";

    const std::string oneBad = R"({"version":1,"ints":{"coins":"lots","level":4},"reals":{}})";
    storage.items = {{kKey, oneBad}, {kKey + ".bak", kGood}};
    log.lines.clear();
    KeyValueSettings t(kKey, storage, &log, clock);
    EXPECT_EQ(t.load(), Outcome::LoadedInPart);
    EXPECT_EQ(t.all(), (std::map<std::string, SettingValue>{{"level", 4}, {"coins", 250}}));
    EXPECT_EQ(storage.items[kKey + ".corrupt"], oneBad);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("read from slapduel.settings.bak"), std::string::npos) << log.lines[0];
}

// A first read that fails says nothing of what storage holds: writing then would put this
// page's defaults over progress it never read, even once storage answers again.
TEST_F(KeyValueSettingsTest, FirstReadThatFailsLeavesStorageAlone) {
    storage.items = {{kKey, kGood}};
    storage.readsFail = true;
    KeyValueSettings s(kKey, storage, &log, clock);
    EXPECT_EQ(s.load(), Outcome::Unreadable);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("localStorage unavailable (SecurityError"), std::string::npos) << log.lines[0];
    storage.readsFail = false;
    s.setInt("coins", 5);
    for (int frame = 0; frame < 3; ++frame, now += 100.0) s.flush();
    s.flushNow();
    EXPECT_EQ(storage.writes, 0);
    EXPECT_EQ(storage.items[kKey], kGood);
    EXPECT_EQ(s.getInt("coins", 0), 5) << "the game plays on in memory";
}

// Storage refused (not for room) keeps the values in memory, says so once, tells the
// player, and tries again after a wait that doubles; a new scene or leaving the page tries
// at once.
TEST_F(KeyValueSettingsTest, RefusedWriteKeepsTheProgressAndIsRetried) {
    storage.items = {{kKey, kGood}};
    storage.writeError = "InvalidStateError: the storage went away";
    KeyValueSettings s(kKey, storage, &log, clock);
    s.setNotice(notice);
    ASSERT_EQ(s.load(), Outcome::Loaded);
    storage.writeFails = {kKey};
    s.setInt("coins", 900);
    std::vector<double> tries;
    for (now = 0.0; now < 200.0; now += 0.25) {
        const int before = storage.writes;
        s.flush();
        // The backup is written first on every try; the main key is refused.
        if (storage.writes != before) tries.push_back(now);
    }
    EXPECT_EQ(tries, (std::vector<double>{0.0, 1.0, 3.0, 7.0, 15.0, 31.0, 63.0, 123.0, 183.0}));
    EXPECT_TRUE(s.writeFailing());
    EXPECT_EQ(s.getInt("coins", 0), 900);
    ASSERT_EQ(log.lines.size(), 1u) << "said once";
    EXPECT_NE(log.lines[0].find("cannot write slapduel.settings (InvalidStateError"), std::string::npos);
    EXPECT_EQ(storage.items[kKey], kGood);
    EXPECT_EQ(storage.items[kKey + ".bak"], kGood);
    EXPECT_EQ(notices.size(), 1u);

    storage.writeFails.clear();
    s.flushNow();
    EXPECT_FALSE(s.writeFailing());
    EXPECT_EQ(storage.items[kKey], "{\"ints\":{\"coins\":900,\"level\":3},\"reals\":{\"handspeed\":300.0},\"version\":1}\n");
    EXPECT_EQ(log.lines.back(), "settings: saved slapduel.settings again");
    EXPECT_EQ(notices.size(), 2u) << "and told when it saves again";
}

// A damaged value that cannot be kept aside at all (storage refusing that key) is not
// written over until it is.
TEST_F(KeyValueSettingsTest, DamagedValueIsNotWrittenOverBeforeItIsKeptAside) {
    storage.items = {{kKey, "garbage"}, {kKey + ".bak", kGood}};
    storage.writeFails = {kKey + ".corrupt"};
    KeyValueSettings s(kKey, storage, &log, clock);
    EXPECT_EQ(s.load(), Outcome::FromBackup);
    s.flush();
    EXPECT_EQ(storage.items[kKey], "garbage");
    storage.writeFails.clear();
    now = 1.0;
    s.flush();
    EXPECT_EQ(storage.items[kKey + ".corrupt"], "garbage");
    EXPECT_EQ(storage.items[kKey], kGoodWritten);
}

// With the quota full the progress is saved all the same: a damaged value too large to
// copy keeps its start, the store's own backup and corrupt copies make room, and a backup
// with no room is given up before the progress is.
TEST_F(KeyValueSettingsTest, FullQuotaStillSavesTheProgress) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> items;
        std::size_t quota;  // above what the items hold
        std::size_t corruptKept;  // bytes of the corrupt copy afterwards; 0: none
        bool backupKept;
    } cases[] = {
        {"a damaged value of 3 MB", {{kKey, std::string(3'000'000, '{')}, {kKey + ".bak", kGood}}, 100'000,
         KeyValueSettings::kCorruptHeadBytes, true},
        {"room only by dropping the corrupt copy",
         {{kKey, kGood}, {kKey + ".bak", kGood}, {kKey + ".corrupt", std::string(50'000, 'x')}}, 0, 0, true},
        {"no room for a backup", {{kKey, kGood}}, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage = FakeBrowserStorage{};
        storage.items = c.items;
        storage.quota = storage.used() + c.quota;
        log.lines.clear();
        KeyValueSettings s(kKey, storage, &log, clock);
        s.load();
        // A won match: more coins, a longer text.
        s.setInt("coins", 1'000'350);
        s.setInt("level", 12);
        s.flush();
        EXPECT_FALSE(s.writeFailing()) << (log.lines.empty() ? "" : log.lines.back());
        KeyValueSettings reopened(kKey, storage, nullptr, clock);
        reopened.load();
        EXPECT_EQ(reopened.getInt("coins", 0), 1'000'350);
        EXPECT_EQ(storage.items.count(kKey + ".corrupt") ? storage.items[kKey + ".corrupt"].size() : 0u, c.corruptKept);
        EXPECT_EQ(storage.items.count(kKey + ".bak") > 0, c.backupKept);
    }
}

// One tab writes: a tab that finds the lock taken shows the progress and never writes it;
// one that learns of it only later (the lock still on its way at load) stops then; and
// where the browser has no lock, a save that finds storage changed by another tab stops
// instead of putting its older coins back.
TEST_F(KeyValueSettingsTest, OnlyOneTabWritesAndNoneWritesWhatItNeverRead) {
    const std::string won = R"({"version":1,"ints":{"coins":350,"level":2},"reals":{}})";
    for (Claim lock : {Claim::Elsewhere, Claim::Pending, Claim::Unguarded}) {
        SCOPED_TRACE(static_cast<int>(lock));
        storage = FakeBrowserStorage{};
        storage.items = {{kKey, kGood}};
        storage.lock = lock;
        notices.clear();
        KeyValueSettings b(kKey, storage, &log, clock);
        b.setNotice(notice);
        EXPECT_EQ(b.load(), lock == Claim::Elsewhere ? Outcome::InUse : Outcome::Loaded);
        EXPECT_EQ(b.getInt("coins", 0), 250) << "the progress shows";
        // Tab A wins level 1; tab B, open since before, taps the sound switch.
        storage.items[kKey] = won;
        if (lock == Claim::Pending) storage.lock = Claim::Held;
        b.setInt("sound", 1);
        for (int frame = 0; frame < 3; ++frame, now += 61.0) b.flush();
        b.flushNow();
        EXPECT_EQ(storage.items[kKey], won);
        EXPECT_TRUE(b.heldElsewhere());
        EXPECT_EQ(notices.size(), 1u);
        KeyValueSettings reopened(kKey, storage, nullptr, clock);
        storage.lock = Claim::Held;
        reopened.load();
        EXPECT_EQ(reopened.getInt("coins", 0), 350);
    }
    // The tab that holds the lock writes as ever, also once it had to wait for it.
    storage = FakeBrowserStorage{};
    storage.items = {{kKey, kGood}};
    storage.lock = Claim::Pending;
    KeyValueSettings a(kKey, storage, &log, clock);
    a.load();
    a.setInt("coins", 350);
    a.flush();
    EXPECT_EQ(storage.items[kKey], kGood) << "nothing is written while the lock is on its way";
    storage.lock = Claim::Held;
    a.flush();
    EXPECT_NE(storage.items[kKey].find("\"coins\":350"), std::string::npos);
    EXPECT_FALSE(a.heldElsewhere());
}

}  // namespace
}  // namespace sd
