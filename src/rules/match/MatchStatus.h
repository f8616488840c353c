// What a host may ask of the running match (the headless driver's `ready`, `marker<=X`,
// `matchend` and its bot): a read-only view over the match driver, the game manager, the
// HUD and the power meter.
//
// Put one MatchStatus on any object of the match scene (the match driver's object is the
// natural place). It fills its world's MatchQuery slot at onCreate and empties it in its
// destructor, so the query lives exactly as long as the match scene. A host may ask before
// the scene's onBegin pass has set the class-wide pointers, so a missing one quietly
// answers "not yet" here; the match code itself reports it.
#pragma once

#include "engine/Component.h"
#include "rules/match/MatchQuery.h"

namespace sd {

class World;

class MatchStatus : public Component, public MatchQuery {
public:
    ~MatchStatus() override;

    void onCreate() override;

    bool userMayTap() const override;
    float markerX() const override;
    float markerVelocity() const override;
    float tapDelaySeconds() const override;
    bool matchOver() const override;
    bool tossPanelShown() const override;
    bool resultSettled() const override;
    int fullHealth(bool user) const override;
};

}  // namespace sd
