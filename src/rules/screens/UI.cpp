// UI: the match HUD, its versus panel, and the result and upgrade panels.
//
//   1. lifecycle and the health bars
//   2. portraits, names and the versus panel
//   3. result panels
//   4. upgrade panel
#include "rules/screens/UI.h"

#include <string>

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/Player.h"
#include "rules/match/Gameplay.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/progress/RuleTable.h"
#include "rules/ads/AdManager.h"
#include "rules/ads/Analyticscall.h"

namespace sd {

namespace {

constexpr float kBarRatePerSecond = 4.0f;
constexpr int kStageQuarterFinal = 8;
constexpr int kStageSemiFinal = 9;
constexpr int kStageFinal = 10;
constexpr int kChampionshipWonFrom = 10;
constexpr float kTapGuardSeconds = 2.0f;  // after the upgrade panel closes

// The match driver reports a stored character number outside its roster and uses 0; the
// lists here follow the same fallback so that the HUD shows the fighter actually loaded.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return &list[index];
}

void setSpriteFrom(SceneObject* image, const std::vector<Sprite>& list, int index) {
    if (const Sprite* s = entry(list, index)) widgets::setSprite(image, *s);
}

// One frame of a bar's approach; returns false once the bar reached or passed the target.
bool approach(SceneObject* bar, float target, float rate, float dt) {
    float f = widgets::fill(bar);
    float t = clamp01(rate * dt);
    widgets::setFill(bar, f + (target - f) * t);
    return !(widgets::fill(bar) <= target);
}

}  // namespace

// ---- 1. lifecycle and the health bars ---------------------------------------------------

UI::~UI() {
    if (attached() && ui(world()) == this) ui(world()) = nullptr;
}

void UI::onCreate() { ui(world()) = this; }

void UI::onBegin() {
    setplayerHealth = false;
    setenemyHealth = false;
    lerphealthSpeed = kBarRatePerSecond;
    upgradeopend = false;
}

void UI::onTick() {
    if (setplayerHealth) updateplayerHealth();
    if (setenemyHealth) updateenemyHealth();
}

void UI::damageEnemy() {
    setenemyHealth = true;
    if (Player* user = Player::live(world())) playerdamageStrength = user->calculateenemyDamage();
}

void UI::damagePlayer() {
    setplayerHealth = true;
    if (Enemy* opponent = Enemy::live(world())) enemydamageStrength = opponent->calculateplayerDamage();
}

// A bar whose target lies above it moves up one frame's step only; its flag then clears.
void UI::updateplayerHealth() {
    if (!approach(playerHealth, enemydamageStrength, lerphealthSpeed, world().deltaTime())) setplayerHealth = false;
}

void UI::updateenemyHealth() {
    if (!approach(opponentHealth, playerdamageStrength, lerphealthSpeed, world().deltaTime())) setenemyHealth = false;
}

void UI::resetplayerHealth() { widgets::setFill(playerHealth, 1.0f); }

void UI::resetenemyHealth() { widgets::setFill(opponentHealth, 1.0f); }

void UI::showstamnaBar() { widgets::show(stamnabarPnael); }

void UI::hidestamnaBar() { widgets::hide(stamnabarPnael); }

// ---- 2. portraits, names and the versus panel -------------------------------------------

void UI::loadcharacterandenemyImages() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!gm) return;
    const int p = gm->getcurrentPlayer();
    const int e = gm->getenemyCharacter();
    setSpriteFrom(playerimage, avatars, p);
    if (const std::string* name = entry(namesArray, p)) widgets::setText(playerName, *name);
    setSpriteFrom(enemyImage, avatars, e);
    if (const std::string* name = entry(namesArray, e)) widgets::setText(enemyName, *name);
    widgets::setText(totalcoinsText, std::to_string(gm->getCoins()));
}

// Filled before the opponent is created, so it applies the opponent rule to the stored
// numbers itself: the user's own character is skipped, past the last one it wraps to 0.
void UI::loadcharacterandenemyimagesonvsPanel() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!gm) return;
    const int c = gm->getchampionshipLevel();
    if (c == kStageQuarterFinal)
        widgets::show(quatorfinal);
    else if (c == kStageSemiFinal)
        widgets::show(semifinal);
    else if (c == kStageFinal)
        widgets::show(final);
    widgets::show(vsPanel);

    const int count = static_cast<int>(avatarsforchamionShip.size());
    auto inside = [count](int n) { return n >= 0 && n < count ? n : 0; };
    const int p = inside(gm->getcurrentPlayer());
    int e = inside(gm->getenemyCharacter());
    if (p == e) e = e + 1 < count ? e + 1 : 0;
    setSpriteFrom(vsplayerimage, avatarsforchamionShip, p);
    setSpriteFrom(vsenemyImage, avatarsforchamionShip, e);
    widgets::setText(totalcoinsText, std::to_string(gm->getCoins()));
}

Routine UI::hidevspanel(float time) {
    co_await wait(time);
    widgets::hide(vsPanel);
    if (Gameplay* gp = Gameplay::live(world())) gp->makeToss();
}

// ---- 3. result panels -------------------------------------------------------------------

// Decided once, when the panel opens; the loaded query is made only with internet.
void UI::offerReward(SceneObject* button) {
    const bool offer = world().device().internetReachable() && AdManager::live(world()) &&
                       AdManager::isRewardedLoaded(world());
    widgets::setShown(button, offer);
}

Routine UI::showlevelComplete(float time) {
    co_await wait(time);
    Gamemanager* gm = Gamemanager::live(world());
    widgets::hide(gameUi);
    widgets::setCanvasMode(maincanvas, CanvasMode::Camera);
    if (!gm || gm->getchampionshipLevel() < kChampionshipWonFrom || gm->careerMod)
        widgets::show(levelcompletePanel);
    else
        widgets::show(youwinchampionshipPanel);
    if (Gameplay* gp = Gameplay::live(world())) widgets::hide(gp->levelcompleteVfx);
    if (gm) {
        gm->previousenvironmentLoaded = 0;
        gm->levelFailed = false;
        start(gm->calculateCoins(true));
    }
    Analyticscall::CallAnalytics(world(), "level_complete", "complete", 0);
    offerReward(rewardonlevelComplete);
}

Routine UI::showlevelFail(float time) {
    co_await wait(time);
    Gamemanager* gm = Gamemanager::live(world());
    widgets::hide(gameUi);
    widgets::setCanvasMode(maincanvas, CanvasMode::Camera);
    widgets::show(levelfailPanel);
    if (Gameplay* gp = Gameplay::live(world())) widgets::hide(gp->levelcompleteVfx);
    if (gm) {
        gm->levelFailed = true;
        start(gm->calculateCoins(false));
    }
    Analyticscall::CallAnalytics(world(), "level_failed", "failed", 0);
    offerReward(rewardonlevelFaild);
}

// ---- 4. upgrade panel -------------------------------------------------------------------

void UI::onupgradebuttonClick() {
    Gamemanager* gm = Gamemanager::live(world());
    Hand* meter = Hand::live(world());
    world().setTimeScale(0.0f);
    upgradeopend = true;
    widgets::setCanvasMode(maincanvas, CanvasMode::Camera);
    Analyticscall::CallAnalytics(world(), "upgrade_button_clicked", "upgrade", 0);
    if (gm) gm->calculateupgradeCosts();
    widgets::hide(taptoSlap);
    widgets::hide(upgradeButton);
    if (meter) meter->setEnabled(false);
    if (gm) gm->isupgradeOpen = true;
    widgets::show(upgradePanel);
    widgets::hide(stamnabarPnael);
    widgets::hide(gameUi);
    if (!gm) return;
    const int coins = gm->getCoins();
    widgets::setText(totalCoins, std::to_string(coins));
    world().log().write("total coins" + std::to_string(coins));
    // Opening never makes a button interactive again: a refused purchase stays refused.
    if (coins < gm->rules().upgradePrice(gm->gethealthCounter()))
        widgets::setInteractable(upgradehealthButton, false);
    if (coins < gm->rules().upgradePrice(gm->getslapCounter()))
        widgets::setInteractable(upgradeslappowerButton, false);
    widgets::setText(playertotalhealthText, std::to_string(gm->getplayerHealth()));
    widgets::setText(playertotalslapText, std::to_string(gm->getplayerslapPower()));
}

void UI::oncloseupgradebuttonClick() {
    world().setTimeScale(1.0f);
    upgradeopend = false;
    widgets::setCanvasMode(maincanvas, CanvasMode::Overlay);
    widgets::show(upgradeButton);
    if (Hand* meter = Hand::live(world())) meter->setEnabled(true);
    widgets::hide(upgradePanel);
    Gameplay* gp = Gameplay::live(world());
    widgets::setShown(stamnabarPnael, gp && gp->isplayerTurn);
    widgets::show(gameUi);
    start(setvariablesafterupdateClosed(kTapGuardSeconds));
}

// The tap that pressed close, and any in the next 2 s, launches no slap.
Routine UI::setvariablesafterupdateClosed(float time) {
    co_await wait(time);
    if (Gamemanager* gm = Gamemanager::live(world())) gm->isupgradeOpen = false;
}

}  // namespace sd
