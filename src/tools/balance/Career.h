// One career of a modelled player, played on the real game through the headless driver:
// a fresh settings store, the menu (career, the first fighter), then level after level
// through the game's own buttons: play on the toss panel, the upgrade panel when the
// policy buys, the bot of `autoplay` for the slaps, the result panel, the rewarded ad and
// its claim when the player watches ads, next level or retry, and the interstitials that
// come with them.
//
//     Career career(spec, rules);
//     if (!career.play([](const MatchRecord& m) { rows.push_back(csvRow(m)); })) fail(career.why());
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/headless/Driver.h"
#include "tools/balance/CareerPlan.h"
#include "tools/balance/MatchRecord.h"

namespace sd {
class Gamemanager;
}

namespace sd::balance {

// The longest frame of a career's step: 1/30 s lands every slap and plays twice as fast as
// the window's 1/60 s.
constexpr float kCareerLongestFrameSeconds = 1.0f / 30.0f;

struct CareerRules {
    int levels = 30;  // a career that wins this level is complete
    int retries = 5;  // a level lost 1 + retries times in a row ends the career
    bool watchAds = true;  // the rewarded ad after each result, when one is offered
    float stepSeconds = 1.0f / 30.0f;
};

class Career {
public:
    Career(const CareerSpec& spec, const CareerRules& rules);

    // Plays to the end; each match goes to `onMatch` as it ends. False when the game did
    // not do what a player expects of it (a button missing, a panel that never opens):
    // why() says what, in one line.
    bool play(const std::function<void(const MatchRecord&)>& onMatch);
    const std::string& why() const { return why_; }
    // Frames played so far, menu and panels included.
    std::uint64_t frames() const;

private:
    bool enter();
    bool playMatch(MatchRecord& r);
    bool buyUpgrades();
    bool collectResult(MatchRecord& r);
    bool watchRewardedAd();
    bool leave(const char* button, MatchRecord& r);
    bool perform(const std::string& line);
    bool until(const std::function<bool()>& done, double seconds, const std::string& what);
    bool failed();
    Gamemanager& manager() const;
    bool hudNumber(const std::string& name, int& out);

    CareerSpec spec_;
    CareerRules rules_;
    headless::Driver driver_;
    int match_ = 0;
    std::string why_;
};

}  // namespace sd::balance
