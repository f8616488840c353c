// The announcements for assistive technology, read from the match as it changes:
//
//   "your turn: tap to slap"                      once a turn, when a tap first counts
//   "you slapped for 22; opponent 113 of 135"     each slap that lands, either way round
//   "opponent slapped for 18; you 82 of 100"
//   "knockout: you win" / "knockout: you lose"    when the match ends
//   the result panel's text                       once it has stopped counting coins
//
// It stands between the world and the host's own observers, passing on everything it
// hears, and changes nothing: a run with it says more and does the same.
#pragma once

#include <array>
#include <cstdint>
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

    // What it says besides the panels' own texts, in English with %d for each number, for
    // the translators; `plural` where the first number counts what the text names.
    struct Text {
        std::string english;
        bool plural;
    };
    static std::vector<Text> texts();

private:
    struct Panel {
        explicit Panel(const char* panelName = "", const char* sharedName = nullptr)
            : name(panelName), shared(sharedName) {}
        const char* name;
        const char* shared;  // a group of texts the panel shows with it, read after its own
        std::string pending;
        double pendingSince = 0.0;
        std::string said;
        // The objects of both names as of this object list (see World::objectListVersion):
        // looking them up by name every frame cost a third of the game's logic.
        std::uint64_t foundAtVersion = ~std::uint64_t{0};
        const SceneObject* found = nullptr;
        const SceneObject* foundShared = nullptr;
    };

    void say(const std::string& text);
    void resetMatch();
    void lookUp(Panel& p) const;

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
};

}  // namespace sd
