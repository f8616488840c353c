// The browser's settings store, built natively on a stand-in for localStorage: the file
// store's rules with keys for files, a first read that fails leaving storage alone, and a
// refused write that never loses the progress in memory. The browser tests
// (tests/web/e2e/storage.test.mjs) check the same against real localStorage.
#include "hosts/web/WebSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeBrowserStorage.h"

namespace sd::web {
namespace {

using test::FakeBrowserStorage;

const std::string kKey = "slapduel.settings";
const std::string kGood = R"({"version":1,"ints":{"coins":250,"level":3},"reals":{"handspeed":300.0}})";
const std::string kGoodWritten = "{\"ints\":{\"coins\":250,\"level\":3},\"reals\":{\"handspeed\":300.0},\"version\":1}\n";

struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
};

class WebSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { storage = &FakeBrowserStorage::reset(); }
    FakeBrowserStorage* storage = nullptr;
    LinesLog log;
    double now = 0.0;
    WebSettings::Clock clock = [this] { return now; };
};

TEST_F(WebSettingsTest, DamagedValueIsKeptAsideAndABadValueDefaultsOnlyItsKey) {
    storage->items = {{kKey, "garbage"}, {kKey + ".bak", kGood}};
    WebSettings s(kKey, &log, clock);
    EXPECT_EQ(s.load(), WebSettings::LoadOutcome::FromBackup);
    EXPECT_EQ(storage->items[kKey + ".corrupt"], "garbage");
    s.flush();
    EXPECT_EQ(storage->items[kKey], kGoodWritten);
    EXPECT_EQ(storage->items[kKey + ".bak"], kGood) << "the damaged value never becomes the backup";

    const std::string oneBad = R"({"version":1,"ints":{"coins":"lots","level":3},"reals":{}})";
    storage->items = {{kKey, oneBad}, {kKey + ".bak", kGood}};
    log.lines.clear();
    WebSettings t(kKey, &log, clock);
    EXPECT_EQ(t.load(), WebSettings::LoadOutcome::LoadedInPart);
    EXPECT_EQ(t.all(), (std::map<std::string, SettingValue>{{"level", 3}}));
    EXPECT_EQ(storage->items[kKey + ".corrupt"], oneBad);
    ASSERT_EQ(log.lines.size(), 1u);
}

// A first read that fails says nothing of what storage holds: writing then would put this
// page's defaults over progress it never read, even once storage answers again.
TEST_F(WebSettingsTest, FirstReadThatFailsLeavesStorageAlone) {
    storage->items = {{kKey, kGood}};
    storage->readsFail = true;
    WebSettings s(kKey, &log, clock);
    EXPECT_EQ(s.load(), WebSettings::LoadOutcome::Unreadable);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("localStorage unavailable (SecurityError"), std::string::npos) << log.lines[0];
    storage->readsFail = false;
    s.setInt("coins", 5);
    for (int frame = 0; frame < 3; ++frame, now += 100.0) s.flush();
    s.flushNow();
    EXPECT_EQ(storage->writes, 0);
    EXPECT_EQ(storage->items[kKey], kGood);
    EXPECT_EQ(s.getInt("coins", 0), 5) << "the game plays on in memory";
}

// A full quota (or storage refused part-way) keeps the values in memory, says so once,
// and tries again after a wait that doubles; a new scene or leaving the page tries at once.
TEST_F(WebSettingsTest, RefusedWriteKeepsTheProgressAndIsRetried) {
    storage->items = {{kKey, kGood}};
    WebSettings s(kKey, &log, clock);
    ASSERT_EQ(s.load(), WebSettings::LoadOutcome::Loaded);
    storage->writeFails = {kKey};
    s.setInt("coins", 900);
    std::vector<double> tries;
    for (now = 0.0; now < 200.0; now += 0.25) {
        const int before = storage->writes;
        s.flush();
        // The backup is written first on every try; the main key is refused.
        if (storage->writes != before) tries.push_back(now);
    }
    EXPECT_EQ(tries, (std::vector<double>{0.0, 1.0, 3.0, 7.0, 15.0, 31.0, 63.0, 123.0, 183.0}));
    EXPECT_TRUE(s.writeFailing());
    EXPECT_EQ(s.getInt("coins", 0), 900);
    ASSERT_EQ(log.lines.size(), 1u) << "said once";
    EXPECT_NE(log.lines[0].find("cannot write slapduel.settings (QuotaExceededError"), std::string::npos);
    EXPECT_EQ(storage->items[kKey], kGood);
    EXPECT_EQ(storage->items[kKey + ".bak"], kGood);

    storage->writeFails.clear();
    s.flushNow();
    EXPECT_FALSE(s.writeFailing());
    EXPECT_EQ(storage->items[kKey], "{\"ints\":{\"coins\":900,\"level\":3},\"reals\":{\"handspeed\":300.0},\"version\":1}\n");
    EXPECT_EQ(log.lines.back(), "settings: saved slapduel.settings again");
}

// A damaged value that cannot be kept aside yet (the quota again) is not written over
// until it is.
TEST_F(WebSettingsTest, DamagedValueIsNotWrittenOverBeforeItIsKeptAside) {
    storage->items = {{kKey, "garbage"}, {kKey + ".bak", kGood}};
    storage->writeFails = {kKey + ".corrupt"};
    WebSettings s(kKey, &log, clock);
    EXPECT_EQ(s.load(), WebSettings::LoadOutcome::FromBackup);
    s.flush();
    EXPECT_EQ(storage->items[kKey], "garbage");
    storage->writeFails.clear();
    now = 1.0;
    s.flush();
    EXPECT_EQ(storage->items[kKey + ".corrupt"], "garbage");
    EXPECT_EQ(storage->items[kKey], kGoodWritten);
}

}  // namespace
}  // namespace sd::web
