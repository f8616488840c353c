/*
 * Turns command-line words into the settings of a balance run. Each option is registered with a
 * reader that holds a reference into `options`; nothing is written until parse() runs at the end,
 * and then the cross-option rule sees the finished lists. The readers store a value only after
 * checking it, so an option left out keeps the default already in `options`. When parse() fails,
 * options read before the bad one have already been stored, so the caller must look at `run`
 * before using them.
 */
#include "app/BalanceArgs.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace sd::app {

namespace {

// Each option's limit goes both to range(), for the message, and to whole(), for the check, so the
// two agree. They must fit in an int, because whole() casts to one.
constexpr std::uint64_t kMostCareers = 1000000;
constexpr std::uint64_t kMostLevels = 10000;
constexpr std::uint64_t kMostRetries = 1000;
constexpr std::uint64_t kMostJobs = 1024;
// Career indices are ints, and a run of more careers would not finish anyway.
constexpr std::uint64_t kMostCareersInAll = 10000000;

// A whole number from `least` to `most` into `out`.
auto whole(int& out, std::uint64_t least, std::uint64_t most) {
    return [&out, least, most](const std::string& v) {
        std::uint64_t n = 0;
        // readWhole takes no minus sign, so "-1" fails here instead of wrapping to a huge number.
        if (!readWhole(v, n) || n < least || n > most) return false;
        out = static_cast<int>(n);
        return true;
    };
}

std::string range(std::uint64_t least, std::uint64_t most) {
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

// Comma-separated items, none empty, none twice.
template <class T, class Read>
bool readList(const std::string& text, std::vector<T>& out, Read read) {
    std::vector<T> items;
    // getline yields no item after a final comma, so "0.2,0.4," would pass as two items. With one
    // more comma it yields a third, empty item, which `read` can refuse.
    std::stringstream in(text + ",");
    for (std::string item; std::getline(in, item, ',');) {
        std::optional<T> v = read(item);
        // Values are compared, not spellings: "0.5,0.50" counts as a repeat.
        if (!v || std::find(items.begin(), items.end(), *v) != items.end()) return false;
        items.push_back(*v);
    }
    if (items.empty()) return false;
    // Replaced only once the whole list is good, so a bad item leaves the old list whole.
    out = std::move(items);
    return true;
}

}  // namespace

ParseResult parseBalanceArgs(const std::vector<std::string>& args, balance::BalanceOptions& options) {
    CommandLine cl("slapduel-balance",
                   "Plays whole careers of Slap Duel headless with a modelled player, for each skill and upgrade "
                   "policy, and writes every match to DIR/matches.csv (and, with --report, an HTML report with "
                   "plots beside it). Exit 0: written; 1: a career or a file failed; 2: bad arguments.");
    cl.value("--careers", "N", "Careers for each skill and each policy (default 20)", range(1, kMostCareers),
             whole(options.careers, 1, kMostCareers));
    cl.value("--levels", "L", "A career that wins level L is complete (default 30)", range(1, kMostLevels),
             whole(options.rules.levels, 1, kMostLevels));
    cl.value("--skills", "S1,S2,...",
             "Aiming skills from 0 to 1, as the headless bot's: the tap lands within (1 - skill) of the "
             "meter's half width from its middle (default 0.2,0.4,0.6,0.8,1)",
             "numbers from 0 to 1, separated by commas, each once", [&options](const std::string& v) {
                 return readList(v, options.skills, [](const std::string& item) -> std::optional<double> {
                     double d = 0.0;
                     if (!readFiniteReal(item, d) || d < 0.0 || d > 1.0) return std::nullopt;
                     return d;
                 });
             });
    cl.value("--policies", "P1,P2,...",
             "Upgrade policies: none, health (health first), power (slap power first), alternate, any (the "
             "cheaper whenever affordable) (default all five)",
             "none, health, power, alternate or any, separated by commas, each once",
             [&options](const std::string& v) {
                 // The accepted names are parsePolicy's; the help and the message above list them
                 // by hand, so a new policy has to be added there too.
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
    // Optional, so that a seed of 0 can be told from no seed, which leaves options.seed alone.
    std::optional<std::uint64_t> seed;
    addSeedOption(cl, seed);
    addStepOption(cl, options.rules.stepSeconds, "The fixed step (default 1/30)");
    cl.value("--jobs", "J", "Worker processes (default: one a core)", range(1, kMostJobs),
             whole(options.jobs, 1, kMostJobs));
    cl.value("--out", "DIR", "Write matches.csv (and the report) into DIR (default ./balance)", "a folder name",
             [&options](const std::string& v) {
                 options.outDir = v;
                 return true;
             });
    cl.flag("--report", "Also write DIR/report.html and its plots (needs python3-matplotlib)", options.report);
    cl.rule([&options] {
        // Each option can be in range and the product still too large: 1000000 careers with 5
        // skills and 5 policies make 25000000, over the 10000000 allowed.
        const std::uint64_t all = static_cast<std::uint64_t>(options.careers) * options.skills.size() *
                                  options.policies.size();
        if (all > kMostCareersInAll)
            return "at most " + std::to_string(kMostCareersInAll) + " careers in all, got " + std::to_string(all);
        return std::string();
    });
    cl.footer("The same arguments give the same matches.csv, byte for byte, whatever --jobs is.");
    ParseResult r = cl.parse(args);
    if (seed) options.seed = *seed;
    return r;
}

}  // namespace sd::app
