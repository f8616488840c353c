// Sections: the career; one match; between matches; driving the game.
#include "tools/balance/Career.h"

#include <charconv>

#include "rules/progress/Gamemanager.h"

namespace sd::balance {

namespace {

headless::DriverOptions driverOptions(const CareerSpec& spec, const CareerRules& rules) {
    headless::DriverOptions o;
    o.seed = spec.seed;
    o.stepSeconds = rules.stepSeconds;
    o.keepTrace = false;  // only counted
    return o;
}

// Generous bounds, in seconds, on waits the game keeps short; a run that needs them is broken.
constexpr int kMenuSeconds = 10;
constexpr int kTossSeconds = 10;
constexpr int kResultSeconds = 10;
constexpr int kCoinCountSeconds = 120;  // one step a frame, 10 per level won
constexpr int kAdSeconds = 10;

}  // namespace

Career::Career(const CareerSpec& spec, const CareerRules& rules)
    : spec_(spec), rules_(rules), driver_(driverOptions(spec, rules)) {}

// ---- the career --------------------------------------------------------------------------

bool Career::play(const std::function<void(const MatchRecord&)>& onMatch) {
    if (!driver_.start("balance")) {
        why_ = driver_.message();
        return false;
    }
    if (!enter()) return false;
    if (!Gamemanager::gameManager(*driver_.world())) {
        why_ = "the menu left no game manager";
        return false;
    }
    int attempt = 1;
    for (;;) {
        MatchRecord r{.career = spec_.index, .seed = spec_.seed, .skill = spec_.skill, .policy = spec_.policy};
        r.attempt = attempt;
        if (!playMatch(r)) return false;
        const bool last = r.playerWon ? r.level >= rules_.levels : attempt > rules_.retries;
        if (!last && !leave(r.playerWon ? "nextLevel" : "reloadLevel", r)) return false;
        onMatch(r);
        if (last) return true;
        attempt = r.playerWon ? 1 : attempt + 1;
        ++match_;
    }
}

bool Career::enter() {
    // A first run: career mode opens the fighter carousel, and the first choice plays.
    return perform("until shown mainPanel " + std::to_string(kMenuSeconds)) && perform("press openCareer") &&
           perform("press resumeCareer") && perform("until shown characterselectionPanel 5") &&
           perform("press chooseCharacters") && perform("until scene 1 5");
}

// ---- one match ---------------------------------------------------------------------------

bool Career::playMatch(MatchRecord& r) {
    Gamemanager& gm = manager();
    const double start = driver_.world()->time().time;
    r.level = gm.getlevelNumber();
    r.coinsBefore = gm.getCoins();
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

    const std::size_t slapsBefore = driver_.trace().count("slap");
    if (!driver_.autoplay(spec_.skill, aimSeed(spec_.seed, match_))) return failed();
    r.slaps = static_cast<int>(driver_.trace().count("slap") - slapsBefore);
    r.matchSeconds = driver_.world()->time().time - start;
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
                            .healthPrice = Gamemanager::upgradePrice(health),
                            .powerPrice = Gamemanager::upgradePrice(power),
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
    if (rules_.watchAds && driver_.shown("callrewardedAds")) {
        if (!watchRewardedAd()) return false;
        ++r.adsWatched;
    }
    r.coinsAfter = gm.getCoins();
    return true;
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

// ---- between matches ---------------------------------------------------------------------

bool Career::leave(const char* button, MatchRecord& r) {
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
