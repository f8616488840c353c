#include "tools/balance/BalanceRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "hosts/common/Printable.h"
#include "tools/balance/CareerPool.h"
#include "tools/balance/ProgressBar.h"
#include "tools/balance/Report.h"

namespace sd::balance {

namespace {

namespace fs = std::filesystem;

int fail(const std::string& text) {
    std::fprintf(stderr, "slapduel-balance: %s\n", printable(text).c_str());
    return 1;
}

int defaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// Whole or not at all: written beside, then renamed over the old file.
bool writeCsv(const fs::path& path, const std::vector<std::vector<std::string>>& rows, std::string& why) {
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << kMatchesCsvHeader << '\n';
        for (const auto& career : rows)
            for (const std::string& row : career) out << row << '\n';
        out.flush();
        if (!out) {
            why = "cannot write " + tmp.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        why = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

int runBalance(const BalanceOptions& o) {
    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    if (ec) return fail("cannot make the folder " + o.outDir + ": " + ec.message());

    const std::vector<CareerSpec> plan = planCareers(o.careers, o.skills, o.policies, o.seed);
    const std::vector<int> order = handOutOrder(plan, o.careers);
    ProgressBar bar(stderr, ::isatty(STDERR_FILENO) == 1);
    PoolProgress last{.careersTotal = static_cast<int>(plan.size())};
    PoolResult result = playCareers(plan, order, o.rules, o.jobs > 0 ? o.jobs : defaultJobs(),
                                    [&](const PoolProgress& p) {
                                        last = p;
                                        bar.update(p);
                                    });
    bar.finish(last);
    if (!result.ok) return fail(result.why);

    const fs::path csv = fs::path(o.outDir) / "matches.csv";
    std::string why;
    if (!writeCsv(csv, result.rows, why)) return fail(why);
    std::fprintf(stderr, "slapduel-balance: wrote %s (%lld matches)\n", printable(csv.string()).c_str(), last.matches);
    if (o.report) {
        if (!makeReport(csv.string(), o.outDir, why)) return fail(why);
        std::fprintf(stderr, "slapduel-balance: wrote %s\n",
                     printable((fs::path(o.outDir) / "report.html").string()).c_str());
    }
    return 0;
}

}  // namespace sd::balance
