// Gameplay: the match from loading to its result.
//
//   1. lifecycle and setup (opponent, user's fighter, referee, arena)
//   2. toss and first turn
//   3. outcome, retry, next level, home, pause and resume
//   4. upgrades and the rewarded bonus
#include "rules/match/Gameplay.h"

#include <functional>
#include <string>

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Player.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "rules/progress/Gamemanager.h"
#include "rules/progress/RuleTable.h"
#include "rules/progress/SceneIndex.h"
#include "rules/progress/StoredValues.h"
#include "rules/screens/Sounds.h"
#include "rules/screens/UI.h"
#include "rules/ads/AdManager.h"
#include "rules/ads/Analyticscall.h"
#include "rules/stage/Cameramove.h"
#include "rules/stage/Refree.h"

namespace sd {

namespace {

constexpr float kVersusPanelSeconds = 3.0f;
constexpr float kCoinOnThumbSeconds = 1.5f;
constexpr float kFlipSeconds = 2.5f;
constexpr float kTossResultSeconds = 4.0f;
constexpr float kHiddenCoinSeconds = 1.2f;  // after the flip
constexpr float kCoinUpForce = 20.0f;
constexpr float kCoinTorque = 10000.0f;
constexpr float kHiddenCoinDownForce = 30.0f;
constexpr float kHiddenCoinTorque = 1000.0f;
constexpr float kEnemyFirstSlapSeconds = 2.0f;
constexpr float kCelebrationSeconds = 1.0f;
constexpr float kResultPanelSeconds = 5.0f;
constexpr float kResumeTapGuardSeconds = 2.0f;
constexpr float kPurchaseTimeScale = 0.01f;
constexpr float kPurchaseEffectSeconds = 0.3f;  // game time at the purchase time scale
constexpr int kArenaDraws = 5;                  // arena numbers 0 to 4
constexpr int kRetriesPerInterstitial = 2;
constexpr int kLastChampionshipMatch = 11;
constexpr int kLastOpponentNumber = 11;

// Returns the object's own body, or adds one on first use, so the coins can take forces whether or
// not the scene gave them a body. A later call on the same object reuses that body.
Body& bodyOf(SceneObject& o) { return o.body() ? *o.body() : o.addBody(); }

}  // namespace

// ---- 1. lifecycle and setup -------------------------------------------------------------

Gameplay::Gameplay() = default;

// The slot is emptied only while it still points at this driver. If another driver has registered
// itself in onCreate before this one is destroyed, its pointer stays. attached() is tested before
// world() is used.
Gameplay::~Gameplay() {
    if (attached() && gameplay(world()) == this) gameplay(world()) = nullptr;
}

void Gameplay::logLine(const std::string& line) { world().log().write(line); }

void Gameplay::onCreate() {
    Gamemanager* gm = Gamemanager::live(world());
    if (gm) logLine("replay status:" + std::to_string(gm->getreplyStatus()));
    // Registered here rather than in onBegin, so the pointer is already set when this driver's own
    // onBegin starts the match.
    gameplay(world()) = this;
    turn = 0;
    animationIndex = 0;
    isplayerTurn = false;
    isenemyTurn = false;
    iscolliderenabled = false;
    playerReady = false;
    if (AdManager* ads = AdManager::live(world()); ads && !AdManager::isRewardedLoaded(world()))
        ads->createrewardedadsRequest();
    if (gm) gm->totalearnedCoins = 0;
}

// Career mode starts the toss at once. The other mode shows the versus panel first and starts the
// routine that hides it after 3 s; this branch does not call makeToss itself. In both, the
// opponent, the fighter and the referee are loaded before the HUD images, because loadEnemy may
// still change the opponent number, and before the toss, because makeToss needs refreeAnimator.
void Gameplay::onBegin() {
    Gamemanager* gm = Gamemanager::live(world());
    UI* hud = UI::live(world());
    if (!gm) return;
    if (gm->careerMod) {
        loadEnemy();
        loadPlayer();
        loadRefree();
        makeToss();
        if (hud) hud->loadcharacterandenemyImages();
    } else {
        // Filled before the opponent is created: the panel applies the opponent rule itself.
        if (hud) hud->loadcharacterandenemyimagesonvsPanel();
        loadEnemy();
        loadPlayer();
        loadRefree();
        if (hud) hud->loadcharacterandenemyImages();
        if (hud) start(hud->hidevspanel(kVersusPanelSeconds));
    }
    loadEnvironment();
    gm->checkforcareerandchampionShip();
    // The live health figures are copies that go down during the match, while the manager's
    // figures stay as the full values. They are taken after checkforcareerandchampionShip() so
    // that anything it sets on the manager is picked up.
    playercurrentHealth = gm->playerHealth;
    enemycurrentHealth = gm->enemyHealth;
    Analyticscall::CallAnalytics(world(), "career_level_" + std::to_string(gm->getlevelNumber()) + "_reached",
                                 "levelnumber", 0);
    Analyticscall::CallAnalytics(world(),
        "championship_level_" + std::to_string(gm->getchampionshipLevel()) + "_reached", "levelnumber", 0);
}

// A stored character number from an old or tampered settings file may lie outside the
// roster: fall back to character 0 rather than read past the end.
int Gameplay::userCharacter() {
    Gamemanager* gm = Gamemanager::live(world());
    int p = gm ? gm->getcurrentPlayer() : 0;
    // An empty roster also ends in the fallback below, so a result of 0 is not proof that
    // character 0 exists. Callers must test the roster before indexing with it, as loadPlayer
    // does.
    if (p >= 0 && p < static_cast<int>(playercharacters.size())) return p;
    // loadEnemy and loadPlayer both ask in the same match, so the flag keeps the log to one line.
    if (!userCharacterReported_) {
        userCharacterReported_ = true;
        logLine("stored player " + std::to_string(p) + " is outside the roster; using character 0");
    }
    return 0;
}

// Creates the opponent and makes sure it is not the user's own character if the roster allows it.
// The number is settled and stored first, then the template is copied, so the HUD and the next
// load work from the same opponent.
void Gameplay::loadEnemy() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!gm) return;
    const int rosterSize = static_cast<int>(enemycharacter.size());
    if (rosterSize == 0) {
        logLine("no opponent templates in the match scene");
        return;
    }
    // An old or tampered settings file may hold an opponent number past the roster: the
    // opponent is then character 0. Only the one store below writes "enemynumber".
    auto inRoster = [rosterSize](int n) { return n >= 0 && n < rosterSize; };
    int stored = gm->getenemyCharacter();
    // Both numbers are tested because both are used below: the stored one is compared with the
    // user's character, and the manager's one is advanced and stored. If either is bad, both go to
    // 0 so that they agree.
    if (!inRoster(stored) || !inRoster(gm->enemyCharacter)) {
        const int bad = inRoster(stored) ? gm->enemyCharacter : stored;
        logLine("stored enemynumber " + std::to_string(bad) + " is outside the roster; using character 0");
        stored = 0;
        gm->enemyCharacter = 0;
    }
    // Steps past the user's own character. With a roster of 12 and both numbers at 3, a user
    // playing character 3 meets 4; a user playing 11 against a stored 11 goes to 12, which wraps
    // to 0. A roster of one wraps back to the same character.
    if (userCharacter() == stored) {
        gm->enemyCharacter += 1;
        if (gm->enemyCharacter >= rosterSize) gm->enemyCharacter = 0;
    }
    gm->setenemyCharacter(gm->enemyCharacter);
    SceneObject& copy = world().instantiate(enemycharacter[gm->getenemyCharacter()]);
    opponentcharacterClone = &copy;
    enemyAnimator = copy.animator();
}

// Unlike the opponent and the referee, the user's fighters already stand in the scene, so the
// chosen one is switched on and not copied. playercharacterClone therefore points at the scene's
// own object.
void Gameplay::loadPlayer() {
    if (playercharacters.empty()) {
        logLine("no user fighters in the match scene");
        return;
    }
    SceneObject* fighter = playercharacters[userCharacter()];
    if (!fighter) {
        logLine("user fighter missing from the match scene");
        return;
    }
    playercharacterClone = fighter;
    fighter->setActive(true);
    playerAnimator = fighter->animator();
}

void Gameplay::loadRefree() {
    // Without a referee refreeAnimator stays null; the toss routines test for that, so the turn is
    // still decided, only without the referee's animation.
    if (!refree) {
        logLine("no referee template in the match scene");
        return;
    }
    SceneObject& copy = world().instantiate(refree);
    refreeClone = &copy;
    refreeAnimator = copy.animator();
}

// Replay status 0 draws a new arena; any other value brings back the stored one, so a retry is
// fought in the same place. checkforWinner, reloadLevel, nextLevel and buyUpgrade set that status
// before the next load reads it here.
void Gameplay::loadEnvironment() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!gm) return;
    logLine("replay status:" + std::to_string(gm->getreplyStatus()));
    const bool fresh = gm->getreplyStatus() == 0;
    int arena = 0;
    if (!fresh) {
        logLine("inside out-------->");
        arena = gm->getlastenvironmentLoaded();
    } else {
        logLine("inside int-------->");
        generaterandomenvironmentnumberforEnvironment();
        gm->previousenvironmentLoaded = gm->lastenvironmentLoaded;
        arena = gm->lastenvironmentLoaded;
    }
    // Keeps the number as it was before the fallback. If 4 is drawn but only three arenas are
    // wired, arena 0 is shown and 4 is stored; a retry then reads 4 and falls back to arena 0
    // again, so the place does not change.
    const int drawn = arena;
    if (arena < 0 || arena >= static_cast<int>(environments.size())) {
        logLine("stored env " + std::to_string(arena) + " is outside the arenas; using arena 0");
        arena = 0;
    }
    // The empty test must come first: with no arenas the fallback still leaves arena at 0, which
    // would be past the end.
    if (!environments.empty() && environments[arena]) {
        SceneObject& copy = world().instantiate(environments[arena]);
        environmentClone = &copy;
        copy.setParent(&object(), true);
    } else {
        logLine("no arena templates in the match scene");
    }
    if (fresh) gm->setlastenvironmentLoaded(drawn);
    // Each match starts as not failed, in the manager's live flag and in its stored status.
    // claimrReward later passes the live flag on.
    gm->levelFailed = false;
    gm->setlevelfailStatus(0);
}

// Avoids the arena last drawn since the manager was created, not the stored one.
void Gameplay::generaterandomenvironmentnumberforEnvironment() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!gm) return;
    // The upper bound is exclusive, so the draw gives 0 to 4. Only one number is refused, so four
    // remain and the loop ends: with 2 as the last arena, draws of 2, 2, 4 give 4. A last arena
    // outside 0 to 4 refuses nothing.
    int drawn = world().random().range(0, kArenaDraws);
    while (drawn == gm->lastenvironmentLoaded) drawn = world().random().range(0, kArenaDraws);
    gm->lastenvironmentLoaded = drawn;
}

// ---- 2. toss and first turn -------------------------------------------------------------

void Gameplay::makeToss() {
    // The three routines start together and run side by side. The referee's coin shows at 1.5 s,
    // is flipped at 2.5 s, the hidden coin follows 1.2 s later at 3.7 s, and the result comes at
    // 4.0 s. The flip and hidden coin delays must add up to less than the result delay; otherwise
    // decideTurn hides the second coin before it is shown, and it stays on screen.
    if (refreeAnimator) refreeAnimator->setInteger("toss", 1);
    start(showcoinonrefreeThumb(kCoinOnThumbSeconds));
    start(flipcoin(kFlipSeconds));
    start(decideTurn(kTossResultSeconds));
}

Routine Gameplay::showcoinonrefreeThumb(float time) {
    co_await wait(time);
    if (Refree* referee = Refree::live(world())) widgets::show(referee->coin);
}

Routine Gameplay::flipcoin(float time) {
    co_await wait(time);
    if (UI* hud = UI::live(world())) widgets::hide(hud->tossText);
    Refree* referee = Refree::live(world());
    SceneObject* coin = referee ? referee->coin : nullptr;
    if (coin) {
        // Taken off the referee so that the hand no longer carries it along, then turned to the
        // identity rotation so that right() is the world's right axis and the spin starts the same
        // way each time.
        coin->setParent(nullptr, true);
        coin->setRotation(Quat::identity());
        Body& body = bodyOf(*coin);
        body.addForce(Vec3::up() * kCoinUpForce, ForceMode::Force);
        body.addTorque(coin->right() * kCoinTorque, ForceMode::Force);
    }
    // Started even when there is no referee or coin, since the second coin does not depend on the
    // first.
    start(showhiddenCoin(kHiddenCoinSeconds));
}

Routine Gameplay::showhiddenCoin(float time) {
    co_await wait(time);
    if (!hiddenCoin) co_return;
    widgets::show(hiddenCoin);
    Body& body = bodyOf(*hiddenCoin);
    // Pushed down and spun with the opposite sign to the coin in flipcoin. The axis follows the
    // first coin's current right, or the world's right if that coin is missing.
    body.addForce(Vec3::up() * -kHiddenCoinDownForce, ForceMode::Force);
    Refree* referee = Refree::live(world());
    SceneObject* coin = referee ? referee->coin : nullptr;
    Vec3 axis = coin ? coin->right() : Vec3::right();
    body.addTorque(axis * -kHiddenCoinTorque, ForceMode::Force);
}

Routine Gameplay::decideTurn(float time) {
    co_await wait(time);
    widgets::hide(hiddenCoin);
    if (refreeAnimator) {
        refreeAnimator->setInteger("toss", 10);
        refreeAnimator->setInteger("idle", 1);
    }
    UI* hud = UI::live(world());
    if (hud) widgets::show(hud->tossPanel);
    Gamemanager* gm = Gamemanager::live(world());
    // The user wins the toss on level 1, and also when there is no manager. Otherwise the draw
    // gives 0 or 1, and 0 means the user. The coins in flight have no say: the side shown on the
    // panel is chosen from this result.
    bool userWins = true;
    if (gm && gm->getlevelNumber() != 1) userWins = world().random().range(0, 2) == 0;
    isplayerTurn = userWins;
    isenemyTurn = !userWins;
    // The turn flags are set before this exit, so the match has a first turn even without a HUD.
    if (!hud) co_return;
    if (userWins) {
        widgets::setSprite(hud->tosstextImage, hud->youwintoss);
        widgets::setSprite(hud->coinSide, hud->headside);
    } else {
        widgets::setSprite(hud->tosstextImage, hud->youlosetoss);
        widgets::setSprite(hud->coinSide, hud->taleside);
        widgets::hide(hud->taptoSlap);
    }
}

// Relies on decideTurn having set isplayerTurn. On the user's turn the tap prompt is shown and the
// match waits for a tap; on the opponent's turn the prompt is hidden and the first slap is started
// with a 2 s delay.
void Gameplay::clickonplayMatch() {
    UI* hud = UI::live(world());
    widgets::show(mainCamera);
    widgets::hide(tossCamera);
    if (hud) {
        widgets::show(hud->gameUi);
        widgets::hide(hud->tossPanel);
    }
    if (Player* user = Player::live(world())) user->playeranimationonStart();
    Enemy* opponent = Enemy::live(world());
    if (opponent) opponent->enemyanimationonStart();
    if (isplayerTurn) {
        if (hud) widgets::show(hud->taptoSlap);
    } else {
        if (opponent) start(opponent->makeenemyfirstSlap(kEnemyFirstSlapSeconds));
        if (hud) widgets::hide(hud->taptoSlap);
    }
    if (Refree* referee = Refree::live(world())) referee->playAnimations = true;
    Gamemanager* gm = Gamemanager::live(world());
    // Upgrades are offered from level 2 on. On level 1, or without a manager, the button is
    // hidden.
    if (hud) widgets::setShown(hud->upgradeButton, gm && gm->getlevelNumber() >= 2);
    if (Sounds* sounds = Sounds::live(world())) sounds->playcrowdCheersSound();
}

void Gameplay::rotateCamera() {
    Cameramove* camera = Cameramove::live(world());
    if (!camera) return;
    if (isplayerTurn)
        camera->onmoveLeft();
    else
        camera->onmoveRight();
}

// ---- 3. outcome and transitions ---------------------------------------------------------

// Both tests run: a double knockout runs the user's branch first, then the opponent's.
void Gameplay::checkforWinner() {
    Gamemanager* gm = Gamemanager::live(world());
    UI* hud = UI::live(world());
    if (!gm) return;
    if (playercurrentHealth <= 0) {
        if (Player* user = Player::live(world())) user->knockoutPlayer();
        gm->matchEnd = true;
        if (Enemy* opponent = Enemy::live(world())) opponent->enemycheers();
        if (Sounds* sounds = Sounds::live(world())) sounds->onplayerloseSound();
        if (hud) start(hud->showlevelFail(kResultPanelSeconds));
        // A loss marks the next load as a replay, so loadEnvironment brings back the same arena.
        gm->setreplyStatus(1);
        gm->setlevelfailStatus(1);
    }
    if (enemycurrentHealth <= 0) {
        if (Enemy* opponent = Enemy::live(world())) opponent->knockoutEnemy();
        gm->matchEnd = true;
        if (Player* user = Player::live(world())) user->playercheers();
        start(showvfxlevelCompleteEffects(kCelebrationSeconds));
        if (hud) start(hud->showlevelComplete(kResultPanelSeconds));
        if (Sounds* sounds = Sounds::live(world())) sounds->playcrowdCheersSound();
        // These two lines undo what the user's branch stored. In a double knockout the statuses go
        // to 1 first and end at 0, so the match is stored as won.
        gm->setlevelfailStatus(0);
        gm->setreplyStatus(0);
    }
}

Routine Gameplay::showvfxlevelCompleteEffects(float time) {
    co_await wait(time);
    widgets::show(levelcompleteVfx);
}

void Gameplay::reloadLevel() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!gm) return;
    // The flag lives in the manager and this driver's setup does not clear it, so reloadLevel,
    // nextLevel and goHome each clear it before loading a scene.
    gm->matchEnd = false;
    // The first retry takes the counter to 1 and shows nothing; the second takes it to 2, asks for
    // an interstitial and resets it to 0. The counter resets even when there is no ad manager.
    gm->adCounter += 1;
    if (gm->adCounter >= kRetriesPerInterstitial) {
        if (AdManager* ads = AdManager::live(world())) ads->ShowInterstitial();
        gm->adCounter = 0;
    }
    Analyticscall::CallAnalytics(world(), "retry_button_pressed", "retry", 0);
    // Set here as well as on a loss, because a win has set the status to 0; a retry after a win
    // would otherwise draw a new arena.
    gm->setreplyStatus(1);
    world().loadScene(kMatchScene);
}

void Gameplay::nextLevel() {
    Gamemanager* gm = Gamemanager::live(world());
    if (!gm) return;
    if (!gm->careerMod) {
        // Match 10 leads to 11, and 11 gives 12, which starts again at 1. Career matches leave
        // this number alone.
        int match = gm->getchampionshipLevel() + 1;
        if (match > kLastChampionshipMatch) match = 1;
        gm->setchampionshipLevel(match);
    }
    gm->setallprefrencesatlevelComplete();
    gm->matchEnd = false;
    // Opponent 11 is followed by 0. This step may land on the user's own character; loadEnemy
    // moves past it on the next load, so a user playing 3 who has just beaten 2 meets 4.
    gm->enemyCharacter += 1;
    if (gm->enemyCharacter > kLastOpponentNumber) gm->enemyCharacter = 0;
    gm->setenemyCharacter(gm->enemyCharacter);
    if (AdManager* ads = AdManager::live(world())) ads->ShowInterstitial();
    Analyticscall::CallAnalytics(world(), "next_level_button_pressed", "nextlevel", 0);
    // The two upgrade flags and rewardEarned are cleared here and in goHome but not in
    // reloadLevel, so a retry keeps them.
    gm->isslappowerupgraded = false;
    gm->ishealthupgraded = false;
    gm->setreplyStatus(0);
    gm->rewardEarned = false;
    world().loadScene(kMatchScene);
}

void Gameplay::goHome() {
    Analyticscall::CallAnalytics(world(), "home_button_pressed", "homebutton", 0);
    Gamemanager* gm = Gamemanager::live(world());
    if (gm) gm->matchEnd = false;
    // The match may be left with the scale at 0 from pause or at 0.01 from a purchase. It is put
    // back before the menu loads so that scaled time runs there. The replay status is left as it
    // is.
    world().setTimeScale(1.0f);
    if (gm) {
        gm->isslappowerupgraded = false;
        gm->ishealthupgraded = false;
        gm->rewardEarned = false;
    }
    world().loadScene(kMenuScene);
}

void Gameplay::ongamePaused() {
    world().setTimeScale(0.0f);
    if (UI* hud = UI::live(world())) {
        widgets::hide(hud->taptoSlap);
        widgets::hide(hud->upgradeButton);
        widgets::hide(hud->gameUi);
        widgets::hide(hud->stamnabarPnael);
        widgets::show(hud->pausePanel);
    }
    if (Gamemanager* gm = Gamemanager::live(world())) {
        // Pause raises the upgrade flag as well as its own. Either one makes
        // MatchStatus::userMayTap answer false, and setvariables lowers both together.
        gm->isupgradeOpen = true;
        gm->isgamePaused = true;
    }
}

void Gameplay::ongameResume() {
    // The wait in setvariables counts scaled time, so the tap guard would never end if the scale
    // stayed at 0.
    world().setTimeScale(1.0f);
    if (UI* hud = UI::live(world())) {
        widgets::show(hud->gameUi);
        widgets::show(hud->upgradeButton);
        widgets::hide(hud->pausePanel);
        if (isplayerTurn) widgets::show(hud->stamnabarPnael);
    }
    start(setvariables());
}

// Keeps the tap that pressed resume, and any within the next 2 s, from slapping.
Routine Gameplay::setvariables() {
    co_await wait(kResumeTapGuardSeconds);
    if (Gamemanager* gm = Gamemanager::live(world())) {
        gm->isupgradeOpen = false;
        gm->isgamePaused = false;
    }
}

// ---- 4. upgrades and the rewarded bonus -------------------------------------------------

// What differs between the two purchases; the steps are shared.
struct Gameplay::UpgradeRule {
    // Pointers to the manager's members let buyUpgrade run the same steps for health and slap
    // power: (gm->*r.getCounter)() calls whichever getter the rule names.
    int (Gamemanager::*getCounter)() const;
    void (Gamemanager::*setCounter)(int);
    int (Gamemanager::*getValue)() const;
    void (Gamemanager::*setValue)(int);
    void (Gamemanager::*setPrevious)(int);
    int Gamemanager::*step;
    const char* event;
    bool soundFirst;        // health plays its sound before the time scale drops
    bool logBeforeCounter;  // health logs before its counter advances
    SceneObject* shownEffect;
    SceneObject* hiddenEffect;
    SceneObject* button;
    SceneObject* totalText;
    // Raises the figure used in the running match. The stored figure is raised separately through
    // setValue, so both must be changed for a purchase to count now and later.
    std::function<void(Gamemanager&, int)> raiseInMatch;
};

// Sells one step of an upgrade if the user has the coins and there is room left, then refreshes
// the button, the costs and the texts whether or not anything was sold. The counter sets the
// price, so it must advance before the price is read again.
void Gameplay::buyUpgrade(const UpgradeRule& r) {
    Gamemanager* gm = Gamemanager::live(world());
    UI* hud = UI::live(world());
    if (!gm) return;
    int coins = gm->getCoins();
    int price = gm->rules().upgradePrice((gm->*r.getCounter)());
    // At the top of a counter or a stat a purchase would be read back clamped: the coins
    // gone for nothing. Refused, as a purchase short of coins is.
    auto roomLeft = [&] {
        // The limit is tested by subtraction so that the sum cannot overflow. A value exactly one
        // step below the maximum may still be raised to it. The lambda reads the manager each
        // time, so the second call below sees the figures after the purchase.
        return (gm->*r.getCounter)() < stored::kMaxCounter && (gm->*r.getValue)() <= stored::kMaxStat - gm->*r.step;
    };
    if (coins >= price && roomLeft()) {
        auto sound = [this] {
            if (Sounds* sounds = Sounds::live(world())) sounds->onplayerupgradeSound();
        };
        if (r.soundFirst) sound();
        // The scale must be above 0 here, because resetTime waits in scaled time and would not end
        // in a frozen game. At 0.01, its 0.3 s last 30 s of real time unless the scale changes
        // first.
        world().setTimeScale(kPurchaseTimeScale);
        start(resetTime(kPurchaseEffectSeconds));
        if (!r.soundFirst) sound();
        // Read once before the raise, so that setPrevious keeps the old value and setValue gets
        // old value plus step.
        const int value = (gm->*r.getValue)();
        (gm->*r.setPrevious)(value);
        (gm->*r.setValue)(value + gm->*r.step);
        r.raiseInMatch(*gm, gm->*r.step);
        coins -= price;
        if (hud) widgets::setText(hud->totalCoins, std::to_string(coins));
        gm->setCoins(coins);
        if (r.logBeforeCounter) Analyticscall::CallAnalytics(world(), r.event, "upgraded", 0);
        (gm->*r.setCounter)((gm->*r.getCounter)() + 1);
        if (!r.logBeforeCounter) Analyticscall::CallAnalytics(world(), r.event, "upgraded", 0);
        // A purchase marks the next load as a replay, which keeps the arena. A win or nextLevel
        // sets it back to 0.
        gm->setreplyStatus(1);
        widgets::show(r.shownEffect);
        widgets::hide(r.hiddenEffect);
        // The new price decides whether the button stays usable. With 500 coins and a price of
        // 200, 300 are left; if the next price is 350, the button is switched off.
        price = gm->rules().upgradePrice((gm->*r.getCounter)());
    }
    // Nothing makes the button interactive again during the match.
    if (coins < price || !roomLeft()) widgets::setInteractable(r.button, false);
    gm->calculateupgradeCosts();
    // Reads the balance back from the manager, so the text shows what was stored, also after a
    // refused purchase.
    if (hud) widgets::setText(hud->totalcoinsText, std::to_string(gm->getCoins()));
    widgets::setText(r.totalText, std::to_string((gm->*r.getValue)()));
}

void Gameplay::upgradeplayerHealth() {
    UI* hud = UI::live(world());
    buyUpgrade({.getCounter = &Gamemanager::gethealthCounter,
                .setCounter = &Gamemanager::sethealthCounter,
                .getValue = &Gamemanager::getplayerHealth,
                .setValue = &Gamemanager::setplayerHealth,
                .setPrevious = &Gamemanager::setpreviousplayerHealth,
                .step = &Gamemanager::increaseinHealth,
                .event = "health_upgraded",
                .soundFirst = true,
                .logBeforeCounter = true,
                .shownEffect = upgradehealthEffect,
                .hiddenEffect = upgradeSlapEffect,
                .button = hud ? hud->upgradehealthButton : nullptr,
                .totalText = hud ? hud->playertotalhealthText : nullptr,
                .raiseInMatch = [this, hud](Gamemanager&, int step) {
                    // Adds the step instead of refilling, so damage already taken remains. With a
                    // step of 10, a fighter at 40 of 100 goes to 50 of 110, because the stored
                    // full health rises by the same step.
                    playercurrentHealth += step;
                    if (hud) widgets::setText(hud->playerhealthText, std::to_string(playercurrentHealth));
                }});
}

void Gameplay::upgradeplayerslapPower() {
    UI* hud = UI::live(world());
    // The strength used in the match lives in the manager and not in this driver, so the last
    // lambda needs no capture. The two effects swap places compared with the health rule, so each
    // purchase hides the other's effect.
    buyUpgrade({.getCounter = &Gamemanager::getslapCounter,
                .setCounter = &Gamemanager::setslapCounter,
                .getValue = &Gamemanager::getplayerslapPower,
                .setValue = &Gamemanager::setplayerslapPower,
                .setPrevious = &Gamemanager::setpreviousslapPower,
                .step = &Gamemanager::increaseinslapPower,
                .event = "slappower_upgraded",
                .soundFirst = false,
                .logBeforeCounter = false,
                .shownEffect = upgradeSlapEffect,
                .hiddenEffect = upgradehealthEffect,
                .button = hud ? hud->upgradeslappowerButton : nullptr,
                .totalText = hud ? hud->playertotalslapText : nullptr,
                .raiseInMatch = [](Gamemanager& gm, int step) { gm.playerslapStrength += step; }});
}

// A purchase lets the effect play at 0.01 speed; if the panel is still open after it,
// the game freezes again. A close in between already set the time scale to 1.
Routine Gameplay::resetTime(float time) {
    co_await wait(time);
    if (UI* hud = UI::live(world()); hud && hud->upgradeopend) world().setTimeScale(0.0f);
}

void Gameplay::callrewardedAds() {
    Analyticscall::CallAnalytics(world(), "rewardclicked", "rewardclicked", 0);
    // Only asks for the ad. The coins are counted later, when claimrReward starts the manager's
    // routine.
    if (AdManager* ads = AdManager::live(world())) ads->showrewardedAds();
}

// Both claim buttons hide at once, so one earned reward is claimed once.
void Gameplay::claimrReward() {
    Gamemanager* gm = Gamemanager::live(world());
    if (gm) start(gm->calculaterewardedCoins(gm->levelFailed));
    if (UI* hud = UI::live(world())) {
        widgets::hide(hud->claimrewardLevelcomplete);
        widgets::hide(hud->claimrewardlevelFailed);
    }
    widgets::show(coinspuff);
    Analyticscall::CallAnalytics(world(), "rewardclaimed_clicked", "reward", 0);
}

}  // namespace sd
