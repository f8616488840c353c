/*
 * Answers a host's questions by reading the match driver, the game manager, the HUD and the power
 * meter afresh on each call, and keeps no copy of its own. onCreate puts the object in its world's
 * query slot and the destructor takes it out. The class-wide pointers are read directly and not
 * through live(), so a missing one gives false or 0 without a report.
 */
#include "rules/match/MatchStatus.h"

#include "rules/fighters/Hand.h"
#include "rules/match/Gameplay.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/UI.h"

namespace sd {

MatchStatus::~MatchStatus() {
    // Empties the slot only if it still holds this object, so a successor that has already
    // registered stays.
    if (attached() && MatchQuery::of(world()) == this) MatchQuery::of(world()) = nullptr;
}

void MatchStatus::onCreate() { MatchQuery::of(world()) = this; }

bool MatchStatus::userMayTap() const {
    const Gameplay* gp = Gameplay::gameplay(world());
    const Gamemanager* gm = Gamemanager::gameManager(world());
    const Hand* hand = Hand::stamnabarHand(world());
    // The meter only sees taps while it ticks: enabled, on a shown object.
    return gp && gm && hand && gp->playerReady && gp->isplayerTurn && !gm->isupgradeOpen &&
           !gm->isgamePaused && hand->enabled() && hand->object().activeInHierarchy();
}

float MatchStatus::markerX() const {
    const Hand* hand = Hand::stamnabarHand(world());
    return hand && hand->hand ? hand->hand->localPosition.x : 0.0f;
}

float MatchStatus::markerVelocity() const {
    const Hand* hand = Hand::stamnabarHand(world());
    const Gamemanager* gm = Gamemanager::gameManager(world());
    if (!hand || !gm) return 0.0f;
    // At a speed of 3 the result is +3 moving right, -3 moving left and 0 at rest. Right wins if
    // both flags are set.
    const float direction = hand->ismoveRight ? 1.0f : (hand->ismoveLeft ? -1.0f : 0.0f);
    return direction * gm->handmovementSpeed;
}

float MatchStatus::tapDelaySeconds() const { return Hand::kTapDelaySeconds; }

bool MatchStatus::matchOver() const {
    const Gamemanager* gm = Gamemanager::gameManager(world());
    return gm && gm->matchEnd;
}

// What each health bar divides by: the stored full health for the user (raised by a
// purchase mid-match), the match's own figure for the opponent.
int MatchStatus::fullHealth(bool user) const {
    const Gamemanager* gm = Gamemanager::gameManager(world());
    if (!gm) return 0;
    return user ? gm->getplayerHealth() : gm->enemyHealth;
}

bool MatchStatus::tossPanelShown() const { return UI::ui(world()) && widgets::isShown(UI::ui(world())->tossPanel); }

bool MatchStatus::resultSettled() const {
    const UI* hud = UI::ui(world());
    const Gamemanager* gm = Gamemanager::gameManager(world());
    // Tested before the panels: a panel may already be shown while coins are still being counted.
    if (!hud || !gm || gm->countingCoins()) return false;
    return widgets::isShown(hud->levelcompletePanel) || widgets::isShown(hud->levelfailPanel) ||
           widgets::isShown(hud->youwinchampionshipPanel);
}

}  // namespace sd
