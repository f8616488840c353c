// Ideas not yet written: a full disk (needs a tiny tmpfs), a crash between the backup link
// and the rename.
#include "hosts/common/FileSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sd {
namespace {

namespace fs = std::filesystem;

struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
};

class FileSettingsTest : public test::TempDirTest {
protected:
    FileSettingsTest() : TempDirTest("slapduel-settings") {}
    void SetUp() override {
        TempDirTest::SetUp();
        path = (dir / "settings.json").string();
    }

    static void put(const std::string& p, const std::string& text) { std::ofstream(p) << text; }

    std::string path;
    LinesLog log;
};

TEST_F(FileSettingsTest, ValuesRoundTripExactly) {
    const std::vector<float> reals = {300.0f, 0.1f, -1.5e-8f, 3.4028235e38f, 1.0f / 3.0f, 0.0f};
    {
        FileSettings s(path, &log);
        EXPECT_EQ(s.load(), FileSettings::LoadOutcome::FirstRun);
        s.setInt("level", 3);
        s.setInt("min", std::numeric_limits<int>::min());
        s.setInt("max", std::numeric_limits<int>::max());
        for (std::size_t i = 0; i < reals.size(); ++i) s.setFloat("r" + std::to_string(i), reals[i]);
        s.flush();
        EXPECT_FALSE(s.dirty());
    }
    FileSettings back(path, &log);
    ASSERT_EQ(back.load(), FileSettings::LoadOutcome::Loaded);
    EXPECT_EQ(back.getInt("level", 0), 3);
    EXPECT_EQ(back.getInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(back.getInt("max", 0), std::numeric_limits<int>::max());
    for (std::size_t i = 0; i < reals.size(); ++i) {
        float f = back.getFloat("r" + std::to_string(i), -7.0f);
        EXPECT_EQ(std::memcmp(&f, &reals[i], sizeof f), 0) << i << ": " << f;
    }
    // Types survive too: an int key is not read back as a real.
    EXPECT_TRUE(std::holds_alternative<int>(back.all().at("level")));
    EXPECT_TRUE(std::holds_alternative<float>(back.all().at("r0")));
    EXPECT_TRUE(log.lines.empty());
    // Readable, short reals.
    EXPECT_NE(read(path).find("\"r1\":0.1,"), std::string::npos) << read(path);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(FileSettingsTest, WritesOnlyWhenDirtyAndKeepsThePreviousFileAsBackup) {
    FileSettings s(path, &log);
    s.load();
    s.flush();
    EXPECT_FALSE(fs::exists(path)) << "nothing written yet, nothing to save";
    s.setInt("coins", 50);
    s.flush();
    std::string first = read(path);
    s.setInt("coins", 100);
    s.flush();
    EXPECT_EQ(read(path + ".bak"), first);
    EXPECT_NE(read(path).find("\"coins\":100"), std::string::npos);

    fs::remove(path);
    s.flush();
    EXPECT_FALSE(fs::exists(path)) << "a clean store does not write";
}

TEST_F(FileSettingsTest, DamagedFileIsKeptAsideAndTheBackupOrDefaultsTakeOver) {
    const char* bad[] = {
        "not json at all",
        "",
        "[1,2]",
        R"({"version":2,"ints":{},"reals":{}})",
        R"({"ints":{},"reals":{}})",
        R"({"version":1,"ints":{}})",
        R"({"version":1,"ints":[],"reals":{}})",
        R"({"version":1,"ints":{"a":1},"reals":{})",
    };
    const std::string good = R"({"version":1,"ints":{"level":7},"reals":{"handspeed":300.0}})";
    for (bool withBackup : {false, true}) {
        for (const char* text : bad) {
            SCOPED_TRACE(std::string(text) + (withBackup ? " (with backup)" : ""));
            fs::remove(path + ".bak");
            fs::remove(path + ".corrupt");
            if (withBackup) put(path + ".bak", good);
            put(path, text);
            log.lines.clear();

            FileSettings::LoadOutcome outcome;
            std::map<std::string, SettingValue> values;
            {
                FileSettings s(path, &log);
                outcome = s.load();
                values = s.all();
            }
            EXPECT_EQ(read(path + ".corrupt"), text);
            EXPECT_EQ(log.lines.size(), 1u);
            if (withBackup) {
                EXPECT_EQ(outcome, FileSettings::LoadOutcome::FromBackup);
                EXPECT_EQ(std::get<int>(values.at("level")), 7);
                EXPECT_EQ(std::get<float>(values.at("handspeed")), 300.0f);
            } else {
                EXPECT_EQ(outcome, FileSettings::LoadOutcome::Defaults);
                EXPECT_TRUE(values.empty());
            }
            // Stopped before its first save, the next start finds the same files and does the
            // same again.
            {
                FileSettings again(path, nullptr);
                EXPECT_EQ(again.load(), outcome);
                EXPECT_EQ(again.all(), values);
                // The next save puts a good main file back and leaves the damaged one aside;
                // the damaged one never becomes the backup.
                again.flush();
            }
            FileSettings mended(path, nullptr);
            EXPECT_EQ(mended.load(), FileSettings::LoadOutcome::Loaded);
            EXPECT_EQ(mended.all(), values);
            EXPECT_EQ(read(path + ".corrupt"), text);
            if (withBackup) {
                EXPECT_EQ(read(path + ".bak"), good);
            }
            fs::remove(path);
        }
    }
}

// One value no setting can hold comes from the backup (or, without one, reads as its
// default); the others stay, and the file is kept aside as it was.
TEST_F(FileSettingsTest, BadValueComesFromTheBackupOrDefaultsItsKey) {
    const char* bad[] = {
        R"({"version":1,"ints":{"coins":"700","level":7},"reals":{"handspeed":300.0}})",
        R"({"version":1,"ints":{"coins":2147483648,"level":7},"reals":{"handspeed":300.0}})",
        R"({"version":1,"ints":{"coins":1.5,"level":7},"reals":{"handspeed":300.0}})",
        R"({"version":1,"ints":{"level":7},"reals":{"handspeed":300.0,"coins":1e39}})",
        R"({"version":1,"ints":{"coins":5,"level":7},"reals":{"handspeed":300.0,"coins":5}})",
    };
    const std::string backup = R"({"version":1,"ints":{"level":2,"coins":90},"reals":{}})";
    for (bool withBackup : {true, false})
        for (const char* text : bad) {
            SCOPED_TRACE(std::string(text) + (withBackup ? " (with backup)" : ""));
            put(path, text);
            fs::remove(path + ".bak");
            if (withBackup) put(path + ".bak", backup);
            fs::remove(path + ".corrupt");
            log.lines.clear();
            FileSettings s(path, &log);
            EXPECT_EQ(s.load(), FileSettings::LoadOutcome::LoadedInPart);
            std::map<std::string, SettingValue> want = {{"level", 7}, {"handspeed", 300.0f}};
            if (withBackup) want["coins"] = 90;
            EXPECT_EQ(s.all(), want);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("coins"), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("kept as " + path + ".corrupt"), std::string::npos) << log.lines[0];
            EXPECT_EQ(read(path + ".corrupt"), text);
            s.flush();
            EXPECT_EQ(read(path), withBackup ? "{\"ints\":{\"coins\":90,\"level\":7},\"reals\":{\"handspeed\":300.0},\"version\":1}\n"
                                             : "{\"ints\":{\"level\":7},\"reals\":{\"handspeed\":300.0},\"version\":1}\n");
            if (withBackup) {
                EXPECT_EQ(read(path + ".bak"), backup) << "a damaged file never becomes the backup";
            }
            // The next save keeps the mended file as the backup: the backup's value is not lost.
            s.setInt("level", 8);
            s.flush();
            EXPECT_EQ(read(path + ".bak").find("\"coins\":90") != std::string::npos, withBackup);
        }
}

// Whatever moment a program stopped at, the next load takes the newest good copy of the
// three a save leaves: the complete temporary file, else the main file, else the backup.
TEST_F(FileSettingsTest, LoadTakesTheNewestGoodCopy) {
    const std::string older = R"({"version":1,"ints":{"level":2},"reals":{}})";
    const std::string newer = R"({"version":1,"ints":{"level":3},"reals":{}})";
    const std::string newest = R"({"version":1,"ints":{"level":4},"reals":{}})";
    const std::string torn = newest.substr(0, newest.size() / 2);
    struct Case {
        const char* what;
        std::optional<std::string> main, bak, tmp;
        FileSettings::LoadOutcome outcome;
        int level;  // 0: defaults
    } cases[] = {
        {"main file alone", newer, std::nullopt, std::nullopt, FileSettings::LoadOutcome::Loaded, 3},
        {"main and backup", newer, older, std::nullopt, FileSettings::LoadOutcome::Loaded, 3},
        {"main missing, good backup", std::nullopt, older, std::nullopt, FileSettings::LoadOutcome::FromBackup, 2},
        {"complete save not yet in place", newer, newer, newest, FileSettings::LoadOutcome::FromTemporary, 4},
        {"main moved to the backup, save complete", std::nullopt, newer, newest,
         FileSettings::LoadOutcome::FromTemporary, 4},
        {"save torn half-way", newer, older, torn, FileSettings::LoadOutcome::Loaded, 3},
        {"save torn, main missing", std::nullopt, newer, torn, FileSettings::LoadOutcome::FromBackup, 3},
        {"main damaged, save complete", torn, older, newest, FileSettings::LoadOutcome::FromTemporary, 4},
        {"only a torn save", std::nullopt, std::nullopt, torn, FileSettings::LoadOutcome::FirstRun, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {"", ".bak", ".tmp", ".corrupt"}) fs::remove(path + suffix);
        if (c.main) put(path, *c.main);
        if (c.bak) put(path + ".bak", *c.bak);
        if (c.tmp) put(path + ".tmp", *c.tmp);
        log.lines.clear();
        const bool quiet = c.outcome == FileSettings::LoadOutcome::Loaded || c.outcome == FileSettings::LoadOutcome::FirstRun;
        {
            FileSettings s(path, &log);
            EXPECT_EQ(s.load(), c.outcome);
            EXPECT_EQ(s.getInt("level", 0), c.level);
            EXPECT_EQ(log.lines.size(), quiet ? 0u : 1u);
            // A complete save takes its place at once: it is never the only copy while a
            // next save writes the temporary file anew.
            if (c.outcome == FileSettings::LoadOutcome::FromTemporary) {
                EXPECT_FALSE(fs::exists(path + ".tmp"));
                EXPECT_EQ(read(path), newest);
            }
            // Any other copy than the main file is made the main file at the first save,
            // which leaves no temporary file.
            s.flush();
        }
        FileSettings next(path, nullptr);
        EXPECT_EQ(next.load(), c.level ? FileSettings::LoadOutcome::Loaded : FileSettings::LoadOutcome::FirstRun);
        EXPECT_EQ(next.getInt("level", 0), c.level);
        if (!quiet) {
            EXPECT_FALSE(fs::exists(path + ".tmp"));
        }
    }
}

TEST_F(FileSettingsTest, FailedWriteKeepsValuesLogsOnceAndRetries) {
    // A parent that is a regular file fails even for root, unlike a read-only folder.
    fs::path blocker = dir / "blocked";
    put(blocker.string(), "x");
    std::string blockedPath = (blocker / "settings.json").string();

    double now = 0.0;
    FileSettings w(blockedPath, &log, [&now] { return now; });
    EXPECT_EQ(w.load(), FileSettings::LoadOutcome::FirstRun);

    w.setInt("coins", 250);
    for (int frame = 0; frame < 5; ++frame) w.flush();
    EXPECT_TRUE(w.writeFailing());
    EXPECT_TRUE(w.dirty());
    EXPECT_EQ(w.getInt("coins", 0), 250);
    ASSERT_EQ(log.lines.size(), 1u) << "one line per streak, not one per frame";
    EXPECT_NE(log.lines[0].find("blocked/settings.json.tmp"), std::string::npos) << log.lines[0];

    fs::remove(blocker);
    fs::create_directory(blocker);
    w.flush();
    EXPECT_TRUE(w.writeFailing()) << "the second try waits a second";
    now = 1.0;
    w.flush();
    EXPECT_FALSE(w.writeFailing());
    EXPECT_FALSE(w.dirty());
    EXPECT_EQ(log.lines.size(), 2u);
    FileSettings back(blockedPath, nullptr);
    EXPECT_EQ(back.load(), FileSettings::LoadOutcome::Loaded);
    EXPECT_EQ(back.getInt("coins", 0), 250);
}

// What is no settings file is said (by the host, with the reason) and left alone; a device
// or a FIFO is never read until memory runs out, nor waited on.
TEST_F(FileSettingsTest, UnreadableFileIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<std::string()> make;  // the path to load
        const char* reason;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(path); return path; }, "Is a directory"},
        {"a FIFO", [&] { mkfifo(path.c_str(), 0644); return path; }, "not a regular file"},
        {"an endless device", [] { return std::string("/dev/zero"); }, "not a regular file"},
        {"a file past the limit", [&] { put(path, "{"); fs::resize_file(path, kMaxFileBytes + 1); return path; },
         "larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        const std::string p = c.make();
        FileSettings s(p, &log);
        EXPECT_EQ(s.load(), FileSettings::LoadOutcome::Unreadable);
        EXPECT_EQ(s.loadError(), c.reason);
        EXPECT_TRUE(log.lines.empty()) << "the host says it, once";
        s.setInt("level", 4);
        s.flush();
        EXPECT_FALSE(fs::exists(p + ".corrupt"));
        EXPECT_EQ(s.getInt("level", 0), 4);
        fs::remove_all(path);
    }
}

// One copy of the game writes the file: a second one started on it reads it, says who
// holds it, and never writes; once the first is gone the file is free again.
TEST_F(FileSettingsTest, SecondCopyNeverWrites) {
    put(path, R"({"version":1,"ints":{"coins":250},"reals":{}})");
    auto first = std::make_unique<FileSettings>(path, &log);
    ASSERT_EQ(first->load(), FileSettings::LoadOutcome::Loaded);
    FileSettings second(path, &log);
    EXPECT_EQ(second.load(), FileSettings::LoadOutcome::InUse);
    EXPECT_EQ(second.getInt("coins", 0), 250);
    EXPECT_EQ(second.loadError(),
              path + " is in use by another copy of the game (process " + std::to_string(getpid()) + ")");
    first->setInt("coins", 350);
    first->flush();
    second.setInt("sound", 1);
    second.flushNow();
    EXPECT_NE(read(path).find("\"coins\":350"), std::string::npos) << read(path);
    EXPECT_EQ(read(path).find("sound"), std::string::npos);
    first.reset();
    FileSettings third(path, &log);
    EXPECT_EQ(third.load(), FileSettings::LoadOutcome::Loaded);
    EXPECT_EQ(third.getInt("coins", 0), 350);
}

// A link or a FIFO planted where a save writes its temporary file or keeps a damaged
// file: the link is replaced, never followed, and nothing waits on the FIFO.
TEST_F(FileSettingsTest, PlantedLinksAndFifosAreNeverFollowed) {
    const std::string target = (dir / "victim").string();
    for (const char* planted : {".tmp", ".corrupt", ".bak"})
        for (bool fifo : {false, true}) {
            SCOPED_TRACE(std::string(planted) + (fifo ? " FIFO" : " link"));
            for (const char* suffix : {"", ".bak", ".tmp", ".corrupt"}) fs::remove(path + suffix);
            put(target, "precious");
            put(path, std::string(planted) == ".corrupt" ? "damaged" : R"({"version":1,"ints":{"level":2},"reals":{}})");
            if (fifo)
                mkfifo((path + planted).c_str(), 0644);
            else
                fs::create_symlink(target, path + planted);
            {
                FileSettings s(path, &log);
                s.load();
                s.setInt("level", 5);
                s.flush();
                EXPECT_FALSE(s.writeFailing());
            }
            EXPECT_EQ(read(target), "precious");
            FileSettings back(path, nullptr);
            EXPECT_EQ(back.load(), FileSettings::LoadOutcome::Loaded);
            EXPECT_EQ(back.getInt("level", 0), 5);
        }
}

// A disk too full for a copy of a large damaged file, or for the save itself while that
// copy is there: the damaged file is moved aside instead, the store's own copy of it goes
// to make room, and the progress is saved.
TEST_F(FileSettingsTest, NoRoomNeverStopsTheSaves) {
    struct FullDisk : FileCalls {
        std::string corrupt;
        bool hardLinks = true;
        // No room for anything large, nor for anything while the corrupt copy is there.
        ssize_t write(int fd, const void* buffer, size_t bytes) override {
            if (bytes > 4096 || (!corrupt.empty() && fs::exists(corrupt) && fs::file_size(corrupt) > 4096)) {
                errno = ENOSPC;
                return -1;
            }
            return FileCalls::write(fd, buffer, bytes);
        }
        int link(const char* from, const char* to) override {
            if (hardLinks) return FileCalls::link(from, to);
            errno = EPERM;
            return -1;
        }
    };
    const std::string damaged(100'000, '{');
    const std::string good = R"({"version":1,"ints":{"coins":500},"reals":{}})";
    for (bool hardLinks : {true, false}) {
        SCOPED_TRACE(hardLinks ? "hard links" : "no hard links");
        for (const char* suffix : {"", ".bak", ".tmp", ".corrupt"}) fs::remove(path + suffix);
        put(path, damaged);
        put(path + ".bak", good);
        FullDisk disk;
        disk.corrupt = path + ".corrupt";
        disk.hardLinks = hardLinks;
        {
            FileSettings s(path, &log, {}, disk);
            EXPECT_EQ(s.load(), FileSettings::LoadOutcome::FromBackup);
            s.setInt("coins", 600);
            s.flush();
            EXPECT_FALSE(s.writeFailing()) << (log.lines.empty() ? "" : log.lines.back());
        }
        FileSettings back(path, nullptr);
        EXPECT_EQ(back.load(), FileSettings::LoadOutcome::Loaded);
        EXPECT_EQ(back.getInt("coins", 0), 600);
    }
}

}  // namespace
}  // namespace sd
