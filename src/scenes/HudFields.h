// The match HUD's element fields, each with the name its scene object carries (the field's
// own name: the headless driver's `shown NAME` and its end texts go by it) and the kind of
// element the HUD needs there. The match scene wires every field from the element of that
// name, the test fixtures build one element per row, and the scene tests check each row.
#pragma once

#include <array>

#include "rules/screens/UI.h"

namespace sd::content {

enum class HudKind { Canvas, Group, Image, Text, Button };

struct HudField {
    SceneObject* UI::*field;
    const char* name;
    HudKind kind;
};

// In the order UI declares them.
inline constexpr std::array<HudField, 44> kHudFields{{
    {&UI::stamnabarPnael, "stamnabarPnael", HudKind::Image},
    {&UI::playerHealth, "playerHealth", HudKind::Image},
    {&UI::opponentHealth, "opponentHealth", HudKind::Image},
    {&UI::playerimage, "playerimage", HudKind::Image},
    {&UI::enemyImage, "enemyImage", HudKind::Image},
    {&UI::gameUi, "gameUi", HudKind::Group},
    {&UI::levelcompletePanel, "levelcompletePanel", HudKind::Image},
    {&UI::levelfailPanel, "levelfailPanel", HudKind::Image},
    {&UI::cointsText, "cointsText", HudKind::Text},
    {&UI::levelfailcointsText, "levelfailcointsText", HudKind::Text},
    {&UI::pausePanel, "pausePanel", HudKind::Image},
    {&UI::upgradePanel, "upgradePanel", HudKind::Image},
    {&UI::strengthText, "strengthText", HudKind::Text},
    {&UI::healthText, "healthText", HudKind::Text},
    {&UI::totalCoins, "totalCoins", HudKind::Text},
    {&UI::upgradeButton, "upgradeButton", HudKind::Button},
    {&UI::upgradehealthButton, "upgradehealthButton", HudKind::Button},
    {&UI::upgradeslappowerButton, "upgradeslappowerButton", HudKind::Button},
    {&UI::tossPanel, "tossPanel", HudKind::Image},
    {&UI::coinSide, "coinSide", HudKind::Image},
    {&UI::tosstextImage, "tosstextImage", HudKind::Image},
    {&UI::tossText, "tossText", HudKind::Image},
    {&UI::playertotalhealthText, "playertotalhealthText", HudKind::Text},
    {&UI::playertotalslapText, "playertotalslapText", HudKind::Text},
    {&UI::playerhealthText, "playerhealthText", HudKind::Text},
    {&UI::enemyhealthText, "enemyhealthText", HudKind::Text},
    {&UI::levelnumberText, "levelnumberText", HudKind::Text},
    {&UI::vsPanel, "vsPanel", HudKind::Image},
    {&UI::vsplayerimage, "vsplayerimage", HudKind::Image},
    {&UI::vsenemyImage, "vsenemyImage", HudKind::Image},
    {&UI::taptoSlap, "taptoSlap", HudKind::Image},
    {&UI::quatorfinal, "quatorfinal", HudKind::Image},
    {&UI::semifinal, "semifinal", HudKind::Image},
    {&UI::final, "final", HudKind::Image},
    {&UI::youwinchampionshipPanel, "youwinchampionshipPanel", HudKind::Image},
    {&UI::playerName, "playerName", HudKind::Text},
    {&UI::enemyName, "enemyName", HudKind::Text},
    {&UI::totalcoinsText, "totalcoinsText", HudKind::Text},
    {&UI::coinsMeter, "coinsMeter", HudKind::Image},
    {&UI::rewardonlevelComplete, "rewardonlevelComplete", HudKind::Button},
    {&UI::rewardonlevelFaild, "rewardonlevelFaild", HudKind::Button},
    {&UI::claimrewardLevelcomplete, "claimrewardLevelcomplete", HudKind::Button},
    {&UI::claimrewardlevelFailed, "claimrewardlevelFailed", HudKind::Button},
    {&UI::maincanvas, "maincanvas", HudKind::Canvas},
}};

}  // namespace sd::content
