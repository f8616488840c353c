// One career of a modelled player, played on the real game through the headless driver:
// a fresh settings store (or a saved one), the menu (career, the first fighter), then level
// after level through the game's own buttons: play on the toss panel, the upgrade panel
// when the policy buys, the player's taps for the slaps, the result panel, the rewarded ad
// and its claim when the player watches ads, next level or retry, and the interstitials
// that come with them.
//
//     Career career(spec, setup);
//     career.play([](const MatchRecord& m) { rows.push_back(csvRow(m)); });
//
// A career that cannot go on (a button missing, a match that never ends) still gives a row:
// the match it was in, its winner "none", and why in its `end`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Settings.h"
#include "hosts/headless/Driver.h"
#include "rules/progress/RuleTable.h"
#include "tools/balance/CareerPlan.h"
#include "tools/balance/MatchRecord.h"

namespace sd {
class Gamemanager;
}

namespace sd::balance {

// How the modelled player times a tap: `time`, a timing error around the moment the marker
// crosses the middle (TimedPlayer.h); `aim`, the headless bot's aim at a spot within
// (1 - skill) of the meter's half width.
enum class PlayerModel { Time, Aim };

// The longest frame of a career's step: 1/30 s lands every slap and plays twice as fast as
// the window's 1/60 s.
constexpr float kCareerLongestFrameSeconds = 1.0f / 30.0f;

struct CareerRules {
    int levels = 30;  // a career that wins this level is complete
    int retries = 5;  // a level lost 1 + retries times in a row ends the career
    bool watchAds = true;  // the rewarded ad after each result, when one is offered
    // The share of results at which a rewarded ad is there to be offered.
    double adFill = 1.0;
    float stepSeconds = 1.0f / 30.0f;
    PlayerModel player = PlayerModel::Time;
    // What the store holds as each career starts (a saved file); empty: a first run.
    std::map<std::string, SettingValue> startSettings;
};

// One landed slap, for the per-slap file.
struct SlapRecord {
    int career = 0;
    int match = 0;  // 0 for the career's first
    int level = 0;
    int attempt = 0;
    bool byPlayer = true;
    int index = 0;  // the meter's strength index for the player's, the sound index for the opponent's
    int damage = 0;
    int health = 0;  // the struck fighter's after it
    double seconds = 0.0;  // game time since the match scene's load
};
extern const char* const kSlapsCsvHeader;
std::string csvRow(const SlapRecord& s);

class Career {
public:
    Career(const CareerSpec& spec, const CareerRules& rules);

    // Plays to the end; each match goes to `onMatch` as it ends, each slap to `onSlap`.
    // False when the game did not do what a player expects of it: the last row says why,
    // and so does why().
    bool play(const std::function<void(const MatchRecord&)>& onMatch,
              const std::function<void(const SlapRecord&)>& onSlap = {});
    const std::string& why() const { return why_; }
    // Frames played so far, menu and panels included.
    std::uint64_t frames() const;

private:
    headless::DriverOptions driverOptions();
    MatchRecord blankRecord(int attempt) const;
    bool enter();
    bool playMatch(MatchRecord& r);
    bool playSlaps();
    // Whether the network has a rewarded ad for this result (--ad-fill), the player's draw.
    bool adThere() const;
    bool playInTime();
    bool buyUpgrades();
    bool collectResult(MatchRecord& r);
    bool watchRewardedAd();
    bool leave(const char* button, MatchRecord& r);
    bool perform(const std::string& line);
    bool until(const std::function<bool()>& done, double seconds, const std::string& what);
    bool failed();
    void slapLanded(const SlapReport& s);
    Gamemanager& manager() const;
    bool hudNumber(const std::string& name, int& out);

    CareerSpec spec_;
    CareerRules rules_;
    headless::Driver driver_;
    int match_ = 0;
    std::string why_;
    MatchRecord* current_ = nullptr;  // the match whose slaps are being counted
    double matchStart_ = 0.0;
    const std::function<void(const SlapRecord&)>* onSlap_ = nullptr;
};

}  // namespace sd::balance
