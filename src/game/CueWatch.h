// Gathers the presentation's cues (engine/Presentation.h) from the match as it runs: each
// landed slap with the parts it met (recorded as it lands, while the striking hand still
// touches the head), the coin figures going up, the toss coin in the air and its result.
// It hears the world's landed slaps first and passes each on unchanged; it writes nothing
// but the cues, which no rule reads.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Settings.h"
#include "engine/World.h"
#include "rules/match/MatchQuery.h"

namespace sd {

class CueWatch : public MatchObserver {
public:
    void attach(World* world, MatchObserver* next);
    void onSlapLanded(const SlapReport& report) override;
    // After every frame.
    void afterFrame();

private:
    struct Figure {
        std::uint64_t object = 0;
        int value = 0;
    };
    void watchCoins(Cues& cues);
    void watchToss(Cues& cues);

    World* world_ = nullptr;
    MatchObserver* next_ = nullptr;
    IntSettingReader sound_{"sound", 0};
    std::array<Figure, 4> figures_{};
    bool tossShown_ = false;
    std::uint64_t tossDecided_ = 0;  // the referee whose toss has shown its result
};

}  // namespace sd
