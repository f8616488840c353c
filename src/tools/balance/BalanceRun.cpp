/*
 * Plays one balance run from options to files. The rule table and the sweep give the points, the
 * points and the other options give a plan of careers, and a shard or a single career narrows that
 * plan to a stretch. The metadata is written first; the pool then plays the stretch and hands rows
 * back through callbacks, which append them to temporary files. These get their final names once
 * the pool is done, and the optional report is made last, since it reads the finished CSV.
 */
#include "tools/balance/BalanceRun.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "hosts/common/Printable.h"
#include "tools/balance/CareerPool.h"
#include "tools/balance/ProgressBar.h"
#include "tools/balance/Report.h"
#include "tools/balance/RulesFile.h"

#ifndef SLAPDUEL_VERSION
// Stands in when the build defines no version, so the metadata still has the field.
#define SLAPDUEL_VERSION "unknown"
#endif

namespace sd::balance {

// The affinity mask comes first because a process may be held to fewer CPUs than are online. If
// that call fails, the online count is used, and 1 if that is unknown too.
int usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

namespace {

namespace fs = std::filesystem;

// Returns the exit code, so a caller can report and leave in one statement.
int fail(const std::string& text) {
    std::fprintf(stderr, "slapduel-balance: %s\n", printable(text).c_str());
    return 1;
}

// A file written as the run goes, beside its final name, and renamed over it at the end: a
// reader never sees half a run under the final name.
class StreamedFile {
public:
    // The suffix goes after the whole name, matches.csv to matches.csv.part, in the same folder,
    // so the rename stays within one file system. path_ must stay declared before tmp_, which is
    // built from it.
    explicit StreamedFile(fs::path path) : path_(std::move(path)), tmp_(path_.string() + ".part") {
        out_.open(tmp_, std::ios::binary | std::ios::trunc);
    }
    std::ofstream& out() { return out_; }
    bool finish(std::string& why) {
        // Buffered rows may not have reached the disk yet; flushing first lets a failed write show
        // before the rename, and the file under the final name is then left as it was.
        out_.flush();
        if (!out_) {
            why = "cannot write " + tmp_.string() + ": " + std::strerror(errno);
            return false;
        }
        out_.close();
        std::error_code ec;
        fs::rename(tmp_, path_, ec);
        if (ec) {
            why = "cannot write " + path_.string() + ": " + ec.message();
            return false;
        }
        return true;
    }
    bool failed() const { return !out_; }

private:
    fs::path path_;
    fs::path tmp_;
    std::ofstream out_;
};

bool writeWhole(const fs::path& path, const std::string& text, std::string& why) {
    StreamedFile f(path);
    f.out() << text;
    return f.finish(why);
}

std::string policies(const std::vector<UpgradePolicy>& ps) {
    std::string s;
    for (UpgradePolicy p : ps) s += (s.empty() ? "" : ",") + std::string(policyName(p));
    return s;
}

}  // namespace

std::string runMetadata(const BalanceOptions& o, const std::vector<SweepPoint>& points, int careersInAll) {
    nlohmann::ordered_json j;
    j["tool"] = "slapduel-balance";
    j["version"] = SLAPDUEL_VERSION;
    j["command"] = o.command;
    j["seed"] = o.seed;
    j["careers"] = o.careers;
    j["careersInAll"] = careersInAll;
    j["levels"] = o.rules.levels;
    j["retries"] = o.rules.retries;
    j["skills"] = o.skills;
    j["policies"] = policies(o.policies);
    j["ads"] = o.rules.watchAds ? "watch" : "skip";
    j["adFill"] = o.rules.adFill;
    j["dt"] = o.rules.stepSeconds;
    j["player"] = o.rules.player == PlayerModel::Time ? "time" : "aim";
    j["shard"] = std::to_string(o.shard) + "/" + std::to_string(o.shards);
    // Null when no single career was asked for, which keeps it apart from career 0.
    j["career"] = o.onlyCareer ? nlohmann::ordered_json(*o.onlyCareer) : nlohmann::ordered_json();
    j["fromSettings"] = o.settingsFile;
    j["rulesFile"] = o.rulesFile;
    j["rules"] = nlohmann::ordered_json::parse(rulesText(o.table));
    // Sixteen hex digits and the terminator fit. The hash is kept as text because many JSON
    // readers hold numbers as doubles, which cannot carry all 64 bits.
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(rulesHash(o.table)));
    j["rulesHash"] = hash;
    nlohmann::ordered_json sweep = nlohmann::ordered_json::array();
    for (const SweepAxis& a : o.sweep) sweep.push_back({{"name", a.name}, {"values", a.values}});
    j["sweep"] = sweep;
    nlohmann::ordered_json pts = nlohmann::ordered_json::array();
    for (const SweepPoint& p : points) {
        // The buffer can be used again for each point, as the JSON value takes its own copy of the
        // text.
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(rulesHash(p.rules)));
        pts.push_back({{"point", p.label}, {"rulesHash", hash}});
    }
    j["points"] = pts;
    return j.dump(2);
}

int runBalance(const BalanceOptions& o) {
    if (o.printRules) {
        std::fputs(rulesText(o.table).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::vector<SweepPoint> points;
    std::string why;
    if (!sweepPoints(o.table, o.sweep, points, why)) return fail(why);  // the arguments were checked
    const CareerPlan plan(o.careers, o.skills, o.policies, o.seed, points);
    Stretch careers = shareOf(plan.size(), o.shard, o.shards);
    if (o.onlyCareer) {
        if (*o.onlyCareer >= plan.size())
            return fail("career " + std::to_string(*o.onlyCareer) + " is not in this run (it has " +
                        std::to_string(plan.size()) + ")");
        // A stretch ends one past its last career: career 7 gives 7 to 8. It replaces the shard's
        // share.
        careers = {*o.onlyCareer, *o.onlyCareer + 1};
    }

    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    if (ec) return fail("cannot make the folder " + o.outDir + ": " + ec.message());
    const fs::path csv = fs::path(o.outDir) / "matches.csv";
    // Records plan.size(), the careers of the whole run, not just this shard's share.
    if (!writeWhole(fs::path(o.outDir) / "matches.json", runMetadata(o, points, plan.size()) + "\n",
                    why))
        return fail(why);
    StreamedFile rows(csv);
    // The shares after the first have no header: the N files one after the other are the
    // one-machine file.
    if (o.shard == 1) rows.out() << kMatchesCsvHeader << '\n';
    std::optional<StreamedFile> slaps;
    if (!o.slapsFile.empty()) {
        slaps.emplace(o.slapsFile);
        if (o.shard == 1) slaps->out() << kSlapsCsvHeader << '\n';
    }
    if (rows.failed() || (slaps && slaps->failed()))
        return fail("cannot write " + (rows.failed() ? csv.string() : o.slapsFile) + ": " + std::strerror(errno));

    ProgressBar bar(stderr, ::isatty(STDERR_FILENO) == 1);
    // Starts with the total filled in, so the closing update has it even if no progress was
    // reported.
    PoolProgress last{.careersTotal = careers.end - careers.first};
    const PoolTask task{.plan = plan,
                        .careers = careers,
                        .rules = o.rules,
                        .slaps = slaps.has_value(),
                        .jobs = o.jobs > 0 ? o.jobs : usableCpus()};
    const PoolResult result = playCareers(
        task,
        [&](const CareerOutput& out) {
            // Nothing is sorted here: the order of the file is the order in which the pool hands
            // careers over.
            rows.out() << out.rows;
            if (slaps) slaps->out() << out.slaps;
        },
        [&](const PoolProgress& p) {
            last = p;
            bar.update(p);
        });
    bar.finish(last);
    // The slaps file is finished only if the rows were; otherwise it keeps its temporary name.
    if (!rows.finish(why) || (slaps && !slaps->finish(why))) return fail(why);
    std::fprintf(stderr, "slapduel-balance: wrote %s (%lld matches)\n", printable(csv.string()).c_str(), last.matches);
    if (result.careersFailed > 0)
        std::fprintf(stderr, "slapduel-balance: %d careers could not finish; their last rows say why\n",
                     result.careersFailed);
    if (o.report) {
        if (!makeReport({csv.string()}, o.outDir, why)) return fail(why);
        std::fprintf(stderr, "slapduel-balance: wrote %s\n",
                     printable((fs::path(o.outDir) / "report.html").string()).c_str());
    }
    return 0;
}

}  // namespace sd::balance
