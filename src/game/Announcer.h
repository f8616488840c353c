// The announcements for assistive technology, read from the game as it changes. What is
// said, all in one table (Announcer.cpp, kPhrases), and when:
//
//   "Fighter 2 of 12: Slappy Sam"                 the carousel opens or steps
//   "You won the toss: you slap first. ..."        the toss panel shows
//   "your turn: tap to slap"                       once a turn, when a tap first counts
//   "strength 4: you slapped for 25; opponent 75 of 100"   each slap that lands, either
//   "opponent slapped for 18; you 82 of 100"                way round
//   "knockout: you win" / "knockout: you lose"     when the match ends
//   the result panel's text                        once it has stopped counting coins
//   "You have 600 coins"                           the balance changed, after the panel
//   "Upgrades: 900 coins. Health 100, ..."         the upgrade panel opens
//   "Bought health: 120. 850 coins left"           each purchase on it
//   "Advertisement: 2", "1", "You can close ..."   an ad's countdown, second by second
//   "Paused" / "Resumed"                           the pause panel shows, hides on the match
//   "Sound off", "Vibration on", ...               a stored switch changed, by any way
//
// It stands between the world and the host's own observers, passing on everything it
// hears, and changes nothing: a run with it says more and does the same. Other parts of
// the game that have something to say (the settings screen) say it through say(). All is
// said in the language spoken: a phrase, its numbers filled in, is translated whole.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/match/MatchQuery.h"
#include "engine/World.h"

namespace sd {

class AccessListener;

// How long a result panel's text must stay the same before it is read out, in unscaled
// seconds: the coins count up one step a frame.
constexpr double kResultSettleSeconds = 0.5;

class Announcer : public WorldObserver, public MatchObserver {
public:
    void attach(World* world, AccessListener* listener, WorldObserver* hostObserver, MatchObserver* hostMatchObserver);

    void onSceneLoaded(int index) override;
    void onTimeScaleChanged(float value) override;
    void onRuntimeError(const std::string& text) override;
    void onSlapLanded(const SlapReport& report) override;

    // After every frame.
    void afterFrame();
    // Says an English text, in the language spoken (engine/Language.h).
    void say(const std::string& english);

    // What it says besides the panels' own texts, in English with %d for each number, for
    // the translators; `plural` where the first number counts what the text names.
    struct Text {
        std::string english;
        bool plural;
    };
    static std::vector<Text> texts();

private:
    // A text already in the language spoken.
    void sayAsShown(const std::string& text);
    // An object looked up by name, again only when the object list changed (looking up
    // by name every frame cost a third of the game's logic).
    struct Named {
        explicit Named(const char* objectName = "") : name(objectName) {}
        const char* name;
        std::uint64_t foundAtVersion = ~std::uint64_t{0};
        const SceneObject* found = nullptr;
    };
    struct Panel {
        explicit Panel(const char* panelName = "", const char* sharedName = nullptr)
            : object(panelName), shared(sharedName ? sharedName : "") {}
        Named object;
        Named shared;  // a group of texts the panel shows with it, read after its own
        std::string pending;
        double pendingSince = 0.0;
        std::string said;
    };
    // A stored switch the player can change.
    struct Switch {
        const char* key;
        int onValue;       // the value that means on
        bool onUnlessSet;  // a key never written reads on (sound, vibration)
        const char* on;
        const char* off;
        std::optional<SettingValue> seen;
    };

    const SceneObject* find(Named& n) const;
    bool shown(Named& n) const;
    std::string textOf(Named& n) const;
    void resetMatch();
    void panels(double now);
    void toss();
    void carousel();
    void upgrades();
    void coins();
    void advert();
    void pause();
    void switches();

    World* world_ = nullptr;
    AccessListener* listener_ = nullptr;
    WorldObserver* hostObserver_ = nullptr;
    MatchObserver* hostMatchObserver_ = nullptr;
    int slaps_ = 0;
    int turnSaidAtSlaps_ = -1;
    bool mayTap_ = false;
    bool over_ = false;
    bool lastSlapByUser_ = true;
    // Both winning cards show the won level's count and offer, which stand apart from them.
    std::array<Panel, 3> panels_{Panel("levelcompletePanel", "levelcompleteRewards"), Panel("levelfailPanel"),
                                 Panel("youwinchampionshipPanel", "levelcompleteRewards")};
    bool tossShown_ = false;
    Named menu_{"main"};
    Named carouselPanel_{"characterselectionPanel"};
    int carouselSaid_ = -1;
    Named upgradePanel_{"upgradePanel"}, upgradeCoins_{"totalCoins"}, health_{"playertotalhealthText"},
        healthPrice_{"healthText"}, healthStep_{"healthPlus"}, healthButton_{"upgradehealthButton"},
        slapPower_{"playertotalslapText"}, slapPrice_{"strengthText"}, slapStep_{"slapPlus"},
        slapButton_{"upgradeslappowerButton"};
    bool upgradesShown_ = false;
    std::string healthSeen_, slapPowerSeen_;
    std::optional<int> coinsKnown_;
    std::uint64_t coinsRevision_ = 0;
    int coinsNow_ = 0;
    Named advert_{"adOverlay"}, advertCountdown_{"adCountdown"}, advertClose_{"adClose"};
    bool advertShown_ = false;
    std::string countdownSaid_;
    Named pausePanel_{"pausePanel"};
    bool pauseShown_ = false;
    std::vector<Switch> switches_;
    std::uint64_t switchesRevision_ = 0;
};

}  // namespace sd
