#include "scenes/MatchHud.h"

#include <string>
#include <utility>

#include "scenes/Characters.h"
#include "scenes/HudFields.h"
#include "scenes/SettingsEntry.h"
#include "scenes/ShownTogether.h"
#include "scenes/SoundSwitch.h"
#include "scenes/UiLayout.h"
#include "rules/fighters/Hand.h"
#include "rules/match/Gameplay.h"
#include "rules/progress/Gamemanager.h"
#include "rules/progress/RuleTable.h"
#include "rules/screens/UI.h"

namespace sd::content {

using namespace layout;

namespace {

SceneObject& hidden(SceneObject& o) {
    o.setActive(false);
    return o;
}

Color rgb(unsigned hex, float a = 1.0f) { return Color::rgb(hex, a); }

// A shaded full-screen layer named `name` with a rounded card in the middle; returns the card.
SceneObject& modal(World& w, SceneObject& canvas, const std::string& name, Vec2 size, const std::string& title,
                   unsigned titleColour) {
    SceneObject& layer = hidden(shade(w, canvas, name, 0.72f));
    SceneObject& card = panel(w, layer, name + "Card", centre(0.0f, 0.0f, size.x, size.y));
    text(w, card, name + "Title", top(0.0f, 120.0f, size.x - 80.0f, 140.0f), title, 96.0f, titleColour);
    return card;
}

// The top bar's middle, below the row of corner buttons.
constexpr float kTopBarY = 300.0f;

// The health bars' middle from the screen's side, and their width: clear of the portrait's
// frame on one side and of the VS between the bars on the other.
constexpr float kBarX = 370.0f;
constexpr float kBarWidth = 230.0f;

// One fighter's corner of the top bar; `side` -1 for the user (left), +1 for the opponent.
void healthBlock(World& w, SceneObject& parent, float side, const std::string& portrait, const std::string& name,
                 const std::string& bar, const std::string& number, unsigned fill) {
    const float ax = side < 0.0f ? 0.0f : 1.0f;
    const float s = -side;  // offsets grow inward
    image(w, parent, portrait + "Frame", at(ax, 0.0f, s * 130.0f, kTopBarY + 5.0f, 196.0f, 196.0f),
          rgb(colour::kWhite), {}, 32.0f);
    image(w, parent, portrait, at(ax, 0.0f, s * 130.0f, kTopBarY + 5.0f, 180.0f, 180.0f), rgb(colour::kWhite), {},
          90.0f);
    // The name and the bar keep a gap from the portrait's frame.
    text(w, parent, name, at(ax, 0.0f, s * 395.0f, kTopBarY - 60.0f, 280.0f, 60.0f), "", 44.0f, colour::kWhite,
         side < 0.0f ? TextAlign::Left : TextAlign::Right)
        .widget()
        ->text.context = kNameContext;
    image(w, parent, bar + "Back", at(ax, 0.0f, s * kBarX, kTopBarY + 15.0f, kBarWidth, 60.0f),
          rgb(colour::kInk, 0.85f), {}, 30.0f)
        .widget()
        ->image.outline = rgb(colour::kWhite);
    SceneObject& fillBar = image(w, parent, bar, at(ax, 0.0f, s * kBarX, kTopBarY + 15.0f, kBarWidth - 8.0f, 52.0f),
                                 rgb(fill), {}, 26.0f);
    fillBar.widget()->image.fillMethod = FillMethod::Horizontal;
    text(w, parent, number, at(ax, 0.0f, s * kBarX, kTopBarY + 15.0f, kBarWidth - 8.0f, 52.0f), "100", 40.0f);
}

// A coin amount: the coin icon and its figure, side by side.
void coinFigure(World& w, SceneObject& parent, const std::string& iconName, const std::string& textName,
                const Place& place, float fontSize) {
    SceneObject& row = image(w, parent, textName + "Row", place, rgb(colour::kInk, 0.6f), {}, place.size.y * 0.5f);
    float s = place.size.y * 0.8f;
    image(w, row, iconName, at(0.0f, 0.5f, s * 0.5f + 16.0f, 0.0f, s, s), rgb(colour::kWhite), "icon/coin");
    text(w, row, textName, centre(s * 0.5f, 0.0f, place.size.x - s - 40.0f, place.size.y), "0", fontSize,
         colour::kGold);
}

// ---- one builder per panel, in the order the canvas stacks them

// Portraits, names, health bars and numbers, the level label, pause and the coin total.
void buildGameGroup(World& w, SceneObject& canvasObj, Gameplay& g) {
    Gameplay* gp = &g;
    // The whole group stands against the screen's top and sides.
    SceneObject& game = hidden(onEdges(group(w, canvasObj, "gameUi")));
    acrossEdges(image(w, game, "topBar", top(0.0f, kTopBarY, 1060.0f, 260.0f), rgb(colour::kInk, 0.55f), {}, 48.0f),
                10.0f);
    healthBlock(w, game, -1.0f, "playerimage", "playerName", "playerHealth", "playerhealthText", colour::kGreen);
    healthBlock(w, game, 1.0f, "enemyImage", "enemyName", "opponentHealth", "enemyhealthText", colour::kRed);
    text(w, game, "vsLabel", top(0.0f, kTopBarY + 5.0f, 120.0f, 80.0f), "VS", 64.0f, colour::kGold);
    text(w, game, "levelnumberText", top(0.0f, kTopBarY + 180.0f, 600.0f, 90.0f), "LEVEL 1", 72.0f, colour::kGold);
    SceneObject& pause = button(w, game, "ongamePaused", at(0.0f, 0.0f, 265.0f, 90.0f, kLeastTouch, kLeastTouch),
                                colour::kPurple, "", 40.0f, "icon/pause");
    bind(pause, "ongamePaused", g, [gp] { gp->ongamePaused(); });
    SceneObject& coinPill = image(w, game, "coinPill", at(1.0f, 0.0f, -200.0f, 90.0f, 320.0f, 100.0f),
                                  rgb(colour::kInk, 0.7f), {}, 50.0f);
    coinPill.widget()->image.outline = rgb(colour::kGold);
    image(w, coinPill, "coinsMeter", at(0.0f, 0.5f, 58.0f, 0.0f, 76.0f, 76.0f), rgb(colour::kWhite), "icon/coin");
    text(w, coinPill, "totalcoinsText", centre(40.0f, 0.0f, 200.0f, 90.0f), "0", 56.0f, colour::kGold);
}

// The tap hint, the upgrade button and the meter bar with the power meter on its marker.
Hand& buildTurnControls(World& w, SceneObject& canvasObj, UI& hud) {
    UI* u = &hud;
    SceneObject& tap = hidden(onEdges(image(w, canvasObj, "taptoSlap", bottom(0.0f, -470.0f, 680.0f, 130.0f),
                                            rgb(colour::kOrange), {}, 65.0f)));
    text(w, tap, "taptoSlapLabel", centre(0.0f, 0.0f, 640.0f, 120.0f), "TAP TO SLAP!", 72.0f);
    SceneObject& upgrade = hidden(onEdges(button(w, canvasObj, "upgradeButton",
                                                 at(1.0f, 1.0f, -130.0f, -700.0f, 190.0f, 190.0f), colour::kPurple,
                                                 "", 36.0f, "icon/upgrade")));
    text(w, upgrade, "upgradeLabel", bottom(0.0f, 30.0f, 240.0f, 60.0f), "UPGRADE", 40.0f);
    bind(upgrade, "onupgradebuttonClick", hud, [u] { u->onupgradebuttonClick(); });

    SceneObject& bar = hidden(onEdges(image(w, canvasObj, "stamnabarPnael",
                                            bottom(0.0f, -240.0f, kMeterBarWidth, 120.0f), rgb(colour::kWhite),
                                            "meter/bar", 60.0f)));
    // The marker sweeps as the rules move it, in a right-to-left language too.
    bar.widget()->keepsDirection = true;
    // Under the bar, clear of the marker that points at it from above.
    text(w, bar, "meterWeakL", at(0.0f, 1.0f, 60.0f, 42.0f, 160.0f, 50.0f), "WEAK", 36.0f);
    text(w, bar, "meterStrong", bottom(0.0f, 98.0f, 200.0f, 50.0f), "STRONG", 36.0f, colour::kGold);
    text(w, bar, "meterWeakR", at(1.0f, 1.0f, -60.0f, 42.0f, 160.0f, 50.0f), "WEAK", 36.0f);
    // The marker starts at the bar's middle, x = 0 of the meter's sweep, above the bar with
    // its finger on the bar's top edge, so the number it points at stays in view.
    SceneObject& marker = image(w, bar, "hand", centre(0.0f, -86.0f, 110.0f, 110.0f), rgb(colour::kWhite),
                                "meter/hand");
    Hand& meter = w.create("powerMeter").add<Hand>();
    meter.hand = &marker;
    return meter;
}

void buildToss(World& w, SceneObject& canvasObj, Gameplay& g) {
    Gameplay* gp = &g;
    image(w, canvasObj, "tossText", top(0.0f, 640.0f, 820.0f, 170.0f), rgb(colour::kWhite), "toss/caption");
    SceneObject& toss = hidden(panel(w, canvasObj, "tossPanel", centre(0.0f, 0.0f, 900.0f, 1100.0f)));
    image(w, toss, "tosstextImage", top(0.0f, 170.0f, 800.0f, 220.0f), rgb(colour::kWhite), "toss/youwin");
    image(w, toss, "coinSide", centre(0.0f, -10.0f, 380.0f, 380.0f), rgb(colour::kWhite), "coin/head");
    SceneObject& play = button(w, toss, "clickonplayMatch", bottom(0.0f, -150.0f, 560.0f, 170.0f), colour::kGreen,
                               "PLAY", 80.0f, "icon/play");
    // Starts the match once the toss is shown: some languages say "start" or "go" here.
    play.findChild("label")->widget()->text.context = "toss";
    bind(play, "clickonplayMatch", g, [gp] { gp->clickonplayMatch(); });
}

// Championship matches open with both portraits and, from the quarter-final, a stage label,
// on an opaque screen of their own (the toss caption waits beneath it).
void buildVersusPanel(World& w, SceneObject& canvasObj) {
    SceneObject& vs = hidden(shade(w, canvasObj, "vsPanel", 1.0f));
    vs.widget()->image.color = rgb(colour::kWhite);
    vs.widget()->image.sprite = Sprite{"panel/versus"};
    text(w, vs, "vsTitle", top(0.0f, 420.0f, 1000.0f, 140.0f), "CHAMPIONSHIP", 96.0f, colour::kGold);
    // Frames of the portraits' own rounded-square shape.
    image(w, vs, "vsplayerFrame", centre(-250.0f, -60.0f, 400.0f, 400.0f), rgb(colour::kBlue), {}, 64.0f);
    image(w, vs, "vsenemyFrame", centre(250.0f, -60.0f, 400.0f, 400.0f), rgb(colour::kRed), {}, 64.0f);
    image(w, vs, "vsplayerimage", centre(-250.0f, -60.0f, 360.0f, 360.0f), rgb(colour::kWhite), {}, 180.0f);
    image(w, vs, "vsenemyImage", centre(250.0f, -60.0f, 360.0f, 360.0f), rgb(colour::kWhite), {}, 180.0f);
    text(w, vs, "vsText", centre(0.0f, -60.0f, 200.0f, 160.0f), "VS", 140.0f, colour::kGold);
    const std::pair<const char*, const char*> stages[] = {
        {"quatorfinal", "badge/quarterfinal"}, {"semifinal", "badge/semifinal"}, {"final", "badge/final"}};
    for (const auto& [stage, badge] : stages)
        hidden(image(w, vs, stage, centre(0.0f, 360.0f, 300.0f, 300.0f), rgb(colour::kWhite), badge));
}

void buildPausePanel(World& w, SceneObject& canvasObj, Gameplay& g) {
    Gameplay* gp = &g;
    SceneObject& card = modal(w, canvasObj, "pausePanel", {800.0f, 860.0f}, "PAUSED", colour::kWhite);
    bind(button(w, card, "ongameResume", centre(0.0f, -20.0f, 560.0f, 170.0f), colour::kGreen, "RESUME", 72.0f,
                "icon/play"),
         "ongameResume", g, [gp] { gp->ongameResume(); });
    bind(button(w, card, "goHome", centre(0.0f, 200.0f, 560.0f, 170.0f), colour::kBlue, "HOME", 72.0f, "icon/home"),
         "goHome", g, [gp] { gp->goHome(); });
    // In the card's corner inside its frame, beside the title, which keeps clear of it.
    settingsEntry(w, card, at(1.0f, 0.0f, -115.0f, 115.0f, kLeastTouch, kLeastTouch), colour::kBlue);
    card.findChild("pausePanelTitle")->widget()->size.x = 800.0f - 2.0f * (kLeastTouch + 60.0f);
}

// The result cards' rows, as offsets from the card's centre or foot: the coin count and the
// bonus offer sit at the same place on every card, so one pair serves two cards.
constexpr float kResultCardWidth = 920.0f;
constexpr float kCoinRowY = -60.0f;
constexpr float kOfferY = 150.0f;
constexpr float kNextFromFoot = -340.0f;
constexpr float kLastRowFromFoot = -150.0f;

// Next level across the card on a winning card; retry and home side by side at the foot,
// clear of the card's frame.
void resultButtons(World& w, SceneObject& card, Gameplay& g, bool next) {
    Gameplay* gp = &g;
    if (next)
        bind(button(w, card, "nextLevel", bottom(0.0f, kNextFromFoot, 620.0f, 170.0f), colour::kGreen, "NEXT", 80.0f,
                    "icon/next"),
             "nextLevel", g, [gp] { gp->nextLevel(); });
    bind(button(w, card, "reloadLevel", bottom(-180.0f, kLastRowFromFoot, 330.0f, 140.0f), colour::kOrange, "RETRY",
                56.0f, "icon/retry"),
         "reloadLevel", g, [gp] { gp->reloadLevel(); });
    bind(button(w, card, "goHome", bottom(180.0f, kLastRowFromFoot, 330.0f, 140.0f), colour::kBlue, "HOME", 56.0f,
                "icon/home"),
         "goHome", g, [gp] { gp->goHome(); });
}

// The level's coin count, the watch-ad button and, in its place, the claim button.
void rewardRows(World& w, SceneObject& parent, Gameplay& g, const std::string& count, const std::string& watch,
                const std::string& claim) {
    Gameplay* gp = &g;
    coinFigure(w, parent, count + "Icon", count, centre(0.0f, kCoinRowY, 520.0f, 140.0f), 88.0f);
    SceneObject& ad = hidden(button(w, parent, watch, centre(0.0f, kOfferY, 620.0f, 150.0f), colour::kPurple,
                                    "x5 COINS", 60.0f, "icon/play"));
    bind(ad, "callrewardedAds", g, [gp] { gp->callrewardedAds(); });
    SceneObject& take = hidden(button(w, parent, claim, centre(0.0f, kOfferY, 620.0f, 150.0f), colour::kGold,
                                      "CLAIM x5", 60.0f, "icon/coin"));
    take.findChild("label")->widget()->text.color = rgb(colour::kInk);
    bind(take, "claimrReward", g, [gp] { gp->claimrReward(); });
}

void stars(World& w, SceneObject& card, int count) {
    for (int i = 0; i < 3; ++i) {
        float x = -200.0f + 200.0f * static_cast<float>(i);
        float s = i == 1 ? 190.0f : 150.0f;
        image(w, card, "star" + std::to_string(i), top(x, i == 1 ? 300.0f : 320.0f, s, s),
              i < count ? rgb(colour::kGold) : rgb(0x4a3a6a), "icon/star");
    }
}

void buildResultPanels(World& w, SceneObject& canvasObj, Gameplay& g) {
    Gameplay* gp = &g;
    SceneObject& complete =
        modal(w, canvasObj, "levelcompletePanel", {kResultCardWidth, 1400.0f}, "LEVEL COMPLETE!", colour::kGold);
    stars(w, complete, 3);
    resultButtons(w, complete, g, true);

    SceneObject& fail =
        modal(w, canvasObj, "levelfailPanel", {kResultCardWidth, 1200.0f}, "KNOCKED OUT!", colour::kRed);
    stars(w, fail, 0);
    rewardRows(w, fail, g, "levelfailcointsText", "rewardonlevelFaild", "claimrewardlevelFailed");
    resultButtons(w, fail, g, false);

    // The same size as the level-complete card, which it replaces after championship
    // match 10 or 11.
    SceneObject& champ =
        modal(w, canvasObj, "youwinchampionshipPanel", {kResultCardWidth, 1400.0f}, "CHAMPION!", colour::kGold);
    image(w, champ, "trophy", centre(0.0f, -395.0f, 230.0f, 230.0f), rgb(colour::kGold), "icon/star");
    text(w, champ, "champText", centre(0.0f, -225.0f, 800.0f, 90.0f), "You won the championship!", 52.0f);
    bind(button(w, champ, "nextLevel", bottom(0.0f, kNextFromFoot, 620.0f, 170.0f), colour::kGreen, "NEXT", 80.0f,
                "icon/next"),
         "nextLevel", g, [gp] { gp->nextLevel(); });
    bind(button(w, champ, "goHome", bottom(0.0f, kLastRowFromFoot, 620.0f, 140.0f), colour::kBlue, "HOME", 64.0f,
                "icon/home"),
         "goHome", g, [gp] { gp->goHome(); });

    // The won level's count and offer belong to both winning cards (the count runs on
    // cointsText after either): drawn over the card that opens, at the same place on both.
    SceneObject& won = hidden(group(w, canvasObj, "levelcompleteRewards"));
    rewardRows(w, won, g, "cointsText", "rewardonlevelComplete", "claimrewardLevelcomplete");
    for (SceneObject* card : {&complete, &champ}) card->parent()->add<ShownTogether>().companions = {&won};
}

// One purchase row: what the user has, the step a purchase adds, and the buy button with
// its price. Returns the buy button.
SceneObject& upgradeRow(World& w, SceneObject& shop, const char* key, const char* title, const char* icon,
                        unsigned tint, float y, const char* valueText, const char* buyButton, const char* priceText,
                        int step) {
    SceneObject& card = image(w, shop, std::string(key) + "Row", centre(0.0f, y, 840.0f, 300.0f),
                              rgb(colour::kInk, 0.6f), {}, 40.0f);
    image(w, card, std::string(key) + "Icon", at(0.0f, 0.5f, 110.0f, -30.0f, 150.0f, 150.0f), rgb(tint), icon);
    text(w, card, std::string(key) + "Title", at(0.0f, 0.0f, 380.0f, 60.0f, 380.0f, 70.0f), title, 52.0f,
         colour::kWhite, TextAlign::Left);
    text(w, card, valueText, at(0.0f, 0.0f, 380.0f, 130.0f, 380.0f, 70.0f), "0", 60.0f, colour::kGold,
         TextAlign::Left);
    SceneObject& buy = button(w, card, buyButton, at(1.0f, 0.5f, -170.0f, 50.0f, 280.0f, kLeastTouch), colour::kGreen,
                              "", 56.0f, "icon/coin");
    // The price sits on the button, beside the coin.
    SceneObject* coin = buy.findChild("icon");
    coin->localPosition = {-80.0f, 0.0f, 0.0f};
    coin->widget()->size = {70.0f, 70.0f};
    text(w, buy, priceText, centre(35.0f, 0.0f, 170.0f, 110.0f), "50", 60.0f);
    text(w, card, std::string(key) + "Plus", at(0.0f, 1.0f, 110.0f, -45.0f, 180.0f, 60.0f),
         "+" + std::to_string(step), 44.0f, colour::kGreen);
    return buy;
}

void buildUpgradePanel(World& w, SceneObject& canvasObj, Gameplay& g, UI& hud) {
    Gameplay* gp = &g;
    UI* u = &hud;
    SceneObject& shop = modal(w, canvasObj, "upgradePanel", {940.0f, 1300.0f}, "UPGRADES", colour::kGold);
    // The title keeps clear of the close button in the card's corner.
    shop.findChild("upgradePanelTitle")->widget()->size.x = 940.0f - 2.0f * (kLeastTouch + 40.0f);
    coinFigure(w, shop, "totalCoinsIcon", "totalCoins", top(0.0f, 290.0f, 480.0f, 120.0f), 72.0f);
    SceneObject& health = upgradeRow(w, shop, "health", "HEALTH", "icon/heart", colour::kRed, -40.0f,
                                     "playertotalhealthText", "upgradehealthButton", "healthText",
                                     RuleTable::of(w).healthStep);
    SceneObject& slap = upgradeRow(w, shop, "slap", "SLAP POWER", "icon/fist", colour::kOrange, 300.0f,
                                   "playertotalslapText", "upgradeslappowerButton", "strengthText",
                                   RuleTable::of(w).slapPowerStep);
    bind(health, "upgradeplayerHealth", g, [gp] { gp->upgradeplayerHealth(); });
    bind(slap, "upgradeplayerslapPower", g, [gp] { gp->upgradeplayerslapPower(); });
    SceneObject& close = button(w, shop, "oncloseupgradebuttonClick", at(1.0f, 0.0f, -40.0f, 40.0f, kLeastTouch, kLeastTouch),
                                colour::kRed, "X", 72.0f);
    close.findChild("label")->widget()->text.verbatim = true;  // a sign, not a word
    bind(close, "oncloseupgradebuttonClick", hud, [u] { u->oncloseupgradebuttonClick(); });
}

// Every field takes the element named after it. A row with no such element is a mistake in
// the builders above, reported rather than left to fail quietly later in the match.
void wireFields(World& w, UI& hud, SceneObject& canvasObj) {
    for (const HudField& f : kHudFields) {
        SceneObject* element = canvasObj.name == f.name ? &canvasObj : canvasObj.findChild(f.name);
        if (!element) w.reportError(std::string("the match HUD has no element named ") + f.name);
        hud.*f.field = element;
    }
}

}  // namespace

MatchHud buildMatchHud(World& w, Gameplay& g) {
    SceneObject& canvasObj = canvas(w, "maincanvas", 0);
    UI& hud = canvasObj.add<UI>();
    hud.avatars = portraitSprites();
    hud.avatarsforchamionShip = portraitSprites();
    hud.namesArray = characterNames();
    hud.youwintoss = Sprite{"toss/youwin"};
    hud.youlosetoss = Sprite{"toss/youlose"};
    hud.headside = Sprite{"coin/head"};
    hud.taleside = Sprite{"coin/tail"};

    onEdges(soundSwitch(w, canvasObj, at(0.0f, 0.0f, 100.0f, 90.0f, kLeastTouch, kLeastTouch)));  // always on screen
    buildGameGroup(w, canvasObj, g);
    Hand& meter = buildTurnControls(w, canvasObj, hud);
    buildToss(w, canvasObj, g);
    buildVersusPanel(w, canvasObj);
    buildPausePanel(w, canvasObj, g);
    buildResultPanels(w, canvasObj, g);
    buildUpgradePanel(w, canvasObj, g, hud);
    wireFields(w, hud, canvasObj);
    return MatchHud{&hud, &meter};
}

}  // namespace sd::content
