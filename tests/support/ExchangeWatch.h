// Watches one headless driver's world from inside its frame (the scheduler phase, after
// the ticks) for the exchange's invariants: no error event, health falls only by a landed
// slap (and rises only by a purchase), turns alternate, and at most two of the four
// exchange volumes are ever on together. The soak test and the soak benchmark share it.
// It reads the trace's kept lines, so the driver must keep them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // reads the trace's lines

#include "hosts/headless/Driver.h"
#include "scenes/Scenes.h"
#include "rules/fighters/Enemy.h"
#include "rules/fighters/Player.h"
#include "rules/match/Gameplay.h"
#include "rules/progress/Gamemanager.h"

namespace sd::test {

inline bool on(const SceneObject* o) { return o && o->trigger() && o->trigger()->enabled; }


// Watches one driver's world from inside its frame (the scheduler phase, after the ticks).
class ExchangeWatch : public FrameHook {
public:
    const headless::Driver* driver = nullptr;
    std::vector<std::string> faults;
    int slaps = 0;
    int maxVolumesOn = 0;
    double matchStart = -1.0;
    double knockoutAt = -1.0;
    int knockouts = 0;  // every match scene's, when one driver plays several

    void onFrame(World& w) override {
        std::vector<headless::TraceJson> landed;
        bool purchase = false;
        const auto& lines = driver->traceLines();
        for (; seen_ < lines.size(); ++seen_) {
            const auto j = headless::TraceJson::parse(lines[seen_]);
            const std::string kind = j.value("kind", "");
            if (kind == "slap") landed.push_back(j);
            if (kind == "error") fault("error event: " + j.value("text", ""));
            if (kind == "sound" && j.value("name", "") == "upgradeSound") purchase = true;
        }
        for (const auto& s : landed) {
            const std::string by = s.value("by", "");
            if (by == lastBy_) fault("two slaps in a row by " + by);
            lastBy_ = by;
            ++slaps;
        }

        Gameplay* gp = Gameplay::gameplay(w);
        if (!gp || w.sceneIndex() != content::kMatchScene) {
            gp_ = nullptr;
            return;
        }
        if (gp != gp_) {  // a new match scene: its own turns
            lastBy_.clear();
            ended_ = false;
        }
        if (matchStart < 0.0) matchStart = w.time().time;
        const bool ended = Gamemanager::gameManager(w) && Gamemanager::gameManager(w)->matchEnd;
        if (ended && knockoutAt < 0.0) knockoutAt = w.time().time;
        knockouts += ended && !ended_;
        ended_ = ended;

        int volumes = 0;
        if (Player* p = Player::player(w)) volumes += on(p->playerslapcollider) + on(p->playerheadCollider);
        if (Enemy* e = Enemy::enemy(w)) volumes += on(e->enemyslapcollider) + on(e->enemyheadCollider);
        maxVolumesOn = std::max(maxVolumesOn, volumes);
        if (volumes > 2) fault(std::to_string(volumes) + " volumes on");

        if (gp == gp_) {
            check("user", prevPlayer_, gp->playercurrentHealth, landed, "enemy", purchase);
            check("opponent", prevEnemy_, gp->enemycurrentHealth, landed, "player", false);
        }
        gp_ = gp;
        prevPlayer_ = gp->playercurrentHealth;
        prevEnemy_ = gp->enemycurrentHealth;
    }

private:
    void fault(const std::string& text) {
        if (faults.size() < 5) faults.push_back(text);
    }
    void check(const char* who, int before, int now, const std::vector<headless::TraceJson>& landed,
               const char* striker, bool purchase) {
        if (now < before) {
            bool explained = false;
            for (const auto& s : landed)
                explained |= s.value("by", "") == striker && s.value("health", 0) == now &&
                             s.value("damage", 0) == before - now;
            if (!explained)
                fault(std::string(who) + " health fell " + std::to_string(before) + " -> " + std::to_string(now) +
                      " without a landed slap");
        } else if (now > before && !purchase) {
            fault(std::string(who) + " health rose without a purchase");
        }
    }

    std::size_t seen_ = 0;
    bool ended_ = false;
    std::string lastBy_;
    Gameplay* gp_ = nullptr;
    int prevPlayer_ = 0;
    int prevEnemy_ = 0;
};

}  // namespace sd::test
