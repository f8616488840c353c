// What a host may ask of a running match, and what the match reports back. The headless
// driver's conditions and its bot, the keyboard's slap and the announcer read the match only
// through this; the match code implements it and puts it in its world's slot while a match
// scene lives (rules/match/MatchStatus.h). The runtime knows nothing of matches.
#pragma once

#include "engine/World.h"

namespace sd {

class MatchQuery {
public:
    virtual ~MatchQuery() = default;
    // The running match of a world, or nullptr outside a match scene.
    static MatchQuery*& of(World& world) { return world.slot<ClassPointer<MatchQuery>>().pointer; }
    static const MatchQuery* of(const World& world) {
        const auto* slot = world.slotIfMade<ClassPointer<MatchQuery>>();
        return slot ? slot->pointer : nullptr;
    }
    // A tap now would count: the user's turn, the camera arrived, no panel or pause guard.
    virtual bool userMayTap() const = 0;
    // The power meter marker's local x (the bar spans -kMeterHalfSweep to +kMeterHalfSweep,
    // fighters/MeterScale.h) and its velocity in units per second of game time (signed).
    virtual float markerX() const = 0;
    virtual float markerVelocity() const = 0;
    // Seconds of game time between a tap and the moment the marker is read.
    virtual float tapDelaySeconds() const = 0;
    // A fighter has been knocked out.
    virtual bool matchOver() const = 0;
    // The toss result panel with its play button is on screen.
    virtual bool tossPanelShown() const = 0;
    // A result panel is on screen and no coins are still being counted into the balance:
    // the match scene could end now without costing the player anything it paid.
    virtual bool resultSettled() const { return false; }
    // What a fighter's health bar is a share of (the user's or the opponent's); 0 unknown.
    virtual int fullHealth(bool user) const {
        (void)user;
        return 0;
    }
};

struct SlapReport {
    bool byPlayer = true;
    int index = 0;   // the meter index for the user's slap, the sound index for the opponent's
    int damage = 0;
    int health = 0;  // the struck fighter's health after it
};

class MatchObserver {
public:
    virtual ~MatchObserver() = default;
    virtual void onSlapLanded(const SlapReport& report) = 0;
    // Who hears a world's landed slaps (the game's announcer); nullptr: nobody.
    static MatchObserver*& of(World& world) { return world.slot<ClassPointer<MatchObserver>>().pointer; }
};

inline void reportSlap(World& world, const SlapReport& report) {
    if (MatchObserver* o = MatchObserver::of(world)) o->onSlapLanded(report);
}

}  // namespace sd
