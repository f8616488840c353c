// Sections: the career; one match; the player in time; between matches; driving the game.
#include "tools/balance/Career.h"

#include <charconv>
#include <cmath>

#include "engine/Random.h"
#include "scenes/Scenes.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/MeterScale.h"
#include "rules/match/MatchQuery.h"
#include "rules/progress/Gamemanager.h"
#include "rules/progress/RuleTable.h"
#include "tools/balance/TimedPlayer.h"

namespace sd::balance {

const char* const kSlapsCsvHeader = "career,match,level,attempt,by,index,damage,health,seconds";

std::string csvRow(const SlapRecord& s) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", std::round(s.seconds * 1000.0) / 1000.0 + 0.0);
    return std::to_string(s.career) + "," + std::to_string(s.match) + "," + std::to_string(s.level) + "," +
           std::to_string(s.attempt) + "," + (s.byPlayer ? "player" : "enemy") + "," + std::to_string(s.index) + "," +
           std::to_string(s.damage) + "," + std::to_string(s.health) + "," + seconds;
}

namespace {

// Seconds the player in time gives a tap to be seen before trying again.
constexpr double kTapSeenSeconds = 0.5;
constexpr double kPlayPressCooldownSeconds = 0.5;

}  // namespace

headless::DriverOptions Career::driverOptions() {
    headless::DriverOptions o;
    o.seed = spec_.seed;
    o.stepSeconds = rules_.stepSeconds;
    // Careers play at 1/30 s, which lands every slap: a longer step is split to it.
    o.longestPartSeconds = kCareerLongestFrameSeconds;
    o.keepTrace = false;  // only counted
    o.announce = false;
    o.initialSettings = rules_.startSettings;
    o.onSlap = [this](const SlapReport& s) { slapLanded(s); };
    // The career's numbers, in place before the menu's game manager reads them.
    o.registerScenes = [this](World& w) {
        RuleTable::of(w) = spec_.rules;
        w.setPosing(World::Posing::WhatTouches);  // nothing is drawn
        content::registerScenes(w);
    };
    return o;
}

namespace {

// Generous bounds, in seconds, on waits the game keeps short; a run that needs them is broken.
constexpr int kMenuSeconds = 10;
constexpr int kTossSeconds = 10;
constexpr int kResultSeconds = 10;
constexpr int kCoinCountSeconds = 120;  // one step a frame, 10 per level won
constexpr int kAdSeconds = 10;

}  // namespace

Career::Career(const CareerSpec& spec, const CareerRules& rules)
    : spec_(spec), rules_(rules), driver_(driverOptions()) {}

// ---- the career --------------------------------------------------------------------------

MatchRecord Career::blankRecord(int attempt) const {
    MatchRecord r;
    r.career = spec_.index;
    r.seed = spec_.seed;
    r.skill = spec_.skill;
    r.policy = spec_.policy;
    r.attempt = attempt;
    r.point = spec_.point;
    return r;
}

bool Career::play(const std::function<void(const MatchRecord&)>& onMatch,
                  const std::function<void(const SlapRecord&)>& onSlap) {
    onSlap_ = onSlap ? &onSlap : nullptr;
    MatchRecord r = blankRecord(1);
    // Whatever stopped the career, its last row says so.
    auto stop = [&](bool finished) {
        current_ = nullptr;
        if (!finished && driver_.world())
            if (Gamemanager* gm = Gamemanager::gameManager(*driver_.world())) r.coinsAfter = gm->getCoins();
        r.finished = finished;
        r.end = "failed: " + why_;
        onMatch(r);
        return false;
    };
    if (!driver_.start("balance")) {
        why_ = driver_.message();
        return stop(false);
    }
    if (!enter()) return stop(false);
    if (!Gamemanager::gameManager(*driver_.world())) {
        why_ = "the menu left no game manager";
        return stop(false);
    }
    int attempt = 1;
    for (;;) {
        r = blankRecord(attempt);
        if (!playMatch(r)) return stop(false);
        const bool last = r.playerWon ? r.level >= rules_.levels : attempt > rules_.retries;
        if (!last && !leave(r.playerWon ? "nextLevel" : "reloadLevel", r)) return stop(true);
        if (last) r.end = r.playerWon ? "completed" : "gave up";
        onMatch(r);
        if (last) return true;
        attempt = r.playerWon ? 1 : attempt + 1;
        ++match_;
    }
}

bool Career::enter() {
    // A first run: career mode opens the fighter carousel, and the first choice plays. A
    // saved store whose fighter was chosen goes straight to the match.
    if (!perform("until shown mainPanel " + std::to_string(kMenuSeconds)) || !perform("press openCareer") ||
        !perform("press resumeCareer"))
        return false;
    World& w = *driver_.world();
    auto inMatch = [&w] { return w.sceneIndex() == 1 && !w.sceneLoadPending(); };
    if (!until([&] { return inMatch() || driver_.shown("characterselectionPanel"); }, 5, "the carousel or the match"))
        return false;
    if (!inMatch() && !perform("press chooseCharacters")) return false;
    return perform("until scene 1 5");
}

// ---- one match ---------------------------------------------------------------------------

bool Career::playMatch(MatchRecord& r) {
    Gamemanager& gm = manager();
    const double start = driver_.world()->time().time;
    matchStart_ = start;
    r.level = gm.getlevelNumber();
    r.coinsBefore = gm.getCoins();
    r.health = gm.getplayerHealth();
    r.slapPower = gm.getplayerslapPower();
    auto tossShown = [this] {
        MatchQuery* q = MatchQuery::of(*driver_.world());
        return q && q->tossPanelShown();
    };
    if (!until(tossShown, kTossSeconds, "the toss panel")) return false;
    if (!hudNumber("enemyhealthText", r.opponentHealth)) return false;
    if (!perform("press clickonplayMatch")) return false;
    if (!buyUpgrades()) return false;
    r.health = gm.getplayerHealth();
    r.slapPower = gm.getplayerslapPower();

    current_ = &r;
    const bool played = playSlaps();
    current_ = nullptr;
    // Decided: nothing in this scene lands a slap any more, so nothing need be posed until
    // the next match's scene.
    driver_.world()->setPosing(World::Posing::Nothing);
    r.matchSeconds = driver_.world()->time().time - start;
    if (!played) return false;
    // The winner check stores 0 under "failed" when the opponent went down.
    r.playerWon = gm.getlevelfailStatus() == 0;
    return collectResult(r);
}

bool Career::buyUpgrades() {
    Gamemanager& gm = manager();
    auto offer = [&gm] {
        const int health = gm.gethealthCounter();
        const int power = gm.getslapCounter();
        return UpgradeOffer{.coins = gm.getCoins(),
                            .healthPrice = gm.rules().upgradePrice(health),
                            .powerPrice = gm.rules().upgradePrice(power),
                            .healthBought = health - 1,
                            .powerBought = power - 1};
    };
    // The upgrade button is on screen from play to the first slap, from level 2 on.
    if (!driver_.shown("onupgradebuttonClick") || !nextPurchase(spec_.policy, offer())) return true;
    if (!perform("press onupgradebuttonClick") || !perform("until shown upgradePanel 1")) return false;
    while (auto u = nextPurchase(spec_.policy, offer())) {
        const int coins = gm.getCoins();
        if (!perform(*u == Upgrade::Health ? "press upgradeplayerHealth" : "press upgradeplayerslapPower"))
            return false;
        if (gm.getCoins() >= coins) {  // else this would buy for ever
            why_ = "a purchase took no coins";
            return false;
        }
    }
    return perform("press oncloseupgradebuttonClick");
}

bool Career::collectResult(MatchRecord& r) {
    Gamemanager& gm = manager();
    const std::string panel = r.playerWon ? "levelcompletePanel" : "levelfailPanel";
    if (!perform("until shown " + panel + " " + std::to_string(kResultSeconds))) return false;
    // The level's coins are counted up first; leaving before the count ends forfeits them.
    const int unpaid = gm.getCoins();
    if (!until([&] { return gm.getCoins() != unpaid; }, kCoinCountSeconds, "the level's coins paid")) return false;
    if (rules_.watchAds && driver_.shown("callrewardedAds") && adThere()) {
        if (!watchRewardedAd()) return false;
        ++r.adsWatched;
    }
    r.coinsAfter = gm.getCoins();
    return true;
}

bool Career::adThere() const {
    if (rules_.adFill >= 1.0) return true;
    Random draw(adSeed(spec_.seed, match_));
    return draw.range(0.0f, 1.0f) < static_cast<float>(rules_.adFill);
}

bool Career::watchRewardedAd() {
    Gamemanager& gm = manager();
    // Watched to its end: the close button replaces the skip button when the countdown ends.
    if (!perform("press callrewardedAds") || !perform("until shown adClose " + std::to_string(kAdSeconds)) ||
        !perform("press adClose") || !perform("until shown claimrReward 2"))
        return false;
    const int unpaid = gm.getCoins();
    return perform("press claimrReward") &&
           until([&] { return gm.getCoins() != unpaid; }, kCoinCountSeconds, "the rewarded coins paid");
}

bool Career::playSlaps() {
    if (rules_.player == PlayerModel::Aim) return driver_.autoplay(spec_.skill, aimSeed(spec_.seed, match_)) || failed();
    return playInTime();
}

void Career::slapLanded(const SlapReport& s) {
    if (!current_) return;
    MatchRecord& r = *current_;
    if (r.slaps == 0) r.playerFirst = s.byPlayer;
    ++r.slaps;
    if (s.byPlayer && s.index >= 0 && s.index < static_cast<int>(r.slapsByBand.size()))
        ++r.slapsByBand[static_cast<std::size_t>(s.index)];
    if (onSlap_ && *onSlap_)
        (*onSlap_)({.career = spec_.index, .match = match_, .level = r.level, .attempt = r.attempt,
                    .byPlayer = s.byPlayer, .index = s.index, .damage = s.damage, .health = s.health,
                    .seconds = driver_.world()->time().time - matchStart_});
}

// ---- the player in time ------------------------------------------------------------------

bool Career::playInTime() {
    Random draws(aimSeed(spec_.seed, match_));
    World& w = *driver_.world();
    const double start = w.time().unscaledTime;
    double nextPlayPress = 0.0;
    for (;;) {
        const MatchQuery* q = MatchQuery::of(w);
        if (q && q->matchOver()) return true;
        const double now = w.time().unscaledTime;
        if (now - start > headless::kAutoplayLimitSeconds) {
            why_ = "no match end within " + std::to_string(static_cast<int>(headless::kAutoplayLimitSeconds)) + " s";
            return false;
        }
        if (q && q->tossPanelShown() && now >= nextPlayPress && driver_.shown("clickonplayMatch")) {
            nextPlayPress = now + kPlayPressCooldownSeconds;
            if (!perform("press clickonplayMatch")) return false;
            continue;
        }
        if (q && q->userMayTap()) {
            const float step = rules_.stepSeconds * w.timeScale();
            const MeterView view{.x = q->markerX(), .velocity = q->markerVelocity(), .halfSweep = kMeterHalfSweep,
                                 .turnDistance = Hand::kArrivalDistance};
            const TapPlan plan = planTap(view, step, q->tapDelaySeconds(), spec_.skill, draws);
            if (plan.waitFrames > 0 && !perform("frames " + std::to_string(plan.waitFrames))) return false;
            if (!perform("tap")) return false;
            // Seen: the turn passes as the marker is read. A tap the game dropped is tried again.
            const double tapped = w.time().unscaledTime;
            if (!until([&] {
                    const MatchQuery* m = MatchQuery::of(w);
                    return !m || !m->userMayTap() || w.time().unscaledTime - tapped >= kTapSeenSeconds;
                }, kTapSeenSeconds + 1.0, "the tap seen"))
                return false;
            continue;
        }
        // Nothing to do until the toss panel, the player's turn or the end.
        if (!until([&] {
                const MatchQuery* m = MatchQuery::of(w);
                return m && (m->matchOver() || m->userMayTap() ||
                             (m->tossPanelShown() && w.time().unscaledTime >= nextPlayPress));
            }, headless::kAutoplayLimitSeconds, "the player's turn"))
            return false;
    }
}

// ---- between matches ---------------------------------------------------------------------

bool Career::leave(const char* button, MatchRecord& r) {
    driver_.world()->setPosing(World::Posing::WhatTouches);
    if (!perform(std::string("press ") + button)) return false;
    // Next level always, and every second retry, bring an interstitial over the new match.
    if (driver_.houseAds().overlayShown()) {
        if (!perform("until shown adClose " + std::to_string(kAdSeconds)) || !perform("press adClose") ||
            !perform("until hidden adOverlay 1"))
            return false;
        ++r.adsWatched;
    }
    return perform("until scene 1 5");
}

// ---- driving the game ----------------------------------------------------------------------

std::uint64_t Career::frames() const { return driver_.world() ? driver_.world()->time().frame : 0; }

bool Career::perform(const std::string& line) { return driver_.perform(line) || failed(); }

bool Career::until(const std::function<bool()>& done, double seconds, const std::string& what) {
    return driver_.advanceUntil(done, seconds, what) || failed();
}

bool Career::failed() {
    why_ = driver_.trace().lastError();
    if (why_.empty()) why_ = "the run stopped";
    return false;
}

Gamemanager& Career::manager() const {
    // Checked once the menu is up; it survives every scene load after that.
    return *Gamemanager::gameManager(*driver_.world());
}

bool Career::hudNumber(const std::string& name, int& out) {
    SceneObject* o = driver_.world()->findByName(name);
    const std::string* text = o && o->widget() && o->widget()->hasText ? &o->widget()->text.text : nullptr;
    if (text) {
        auto res = std::from_chars(text->data(), text->data() + text->size(), out);
        if (res.ec == std::errc() && res.ptr == text->data() + text->size()) return true;
    }
    why_ = "the HUD's " + name + " shows no number";
    return false;
}

}  // namespace sd::balance
