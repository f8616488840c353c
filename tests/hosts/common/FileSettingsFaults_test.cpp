// The settings file under failing and stopping file systems, at every call of a save:
//   - each call failing with ENOSPC, EIO or EACCES: the game goes on with its values, the
//     failure is said once, the file is the old one or the new one byte for byte, and the
//     next good save leaves no temporary file;
//   - the program stopping before each call, with hard links and without: the next load
//     has the last saved state or the one being saved, never a mix, never the defaults;
//   - a failure that lasts: the tries thin out to one a minute.
// The real kills of the headless driver are in tests/app/KillDuringSaves_test.cpp.
#include "hosts/common/FileSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hosts/common/SettingsText.h"
#include "support/ScriptedFileCalls.h"
#include "support/TempDir.h"

namespace sd {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, SettingValue>;

struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
};

const Values kOld = {{"level", 3}, {"coins", 250}, {"handspeed", 300.0f}};
const Values kNew = {{"level", 4}, {"coins", 650}, {"handspeed", 325.0f}};

class FileSettingsFaults : public test::TempDirTest {
protected:
    FileSettingsFaults() : TempDirTest("slapduel-faults") {}
    void SetUp() override {
        TempDirTest::SetUp();
        path = (dir / "settings.json").string();
    }

    // A folder whose file holds kOld, with an older backup, and a store loaded from it
    // whose memory holds kNew, not yet saved.
    std::unique_ptr<FileSettings> storeAboutToSave(bool hardLinks) {
        for (const char* suffix : {"", ".bak", ".tmp", ".corrupt"}) fs::remove(path + suffix);
        {
            FileSettings first(path, nullptr);
            first.load();
            first.setInt("level", 2);
            first.flush();
            for (const auto& [k, v] : kOld) std::holds_alternative<int>(v) ? first.setInt(k, std::get<int>(v))
                                                                             : first.setFloat(k, std::get<float>(v));
            first.flush();
        }
        calls.restart();
        calls.noHardLinks = !hardLinks;
        auto s = std::make_unique<FileSettings>(path, &log, [this] { return now; }, calls);
        EXPECT_EQ(s->load(), FileSettings::LoadOutcome::Loaded);
        for (const auto& [k, v] : kNew) std::holds_alternative<int>(v) ? s->setInt(k, std::get<int>(v))
                                                                       : s->setFloat(k, std::get<float>(v));
        calls.restart();
        calls.noHardLinks = !hardLinks;
        log.lines.clear();
        return s;
    }

    // The calls one good save makes.
    int callsInASave(bool hardLinks) {
        auto s = storeAboutToSave(hardLinks);
        s->flush();
        EXPECT_FALSE(s->writeFailing());
        return calls.calls;
    }

    Values loadedAgain() {
        FileSettings s(path, nullptr);
        EXPECT_NE(s.load(), FileSettings::LoadOutcome::Defaults);
        return s.all();
    }

    std::string path;
    LinesLog log;
    test::ScriptedFileCalls calls;
    double now = 0.0;
};

TEST_F(FileSettingsFaults, EveryCallOfASaveFailingLeavesTheOldFileOrTheNewOne) {
    const std::string oldText = settingsText(kOld);
    const std::string newText = settingsText(kNew);
    int injected = 0, damaged = 0;
    for (bool hardLinks : {true, false}) {
        const int n = callsInASave(hardLinks);
        ASSERT_GE(n, 9) << "create, write, sync, close, backup, rename, folder open, sync, close";
        for (int at = 1; at <= n; ++at) {
            for (int error : {ENOSPC, EIO, EACCES}) {
                SCOPED_TRACE("call " + std::to_string(at) + " failing with " + std::strerror(error) +
                             (hardLinks ? "" : ", no hard links"));
                auto s = storeAboutToSave(hardLinks);
                calls.failAt = at;
                calls.failErrno = error;
                s->flush();
                ++injected;
                const std::string failedCall = calls.names.at(static_cast<std::size_t>(at - 1));
                EXPECT_EQ(s->all(), kNew) << "the game goes on with its values";
                const std::string onDisk = read(path);
                damaged += onDisk != oldText && onDisk != newText;
                EXPECT_TRUE(onDisk == oldText || onDisk == newText) << failedCall << ": " << onDisk;
                EXPECT_LE(log.lines.size(), 1u) << failedCall;
                // Said at once when the save failed; a failure after the new file is in place
                // (the backup, the folder's sync) is a warning and the save stands.
                if (s->writeFailing()) {
                    EXPECT_EQ(onDisk, oldText) << failedCall;
                    EXPECT_EQ(log.lines.size(), 1u) << failedCall;
                }
                // The next good save, tried at once on a new scene.
                calls.failAt = 0;
                const std::size_t said = log.lines.size();
                s->flush();
                s->flushNow();
                EXPECT_FALSE(s->writeFailing()) << failedCall;
                EXPECT_EQ(read(path), newText) << failedCall;
                EXPECT_FALSE(fs::exists(path + ".tmp")) << failedCall;
                EXPECT_LE(log.lines.size(), said + 1) << failedCall;
                EXPECT_EQ(loadedAgain(), kNew);
            }
        }
    }
    EXPECT_EQ(damaged, 0);
    std::printf("[ faults ] %d injected over every call of a save, %d files damaged\n", injected, damaged);
}

// A stop before any call of a save, then the next start: the old state or the new one,
// whole, whether or not the file system has hard links.
TEST_F(FileSettingsFaults, StopAtEveryCallOfASaveLosesNothing) {
    int stops = 0, lost = 0;
    for (bool hardLinks : {true, false}) {
        const int n = callsInASave(hardLinks);
        for (int at = 1; at <= n + 1; ++at) {
            SCOPED_TRACE("stopped before call " + std::to_string(at) + (hardLinks ? "" : ", no hard links"));
            auto s = storeAboutToSave(hardLinks);
            calls.stopAt = at;
            s->flush();
            s.reset();
            ++stops;
            FileSettings next(path, &log);
            const auto outcome = next.load();
            const Values got = next.all();
            lost += got != kOld && got != kNew;
            EXPECT_TRUE(got == kOld || got == kNew) << static_cast<int>(outcome);
            if (at > n) {
                EXPECT_EQ(got, kNew);
            }
        }
    }
    EXPECT_EQ(lost, 0);
    std::printf("[ stops  ] %d stops over every call of a save, %d states lost\n", stops, lost);
}

// A close that fails from the second save on (a failing disk): one try a second at first,
// then fewer and fewer, never more than one a minute, instead of one a frame.
TEST_F(FileSettingsFaults, LastingFailureIsTriedLessAndLessOften) {
    auto s = storeAboutToSave(true);
    calls.failErrno = EIO;
    int closes = 0;
    const int frames = 32481;
    for (int frame = 0; frame < frames; ++frame) {
        now = frame / 60.0;
        const int before = calls.fsyncs;
        calls.failAt = calls.calls + 5;  // every save's close fails (after unlink, create, write, sync)
        s->flush();
        if (calls.fsyncs != before) ++closes;
    }
    EXPECT_TRUE(s->writeFailing());
    EXPECT_EQ(log.lines.size(), 1u);
    // 541 s of play: tries at 0, 1, 3, 7, 15, 31, 63, then a minute apart.
    EXPECT_EQ(closes, 7 + (541 - 63) / 60);
    std::printf("[ retry  ] %d saves tried in %d frames of a lasting failure\n", closes, frames);
}

}  // namespace
}  // namespace sd
