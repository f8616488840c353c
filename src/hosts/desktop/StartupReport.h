// What bench/native_startup.sh reads of a window's start: when its first frame was on
// screen and how much memory it holds. One JSON line,
//   {"firstFrameAt": S, "rssKb": R, "peakRssKb": P}
// S on the monotonic clock (seconds) that the launcher reads before it starts the process,
// R and P the resident set now and at its peak (/proc/self/status; 0 where there is none).
#pragma once

#include <string>

namespace sd::desktop {

double monotonicSeconds();
std::string startupReport(double firstFrameAt);

}  // namespace sd::desktop
