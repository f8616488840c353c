// What the power meter shows and sounds beyond the rules, so that a player can trust it and
// time it without seeing the marker:
//
//   the reading  The marker is read 0.2 s after the tap and keeps moving meanwhile, and the
//                bar hides at the read. The cell it was read in lights up with its number
//                for a moment in the bar's place (Presentation::meterReading): what the
//                slap got, not where the finger came down.
//   the tone     With "metertone" stored 1 (off until the settings screen switches it on),
//                while a tap would count, the strength of the marker's place goes to the
//                host's audio (Presentation::meterCue), which sounds a tone rising toward
//                the middle of the bar.
//
// A read is seen from the frame's scheduler phase, where the marker has moved for the
// frame and the tap routines have not run yet: the place seen there is the one a routine
// reads in that frame, and one did when the user's turn is over at the next look and the
// meter's power is that place's.
#pragma once

#include <cstdint>

#include "engine/Settings.h"
#include "engine/World.h"

namespace sd {

inline constexpr const char* kMeterToneKey = "metertone";

class MeterAids : public FrameHook {
public:
    void attach(World* world);
    // Every step, in the scheduler phase.
    void onFrame(World& world) override;
    // After every frame: the reading ages, the tone follows the marker.
    void afterFrame();

private:
    void look(World& world);

    World* world_ = nullptr;
    IntSettingReader tone_{kMeterToneKey, 0};
    // As of the last look: the driver whose turn flag was seen, the flag and the marker.
    const void* driver_ = nullptr;
    bool turnSeen_ = false;
    float xSeen_ = 0.0f;
    double readAt_ = 0.0;
};

}  // namespace sd
