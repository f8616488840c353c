/*
 * Formats a run's figures and limits how often they are printed. Calls to update that come too
 * soon after the last drawing are dropped, so it can be called after every match, while finish
 * draws regardless of the time. There is no lock here: calls from several threads must be kept
 * apart by the caller.
 */
#include "tools/balance/ProgressBar.h"

#include <cmath>

namespace sd::balance {

namespace {

constexpr double kTerminalRedrawSeconds = 0.1;
constexpr double kPlainLineSeconds = 10.0;
constexpr int kBarWidth = 24;

std::string duration(double seconds) {
    // Rounding comes before the unit is chosen, so 59.6 gives "1m00s" and not "60s". From an hour
    // up the seconds are dropped: 3725 gives "1h02m".
    const long s = std::lround(seconds);
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else if (s >= 60)
        std::snprintf(buf, sizeof buf, "%ldm%02lds", s / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%lds", s);
    return buf;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* out, bool terminal) : out_(out), terminal_(terminal), start_(Clock::now()) {}

// The time left scales the time spent by the careers still to do: 20 of 100 done in 60 seconds
// gives 60 * 80 / 20 = 240, "4m00s". Before the first career is done there is no estimate.
std::string ProgressBar::describe(const PoolProgress& p, double elapsed, bool withBar) {
    std::string s;
    if (withBar) {
        // Whole-number division rounds down, so the bar is full only when all careers are done. An
        // empty run shows a full bar and avoids dividing by zero.
        const int filled = p.careersTotal > 0 ? kBarWidth * p.careersDone / p.careersTotal : kBarWidth;
        s = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] ";
    }
    s += std::to_string(p.careersDone) + "/" + std::to_string(p.careersTotal) + " careers, " +
         std::to_string(p.matches) + " matches";
    if (elapsed > 0.0) {
        char rate[32];
        std::snprintf(rate, sizeof rate, ", %.0f matches/s", static_cast<double>(p.matches) / elapsed);
        s += rate;
    }
    // Careers are handed out mixed (every skill and policy in turn), so those done so far
    // stand for those to come.
    if (p.careersDone > 0 && p.careersDone < p.careersTotal)
        s += ", about " + duration(elapsed * (p.careersTotal - p.careersDone) / p.careersDone) + " left";
    else if (p.careersDone == p.careersTotal)
        s += ", " + duration(elapsed);
    return s;
}

void ProgressBar::update(const PoolProgress& p) {
    const Clock::time_point now = Clock::now();
    const double since = std::chrono::duration<double>(now - lastDrawn_).count();
    // Until something has been drawn lastDrawn_ means nothing, so the first call draws whatever
    // the time.
    if (drawn_ && since < (terminal_ ? kTerminalRedrawSeconds : kPlainLineSeconds)) return;
    draw(p, now);
}

void ProgressBar::draw(const PoolProgress& p, Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // The carriage return goes back to the line's start and the escape sequence clears what
    // follows the new text, so a shorter line leaves no tail of a longer one.
    if (terminal_)
        std::fprintf(out_, "\r%s\x1b[K", describe(p, elapsed, true).c_str());
    else
        std::fprintf(out_, "slapduel-balance: %s\n", describe(p, elapsed, false).c_str());
    std::fflush(out_);
    lastDrawn_ = now;
    drawn_ = true;
}

void ProgressBar::finish(const PoolProgress& p) {
    draw(p, Clock::now());
    // On a terminal draw leaves the cursor on the bar's line; this ends it so later output starts
    // below.
    if (terminal_) std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace sd::balance
