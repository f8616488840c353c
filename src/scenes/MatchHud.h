// The match HUD on the canvas `maincanvas`: every element the UI component names, laid
// out for a portrait phone, the result, pause and upgrade panels, the power meter with
// its marker, and the buttons bound to the match driver's and the HUD's operations.
//
// At the start: the toss caption shown; the HUD group, meter bar, tap hint, upgrade
// button, toss panel, versus panel, pause, result and upgrade panels hidden; the claim and
// watch-ad buttons hidden.
#pragma once

#include "rules/fighters/MeterScale.h"
#include "engine/World.h"

namespace sd {
class Gameplay;
class Hand;
class UI;
}  // namespace sd

namespace sd::content {

// The bar is as wide as the marker's sweep: its ends are where the marker turns.
constexpr float kMeterBarWidth = 2.0f * kMeterHalfSweep;

struct MatchHud {
    UI* hud = nullptr;
    Hand* meter = nullptr;
};

MatchHud buildMatchHud(World& world, Gameplay& gameplay);

}  // namespace sd::content
