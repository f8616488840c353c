// The long soak: many thousand whole matches on the real scenes, in sessions of one driver
// each (a saved career at some level, played match after match with a trip home between),
// across seeds, skills, levels, and ad fill on and off. Every frame is watched for the
// exchange's invariants (tests/support/ExchangeWatch.h, shared with the suite's soak).
// It prints the matches played, the errors, the stuck matches (no knockout within the
// bot's limit), the most ads the client held, and the resident memory at the start, at its
// peak and at the end, which must stay flat.
//
//     build/bin/soak [--matches N] [--per-session M] [--menu-hours H]
//
// (default 10000, 50 and 0). With --menu-hours, one world is then left in the menu for H
// game-hours without ad fill, asking for its rewarded ad again after every failed load,
// and its resident memory must not grow with the hours.
//
// Exit 1 when any match broke an invariant, stuck or failed. Not part of ctest: about
// three minutes on one core.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/headless/Driver.h"
#include "support/ExchangeWatch.h"

namespace {

// Resident memory in kB, from /proc (VmRSS) or its peak (VmHWM).
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

std::string sessionScript(int matches, double skill) {
    std::ostringstream s;
    s << "until shown mainPanel 10\n";
    for (int i = 0; i < matches; ++i) {
        s << "press openCareer\npress resumeCareer\nuntil scene 1 5\nautoplay " << skill
          << "\nuntil shown goHome 8\nwait 3\npress goHome\nuntil scene 0 3\n";
    }
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    int total = 10000;
    int perSession = 50;
    int menuHours = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--matches") == 0) total = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--per-session") == 0) perSession = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--menu-hours") == 0) menuHours = std::atoi(argv[i + 1]);
    }
    perSession = std::max(1, perSession);
    const double skills[] = {0.0, 0.35, 0.6, 0.85, 1.0};
    const long rssStart = statusKb("VmRSS:");
    int matches = 0, errors = 0, stuck = 0, faults = 0, sessions = 0;
    std::size_t mostAds = 0;
    for (int played = 0; played < total; ++sessions) {
        const int n = std::min(perSession, total - played);
        const double skill = skills[sessions % 5];
        const int level = 1 + (sessions * 7) % 30;
        const bool fill = sessions % 2 == 0;
        sd::test::ExchangeWatch watch;
        sd::headless::DriverOptions opts;
        opts.seed = 5000 + static_cast<std::uint64_t>(sessions);
        opts.stepSeconds = 1.0f / 30.0f;
        opts.adFill = fill;
        opts.keepTrace = true;
        opts.initialSettings = {{"level", level}, {"character", 1}};
        opts.afterBoot = [&watch](sd::World& w) { w.addFrameHook(&watch); };
        sd::headless::Driver driver(opts);
        watch.driver = &driver;
        driver.runText(sessionScript(n, skill));
        if (driver.world()) watch.onFrame(*driver.world());
        matches += watch.knockouts;
        played += n;
        mostAds = std::max(mostAds, driver.houseAds().adsHeld());
        for (const auto& e : driver.events("error")) {
            ++errors;
            const std::string text = e.value("text", "");
            stuck += text.find("no match end") != std::string::npos;
            if (errors <= 5) std::fprintf(stderr, "session %d: %s\n", sessions, text.c_str());
        }
        faults += static_cast<int>(watch.faults.size());
        for (const std::string& f : watch.faults) std::fprintf(stderr, "session %d: %s\n", sessions, f.c_str());
        if (sessions % 20 == 0)
            std::fprintf(stderr, "%6d matches, rss %ld kB, ads held %zu\n", matches, statusKb("VmRSS:"),
                         driver.houseAds().adsHeld());
        driver.world()->removeFrameHook(&watch);
    }
    const long rssEnd = statusKb("VmRSS:");
    std::printf("soak: %d matches in %d sessions (fill on and off, 5 skills, levels 1 to 30): %d errors, %d stuck, "
                "%d broken invariants; at most %zu ads held; rss %ld kB at start, %ld kB peak, %ld kB at the end\n",
                matches, sessions, errors, stuck, faults, mostAds, rssStart, statusKb("VmHWM:"), rssEnd);
    bool grew = false;
    if (menuHours > 0) {
        sd::headless::DriverOptions opts;
        opts.adFill = false;
        opts.keepTrace = false;
        sd::headless::Driver driver(opts);
        driver.start("<menu>");
        // An hour at a time: a command runs at most a day.
        driver.perform("wait 3600");
        const long before = statusKb("VmRSS:");
        for (int h = 1; h < menuHours; ++h) driver.perform("wait 3600");
        const long after = statusKb("VmRSS:");
        // Heap pages come and go in chunks: a few hundred kB either way is no growth.
        grew = after - before > 1024 || driver.trace().count("error") > 0;
        std::printf("soak: a world in the menu for %d game-hours without fill: %zu ad events, rss %ld kB after "
                    "the first hour, %ld kB after the last, %zu ad units traced\n",
                    menuHours, driver.trace().count("ad"), before, after, driver.tracedAds().unitsKept());
    }
    return errors || faults || matches < total || grew ? 1 : 0;
}
