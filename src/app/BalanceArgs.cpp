/*
 * Turns the balance lab's command line into a filled BalanceOptions. Each option is declared with
 * its help text, a description of valid input and a small reader that writes straight into the
 * options, and then cl.parse does the reading. Single values are checked by their own readers,
 * while checks that need several options, or the contents of named files, sit in rules. Those
 * rules load the tuning table first, because swept values are tried against it. Default values are
 * not set here: they are whatever the options hold on entry, so the defaults quoted in the help
 * must be kept in step by hand.
 */
#include "app/BalanceArgs.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "hosts/common/Files.h"
#include "hosts/common/SettingsText.h"
#include "tools/balance/RulesFile.h"

namespace sd::app {

namespace {

// The limits handed to whole end up in an int, so none may be raised past 2147483647. This one
// bounds careers for a single skill and policy; the product over the whole grid has its own limit
// below.
constexpr std::uint64_t kMostCareers = 1000000;
constexpr std::uint64_t kMostLevels = 10000;
constexpr std::uint64_t kMostRetries = 1000;
constexpr std::uint64_t kMostJobs = 1024;
// Career indices are ints, and a run of more careers would not finish anyway.
constexpr std::uint64_t kMostCareersInAll = 10000000;

// A whole number from `least` to `most` into `out`.
auto whole(int& out, std::uint64_t least, std::uint64_t most) {
    // The bounds are captured by copy because they are gone once whole returns. The target is
    // captured by reference, so it must outlive the parse.
    return [&out, least, most](const std::string& v) {
        std::uint64_t n = 0;
        // The range is tested on the 64-bit number, before the cast: 4294967297 narrowed first
        // would turn into 1 and pass. On refusal the target keeps its old value.
        if (!readWhole(v, n) || n < least || n > most) return false;
        out = static_cast<int>(n);
        return true;
    };
}

// Words the bounds for the option's description. It is not tied to the reader, so both must be
// given the same two numbers.
std::string range(std::uint64_t least, std::uint64_t most) {
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

// Comma-separated items, none empty, none twice.
template <class T, class Read>
bool readList(const std::string& text, std::vector<T>& out, Read read) {
    std::vector<T> items;
    // The added comma exposes a trailing empty item, which getline would otherwise drop: "1,"
    // becomes "1,," and gives "1" and then "", which the item reader has to refuse.
    std::stringstream in(text + ",");
    for (std::string item; std::getline(in, item, ',');) {
        std::optional<T> v = read(item);
        // Duplicates are found by parsed value, not spelling: as skills, "0.5,0.50" is refused
        // because both read as the same double.
        if (!v || std::find(items.begin(), items.end(), *v) != items.end()) return false;
        items.push_back(*v);
    }
    if (items.empty()) return false;
    // Replaces the old list, defaults included, and only after every item has been accepted.
    out = std::move(items);
    return true;
}

// The tuning file over the shipped numbers, then each swept value over those; the saved
// settings a career starts from. Empty, or what is wrong.
std::string readFiles(balance::BalanceOptions& o) {
    std::string text;
    std::string why;
    if (!o.rulesFile.empty()) {
        if (readWholeFile(o.rulesFile, text, why) != FileRead::Ok) return "cannot read " + o.rulesFile + ": " + why;
        if (!balance::readRules(text, o.table, why)) return o.rulesFile + ": " + why;
    }
    // Must come after the rules file is loaded, since the values are tried on the resulting table.
    for (const balance::SweepAxis& a : o.sweep)
        for (const std::string& v : a.values) {
            // A fresh copy for each value keeps the trial out of the table the run uses. Each
            // value is therefore tried alone, not together with values of other axes.
            RuleTable probe = o.table;
            if (!balance::setRule(probe, a.name, v, why)) return "--sweep: " + why;
        }
    if (!o.settingsFile.empty()) {
        if (readWholeFile(o.settingsFile, text, why) != FileRead::Ok)
            return "cannot read " + o.settingsFile + ": " + why;
        auto read = parseSettingsText(text, why);
        if (!read) return o.settingsFile + ": " + why;
        o.rules.startSettings = std::move(read->values);
    }
    return {};
}

}  // namespace

ParseResult parseBalanceArgs(const std::vector<std::string>& args, balance::BalanceOptions& options) {
    CommandLine cl("slapduel-balance",
                   "Plays whole careers of Slap Duel headless with a modelled player, for each skill and upgrade "
                   "policy, and writes every match to DIR/matches.csv (and, with --report, an HTML report with "
                   "plots beside it). Exit 0: written (a career that cannot finish says so in its last row); 1: a file "
                   "could not be written; 2: bad arguments.");
    cl.value("--careers", "N", "Careers for each skill and each policy (default 20)", range(1, kMostCareers),
             whole(options.careers, 1, kMostCareers));
    cl.value("--levels", "L", "A career that wins level L is complete (default 30)", range(1, kMostLevels),
             whole(options.rules.levels, 1, kMostLevels));
    cl.value("--skills", "S1,S2,...",
             "Skills from 0 to 1: how narrow the player's timing error is (see --player) "
             "(default 0.2,0.4,0.6,0.8,1)",
             "numbers from 0 to 1, separated by commas, each once", [&options](const std::string& v) {
                 // The return type is spelled out because nullopt and a double would not deduce to
                 // one type.
                 return readList(v, options.skills, [](const std::string& item) -> std::optional<double> {
                     double d = 0.0;
                     // Both comparisons are false for NaN, so it is the finite read, not the range
                     // test, that has to keep it out.
                     if (!readFiniteReal(item, d) || d < 0.0 || d > 1.0) return std::nullopt;
                     return d;
                 });
             });
    cl.value("--policies", "P1,P2,...",
             "Upgrade policies: none, health (health first), power (slap power first), alternate, any (the "
             "cheaper whenever affordable) (default all five)",
             "none, health, power, alternate or any, separated by commas, each once",
             [&options](const std::string& v) {
                 return readList(v, options.policies, [](const std::string& item) {
                     return balance::parsePolicy(item);
                 });
             });
    cl.value("--ads", "watch|skip", "Whether the player watches the rewarded ad a result offers (default watch)",
             "watch or skip", [&options](const std::string& v) {
                 if (v != "watch" && v != "skip") return false;
                 options.rules.watchAds = v == "watch";
                 return true;
             });
    cl.value("--retries", "R", "Retries of a lost level before the player gives up (default 5)",
             range(0, kMostRetries), whole(options.rules.retries, 0, kMostRetries));
    // Stays empty when no seed is given, so that the seed already in the options survives.
    std::optional<std::uint64_t> seed;
    addSeedOption(cl, seed);
    addStepOption(cl, options.rules.stepSeconds, "The fixed step (default 1/30)");
    cl.value("--jobs", "J", "Careers played at once, each on a thread (default: one for each CPU this process may use)", range(1, kMostJobs),
             whole(options.jobs, 1, kMostJobs));
    cl.value("--player", "time|aim",
             "How the player taps: time, a timing error in milliseconds around the marker's crossing of the "
             "middle, its spread from 200 ms at skill 0 to 15 ms at skill 1 (default); aim, the headless bot's "
             "aim at a spot within (1 - skill) of the half width",
             "time or aim", [&options](const std::string& v) {
                 if (v != "time" && v != "aim") return false;
                 options.rules.player = v == "time" ? balance::PlayerModel::Time : balance::PlayerModel::Aim;
                 return true;
             });
    cl.value("--ad-fill", "P", "The share of results at which a rewarded ad is there to offer (default 1)",
             "a number from 0 to 1", [&options](const std::string& v) {
                 double d = 0.0;
                 if (!readFiniteReal(v, d) || d < 0.0 || d > 1.0) return false;
                 options.rules.adFill = d;
                 return true;
             });
    cl.flag("--print-rules", "Write every rule number the lab can change (the shipped ones, or --rules FILE's) "
                             "to standard output, in the format --rules reads, and exit",
            options.printRules);
    // Only the name is stored here. The file is read after all options, so --rules may come before
    // or after --sweep.
    cl.value("--rules", "FILE", "Play with the rule numbers of this JSON file (the names --print-rules writes)",
             "a file name", [&options](const std::string& v) {
                 options.rulesFile = v;
                 return true;
             });
    cl.values("--sweep", "NAME=A,B,...",
              "Play every value of this rule number (repeat for a grid); each row names its point",
              "a rule name, '=', and values separated by commas", [&options](const std::string& v) {
                  // Splits at the first '=': "x=1,2" gives the name x and the values 1 and 2.
                  // Whether such a rule exists and takes these values is left to readFiles, when
                  // the table is complete.
                  const std::size_t eq = v.find('=');
                  if (eq == std::string::npos || eq == 0) return false;
                  balance::SweepAxis axis;
                  axis.name = v.substr(0, eq);
                  // Each axis multiplies the grid, so a second one for the same rule is refused,
                  // not merged into the first.
                  if (std::any_of(options.sweep.begin(), options.sweep.end(),
                                  [&](const balance::SweepAxis& a) { return a.name == axis.name; }))
                      return false;
                  // Values stay text here, so duplicates are compared as written; setRule
                  // interprets them later.
                  if (!readList(v.substr(eq + 1), axis.values,
                                [](const std::string& item) -> std::optional<std::string> {
                                    if (item.empty()) return std::nullopt;
                                    return item;
                                }))
                      return false;
                  options.sweep.push_back(std::move(axis));
                  return true;
              });
    cl.value("--shard", "K/N", "Play the K-th of N shares of the careers (the N files, one after the other, "
                               "are the one-machine file; only the first has the header)",
             "K/N with 1 <= K <= N <= 100000", [&options](const std::string& v) {
                 const std::size_t slash = v.find('/');
                 std::uint64_t k = 0;
                 std::uint64_t n = 0;
                 // The slash test must come first. With no slash, both substr calls would return
                 // the whole text, and "5" would pass as 5/5.
                 if (slash == std::string::npos || !readWhole(v.substr(0, slash), k) ||
                     !readWhole(v.substr(slash + 1), n) || k < 1 || n < 1 || k > n || n > 100000)
                     return false;
                 options.shard = static_cast<int>(k);
                 options.shards = static_cast<int>(n);
                 return true;
             });
    cl.value("--career", "N", "Play career N alone (0 first): its rows as in the whole run",
             range(0, kMostCareersInAll - 1), [&options](const std::string& v) {
                 std::uint64_t n = 0;
                 // Careers count from 0, so the highest index accepted is 9999999.
                 if (!readWhole(v, n) || n >= kMostCareersInAll) return false;
                 options.onlyCareer = static_cast<int>(n);
                 return true;
             });
    cl.value("--from-settings", "FILE", "Start every career from this saved settings file instead of a first run",
             "a file name", [&options](const std::string& v) {
                 options.settingsFile = v;
                 return true;
             });
    cl.value("--slaps", "FILE", "Also write every landed slap to FILE, one row a slap", "a file name",
             [&options](const std::string& v) {
                 options.slapsFile = v;
                 return true;
             });
    cl.value("--out", "DIR", "Write matches.csv (and the report) into DIR (default ./balance)", "a folder name",
             [&options](const std::string& v) {
                 options.outDir = v;
                 return true;
             });
    cl.flag("--report", "Also write DIR/report.html and its plots (needs python3-matplotlib)", options.report);
    cl.rule([&options] {
        // Starts at 1 so that a run without a sweep counts as one point.
        std::uint64_t points = 1;
        for (const balance::SweepAxis& a : options.sweep) points *= a.values.size();
        // For example, 20 careers, 5 skills, 5 policies and sweeps of 3 and 2 values make 20 * 5 *
        // 5 * 6 = 3000 careers. The cast comes first so that the product is taken in 64 bits.
        const std::uint64_t all = static_cast<std::uint64_t>(options.careers) * options.skills.size() *
                                  options.policies.size() * points;
        if (points > kMostCareersInAll || all > kMostCareersInAll)
            return "at most " + std::to_string(kMostCareersInAll) + " careers in all, got " + std::to_string(all);
        // Written as std::string because all returns of the lambda must have the same type. A
        // shard of 1/1 is the whole run, so it may go with --career.
        if (options.onlyCareer && options.shards > 1) return std::string("--career and --shard do not go together");
        return std::string();
    });
    // The files, once every option is read: their own words say what is wrong with them.
    cl.rule([&options] { return readFiles(options); });
    cl.footer("The same arguments give the same matches.csv, byte for byte, whatever --jobs is.");
    ParseResult r = cl.parse(args);
    // Only after the parse can seed hold a value.
    if (seed) options.seed = *seed;
    options.command = args;
    return r;
}

}  // namespace sd::app
