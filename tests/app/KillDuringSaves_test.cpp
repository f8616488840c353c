// The real slapduel-headless on a saved career, killed with SIGKILL just before and just
// after every file call it makes on its settings (kill_shim.c counts them), with hard
// links and without. After each kill the next start must load the state of the last
// save whose file took its place, or the one before it, or the save on its way once it is
// whole in settings.json.tmp: never a mix, never the defaults while a good copy is on disk.
//
// The career starts from each kind of folder a load restores from (a save stopped before
// it took its place, a damaged or missing file with its backup, a bad value), where the
// first saves are the ones most at risk: their calls are all walked, and, with
// SLAPDUEL_KILLS_EVERYWHERE=1 set, every call of the run for every kind.
//
// A first run, unkilled, records the order of the calls and a copy of each saved text;
// every run plays the same seeded script, so the Nth call of a killed run is the Nth of
// that record.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/FileSettings.h"
#include "hosts/common/SettingsText.h"
#include "support/TempDir.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

const std::string kStart =
    R"({"version":1,"ints":{"level":2,"coins":300,"character":1,"player":2},"reals":{"handspeed":275.0}})";
const std::string kOlder = R"({"version":1,"ints":{"level":1,"coins":100,"character":1},"reals":{}})";
const std::string kTorn = kStart.substr(0, 40);
const std::string kBadCoins =
    R"({"version":1,"ints":{"level":2,"coins":"x","character":1,"player":2},"reals":{"handspeed":275.0}})";
constexpr int kParallel = 4;

// The files a run starts from: settings.json, .tmp and .bak (empty: none).
struct Start {
    const char* what;
    std::string main, tmp, bak;
};
const Start kStarts[] = {
    {"a saved career", kStart, "", ""},
    {"a save stopped before it took its place", kOlder, kStart, kOlder},
    {"a damaged file and its backup", kTorn, "", kStart},
    {"a missing file and its backup", "", "", kStart},
    {"a bad value and its backup", kBadCoins, "", kStart},
};
constexpr std::size_t kStartKinds = std::size(kStarts);

struct Kill {
    long at;
    bool after;
    bool noLinks;
    std::size_t start;
};

class KillDuringSaves : public test::TempDirTest {
protected:
    KillDuringSaves() : TempDirTest("slapduel-kills") {}

    // A folder holding the files a run starts from.
    fs::path freshFolder(const std::string& name, const Start& start) {
        const fs::path d = dir / name;
        fs::remove_all(d);
        fs::create_directories(d);
        if (!start.main.empty()) std::ofstream(d / "settings.json") << start.main;
        if (!start.tmp.empty()) std::ofstream(d / "settings.json.tmp") << start.tmp;
        if (!start.bak.empty()) std::ofstream(d / "settings.json.bak") << start.bak;
        return d;
    }

    // Starts the driver on the folder's settings with the shim's variables; returns its pid.
    pid_t start(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& vars) {
        const std::string script = std::string(SLAPDUEL_SOURCE_DIR) + "/tests/app/saves.script";
        const std::string settings = (folder / "settings.json").string();
        const std::string prefix = folder.string() + "/";
        pid_t pid = fork();
        if (pid == 0) {
            setenv("LD_PRELOAD", SLAPDUEL_KILL_SHIM, 1);
            setenv("SLAPDUEL_SHIM_DIR", prefix.c_str(), 1);
            // The sanitizers' runtime need not come first for this.
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options = std::string(asan ? asan : "") + ":verify_asan_link_order=0:detect_leaks=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
            for (const auto& [k, v] : vars) setenv(k.c_str(), v.c_str(), 1);
            if (!std::freopen("/dev/null", "w", stderr)) _exit(127);
            execl(SLAPDUEL_HEADLESS_BIN, SLAPDUEL_HEADLESS_BIN, "--script", script.c_str(), "--settings",
                  settings.c_str(), "--trace", "/dev/null", "--seed", "3", static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    static std::map<std::string, SettingValue> loadFrom(const fs::path& folder) {
        FileSettings s((folder / "settings.json").string(), nullptr);
        s.load();
        return s.all();
    }
};

// What an unkilled run does: its counted calls, and the saves among them.
struct Record {
    long calls = 0;
    std::vector<long> renameAt;  // call numbers of the renames over settings.json
    std::vector<std::map<std::string, SettingValue>> states;  // [0]: the start, [k]: save k
};

TEST_F(KillDuringSaves, EveryKillLoadsTheLastSaveOrTheOneBefore) {
    const char* everywhere = std::getenv("SLAPDUEL_KILLS_EVERYWHERE");
    const bool walkAll = everywhere && std::string(everywhere) == "1";
    // [start kind][no links]
    Record records[kStartKinds][2];
    for (std::size_t k = 0; k < kStartKinds; ++k)
        for (bool noLinks : {false, true}) {
            Record& r = records[k][noLinks];
            const std::string mode = std::to_string(k) + (noLinks ? "-nolinks" : "-links");
            const fs::path record = freshFolder("record-" + mode, kStarts[k]);
            // What a load of the start gives, before anything is saved.
            r.states.push_back(loadFrom(freshFolder("start-" + mode, kStarts[k])));
            const fs::path snaps = dir / ("snaps-" + mode);
            fs::create_directories(snaps);
            const fs::path callLog = dir / ("calls-" + mode + ".log");
            std::vector<std::pair<std::string, std::string>> vars = {{"SLAPDUEL_SHIM_LOG", callLog.string()},
                                                                     {"SLAPDUEL_SHIM_SNAPS", snaps.string() + "/"}};
            if (noLinks) vars.push_back({"SLAPDUEL_SHIM_NO_LINKS", "1"});
            int status = 0;
            waitpid(start(record, vars), &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << kStarts[k].what << ": the unkilled run fails: " << status;
            std::ifstream in(callLog);
            std::string op, path;
            long n = 0;
            for (std::string line; std::getline(in, line);) {
                std::istringstream l(line);
                l >> n >> op >> path;
                r.calls = n;
                if (op == "rename" && path == (record / "settings.json").string()) r.renameAt.push_back(n);
            }
            ASSERT_GE(r.renameAt.size(), 5u) << "the script saves at least five times";
            std::string why;
            for (std::size_t i = 1; i <= r.renameAt.size(); ++i)
                r.states.push_back(parseSettingsText(read(snaps / std::to_string(i)), why)->values);
        }

    std::vector<Kill> kills;
    for (std::size_t k = 0; k < kStartKinds; ++k)
        for (bool noLinks : {false, true}) {
            const Record& r = records[k][noLinks];
            // The plain career everywhere; after a restore, up to the end of the second save.
            const long last = walkAll || k == 0 ? r.calls : r.renameAt[1];
            for (long at = 1; at <= last; ++at)
                for (bool after : {false, true}) kills.push_back({at, after, noLinks, k});
        }

    int lost = 0, older = 0, newer = 0, tried = 0;
    std::map<std::size_t, int> triedFrom;
    std::map<pid_t, std::pair<Kill, fs::path>> running;
    auto reap = [&] {
        int st = 0;
        const pid_t pid = waitpid(-1, &st, 0);
        ASSERT_GT(pid, 0);
        auto [kill, folder] = running.at(pid);
        running.erase(pid);
        ++tried;
        ++triedFrom[kill.start];
        const Record& r = records[kill.start][kill.noLinks];
        const std::string what = std::string(kStarts[kill.start].what) + ": killed " + (kill.after ? "after" : "before") +
                                 " call " + std::to_string(kill.at) + (kill.noLinks ? " without hard links" : "");
        EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) << what << ": status " << st;
        // Saves whose file took its place before the kill.
        std::size_t done = 0;
        while (done < r.renameAt.size() &&
               (r.renameAt[done] < kill.at || (kill.after && r.renameAt[done] == kill.at)))
            ++done;
        const auto got = loadFrom(folder);
        if (got == r.states[done]) return;
        // The save on its way, already whole in settings.json.tmp.
        if (done < r.renameAt.size() && got == r.states[done + 1]) {
            ++newer;
            return;
        }
        if (done > 0 && got == r.states[done - 1]) {
            ++older;
            return;
        }
        ++lost;
        ADD_FAILURE() << what << ": loaded none of saves " << done - (done > 0) << " to " << done + 1;
    };
    for (std::size_t i = 0; i < kills.size(); ++i) {
        const Kill& k = kills[i];
        const std::string name = "run" + std::to_string(i % (kParallel * 2));
        // A folder is laid anew only once its last run has been checked.
        auto busy = [&] {
            for (const auto& [pid, job] : running)
                if (job.second == dir / name) return true;
            return false;
        };
        while (running.size() >= kParallel || busy()) reap();
        const fs::path folder = freshFolder(name, kStarts[k.start]);
        std::vector<std::pair<std::string, std::string>> vars = {{"SLAPDUEL_SHIM_KILL_AT", std::to_string(k.at)}};
        if (k.after) vars.push_back({"SLAPDUEL_SHIM_AFTER", "1"});
        if (k.noLinks) vars.push_back({"SLAPDUEL_SHIM_NO_LINKS", "1"});
        running[start(folder, vars)] = {k, folder};
    }
    while (!running.empty()) reap();
    std::string from;
    for (const auto& [k, n] : triedFrom) from += std::string(from.empty() ? "" : ", ") + std::to_string(n) + " " + kStarts[k].what;
    std::printf("[ kills  ] %d kills (%s): %d lost; %d loaded the save on its way, %d the one before the last\n", tried,
                from.c_str(), lost, newer, older);
    EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace sd
