/*
 * Watches the meter from two places: onFrame looks in every step, and afterFrame looks once more
 * to catch a turn that ended in the last step. Each look compares the present state with the one
 * before, then remembers the new one. afterFrame also ages the reading and sets the tone.
 */
#include "game/MeterAids.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "rules/fighters/Hand.h"
#include "rules/match/Gameplay.h"
#include "rules/match/MatchQuery.h"

namespace sd {

void MeterAids::attach(World* world) {
    // Unhooks first, because the reset below clears world_.
    if (world_) world_->removeFrameHook(this);
    *this = MeterAids{};
    world_ = world;
    if (world_) world_->addFrameHook(this);
}

void MeterAids::onFrame(World& world) { look(world); }

// Outside a match there is no driver or meter, and nothing to read.
void MeterAids::look(World& world) {
    const Gameplay* gp = Gameplay::gameplay(world);
    const Hand* meter = Hand::stamnabarHand(world);
    if (!gp || !meter || !meter->hand) {
        driver_ = nullptr;
        turnSeen_ = false;
        return;
    }
    // A read needs the same driver, a turn that was on and is now off, and a power matching the
    // remembered place.
    if (driver_ == gp && turnSeen_ && !gp->isplayerTurn && meter->power == Hand::powerAt(xSeen_)) {
        const SceneObject* bar = meter->hand->parent();
        world.presentation().meterReading =
            MeterReading{bar ? bar->id() : 0, meter->hand->id(), xSeen_, meter->slapIndex, 0.0f};
        readAt_ = world.time().unscaledTime;
    }
    driver_ = gp;
    turnSeen_ = gp->isplayerTurn;
    xSeen_ = meter->hand->localPosition.x;
}

void MeterAids::afterFrame() {
    if (!world_) return;
    World& w = *world_;
    look(w);
    turnSeen_ = false;  // a read seen now is not seen again at the next step's look
    Presentation& p = w.presentation();
    if (p.meterReading) {
        p.meterReading->age = static_cast<float>(w.time().unscaledTime - readAt_);
        // The reading also ends when its bar no longer exists.
        if (p.meterReading->age > kMeterReadingSeconds || !w.find(p.meterReading->bar)) p.meterReading.reset();
    }
    const MatchQuery* q = MatchQuery::of(w);
    if (q && q->userMayTap() && tone_.read(w.settings()) == 1)
        p.meterCue = std::clamp(Hand::powerAt(q->markerX()), 0.0f, 1.0f);
    else
        p.meterCue.reset();
}

}  // namespace sd
