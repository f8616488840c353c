/*
 * Builds the match screen's whole interface in one pass, as a tree under one canvas, and wires it
 * to the game. Objects that change during play are stored as pointers in the UI component, and
 * button callbacks lead to Gameplay or to that UI. Panels are made up front and start hidden, so
 * showing one means activating its object, not building it. The small helpers lay out the pieces
 * that repeat, such as health blocks, cards and coin figures. The power meter's component sits on
 * an object of its own and is returned beside the UI.
 */
#include "content/MatchHud.h"

#include "content/Characters.h"
#include "content/SoundSwitch.h"
#include "content/UiLayout.h"
#include "fighters/Hand.h"
#include "match/Gameplay.h"
#include "progress/Gamemanager.h"
#include "screens/UI.h"

namespace sd::content {

using namespace layout;

namespace {

// Returns the same object it switches off, so it can wrap a builder call and the result can still
// be bound to a reference or stored.
SceneObject& hidden(SceneObject& o) {
    o.setActive(false);
    return o;
}

Color rgb(unsigned hex, float a = 1.0f) { return Color::rgb(hex, a); }

// A shaded full-screen layer with a rounded card in the middle; returns the card.
SceneObject& modal(World& w, SceneObject& canvas, const std::string& name, SceneObject*& layer, Vec2 size,
                   const std::string& title, unsigned titleColour) {
    // The layer is what gets hidden, not the card. The card is its child, so activating the layer
    // shows the shade and everything on the card together. Callers keep the layer for switching
    // and fill the card.
    layer = &hidden(shade(w, canvas, name, 0.72f));
    SceneObject& card = panel(w, *layer, name + "Card", centre(0.0f, 0.0f, size.x, size.y));
    text(w, card, name + "Title", top(0.0f, 120.0f, size.x - 80.0f, 140.0f), title, 96.0f, titleColour);
    return card;
}

// The four parts of a block that the UI needs to reach. The portrait's frame and the bar's back
// plate are decoration, so no pointer to them is kept.
struct HealthBlock {
    SceneObject* portrait;
    SceneObject* name;
    SceneObject* bar;
    SceneObject* number;
};

// One fighter's corner of the top bar; `side` -1 for the user (left), +1 for the opponent.
HealthBlock healthBlock(World& w, SceneObject& parent, float side, const std::string& portrait,
                        const std::string& name, const std::string& bar, const std::string& number, unsigned fill) {
    // The two corners mirror each other through these values. For the user ax is 0 and s is 1, so
    // the portrait sits 130 in from the left edge; for the opponent ax is 1 and s is -1, so it
    // sits 130 in from the right.
    const float ax = side < 0.0f ? 0.0f : 1.0f;
    const float s = -side;  // offsets grow inward
    HealthBlock b{};
    image(w, parent, portrait + "Frame", at(ax, 0.0f, s * 130.0f, 275.0f, 196.0f, 196.0f), rgb(colour::kWhite), {},
          98.0f);
    b.portrait = &image(w, parent, portrait, at(ax, 0.0f, s * 130.0f, 275.0f, 180.0f, 180.0f), rgb(colour::kWhite),
                        {}, 90.0f);
    b.name = &text(w, parent, name, at(ax, 0.0f, s * 385.0f, 210.0f, 300.0f, 60.0f), "", 44.0f, colour::kWhite,
                   side < 0.0f ? TextAlign::Left : TextAlign::Right);
    image(w, parent, bar + "Back", at(ax, 0.0f, s * 385.0f, 285.0f, 300.0f, 60.0f), rgb(colour::kInk, 0.85f), {},
          30.0f)
        .widget()
        ->image.outline = rgb(colour::kWhite);
    // Shares its centre with the back plate but is 8 smaller each way, which leaves a rim of 4 all
    // round.
    b.bar = &image(w, parent, bar, at(ax, 0.0f, s * 385.0f, 285.0f, 292.0f, 52.0f), rgb(fill), {}, 26.0f);
    // With a horizontal fill the bar can show part of its width while the widget keeps its size
    // and place.
    b.bar->widget()->image.fillMethod = FillMethod::Horizontal;
    b.number = &text(w, parent, number, at(ax, 0.0f, s * 385.0f, 285.0f, 292.0f, 52.0f), "100", 40.0f);
    return b;
}

// A coin amount: the coin icon and its figure, side by side.
SceneObject& coinFigure(World& w, SceneObject& parent, const std::string& iconName, const std::string& textName,
                        const Place& place, float fontSize) {
    // The sizes follow from the place. For 520 by 140, s is 112: the icon spans 16 to 128 from the
    // left edge, and the text, 368 wide and shifted right by 56, spans 132 to 500. A row not much
    // wider than it is tall would leave the text no room.
    SceneObject& row = image(w, parent, textName + "Row", place, rgb(colour::kInk, 0.6f), {}, place.size.y * 0.5f);
    float s = place.size.y * 0.8f;
    image(w, row, iconName, at(0.0f, 0.5f, s * 0.5f + 16.0f, 0.0f, s, s), rgb(colour::kWhite), "icon/coin");
    // The text is returned rather than the row, since the figure is the part that changes.
    return text(w, row, textName, centre(s * 0.5f, 0.0f, place.size.x - s - 40.0f, place.size.y), "0", fontSize,
                colour::kGold);
}

}  // namespace

MatchHud buildMatchHud(World& w, Gameplay& g) {
    // Button callbacks run long after this function returns, so they copy this pointer or the UI
    // pointer below. Both objects must still exist when a button fires.
    Gameplay* gp = &g;
    SceneObject& canvasObj = canvas(w, "maincanvas", 0);
    UI& hud = canvasObj.add<UI>();
    UI* u = &hud;
    hud.maincanvas = &canvasObj;
    hud.avatars = portraitSprites();
    hud.avatarsforchamionShip = portraitSprites();
    hud.namesArray = characterNames();
    hud.youwintoss = Sprite{"toss/youwin"};
    hud.youlosetoss = Sprite{"toss/youlose"};
    hud.headside = Sprite{"coin/head"};
    hud.taleside = Sprite{"coin/tail"};

    // ---- the sound switch, always on screen
    soundSwitch(w, canvasObj, at(0.0f, 0.0f, 90.0f, 90.0f, 110.0f, 110.0f));

    // ---- the match HUD group
    SceneObject& game = hidden(group(w, canvasObj, "gameUi"));
    // One switch for the top bar, both health blocks, the level number, the pause button and the
    // coin pill, which are all children of this group.
    hud.gameUi = &game;
    image(w, game, "topBar", top(0.0f, 270.0f, 1060.0f, 260.0f), rgb(colour::kInk, 0.55f), {}, 48.0f);
    HealthBlock me = healthBlock(w, game, -1.0f, "playerimage", "playerName", "playerHealth", "playerhealthText",
                                 colour::kGreen);
    HealthBlock them = healthBlock(w, game, 1.0f, "enemyImage", "enemyName", "opponentHealth", "enemyhealthText",
                                   colour::kRed);
    hud.playerimage = me.portrait;
    hud.playerName = me.name;
    hud.playerHealth = me.bar;
    hud.playerhealthText = me.number;
    hud.enemyImage = them.portrait;
    hud.enemyName = them.name;
    hud.opponentHealth = them.bar;
    hud.enemyhealthText = them.number;
    text(w, game, "vsLabel", top(0.0f, 275.0f, 120.0f, 80.0f), "VS", 64.0f, colour::kGold);
    hud.levelnumberText = &text(w, game, "levelnumberText", top(0.0f, 450.0f, 600.0f, 90.0f), "LEVEL 1", 72.0f,
                                colour::kGold);
    // Stands just right of the sound switch: that one spans 35 to 145 from the left edge, this one
    // 175 to 285.
    SceneObject& pause = button(w, game, "ongamePaused", at(0.0f, 0.0f, 230.0f, 90.0f, 110.0f, 110.0f),
                                colour::kPurple, "", 40.0f, "icon/pause");
    bind(pause, "ongamePaused", g, [gp] { gp->ongamePaused(); });
    SceneObject& coinPill = image(w, game, "coinPill", at(1.0f, 0.0f, -200.0f, 90.0f, 320.0f, 100.0f),
                                  rgb(colour::kInk, 0.7f), {}, 50.0f);
    coinPill.widget()->image.outline = rgb(colour::kGold);
    hud.coinsMeter = &image(w, coinPill, "coinsMeter", at(0.0f, 0.5f, 55.0f, 0.0f, 84.0f, 84.0f),
                            rgb(colour::kWhite), "icon/coin");
    hud.totalcoinsText = &text(w, coinPill, "totalcoinsText", centre(40.0f, 0.0f, 200.0f, 90.0f), "0", 56.0f,
                               colour::kGold);

    // ---- tap hint, upgrade button, the power meter
    SceneObject& tap = hidden(image(w, canvasObj, "taptoSlap", bottom(0.0f, -470.0f, 680.0f, 130.0f),
                                    rgb(colour::kOrange), {}, 65.0f));
    text(w, tap, "taptoSlapLabel", centre(0.0f, 0.0f, 640.0f, 120.0f), "TAP TO SLAP!", 72.0f);
    // The tap hint, the upgrade button and the meter bar hang on the canvas, not on gameUi. Each
    // starts hidden and has to be shown or hidden by itself, whatever gameUi does.
    hud.taptoSlap = &tap;
    SceneObject& upgrade = hidden(button(w, canvasObj, "upgradeButton", at(1.0f, 1.0f, -130.0f, -700.0f, 190.0f, 190.0f),
                                         colour::kPurple, "", 36.0f, "icon/upgrade"));
    text(w, upgrade, "upgradeLabel", bottom(0.0f, 30.0f, 240.0f, 60.0f), "UPGRADE", 40.0f);
    bind(upgrade, "onupgradebuttonClick", hud, [u] { u->onupgradebuttonClick(); });
    hud.upgradeButton = &upgrade;

    SceneObject& bar = hidden(image(w, canvasObj, "stamnabarPnael", bottom(0.0f, -240.0f, kMeterBarWidth, 120.0f),
                                    rgb(colour::kWhite), "meter/bar", 60.0f));
    // The words stand above the bar's top edge, 40 up. Weak is at both ends and strong in the
    // middle, so the captions are symmetrical about the marker's starting point.
    text(w, bar, "meterWeakL", at(0.0f, 0.0f, 70.0f, -40.0f, 160.0f, 50.0f), "WEAK", 36.0f);
    text(w, bar, "meterStrong", top(0.0f, -40.0f, 240.0f, 50.0f), "STRONG", 36.0f, colour::kGold);
    text(w, bar, "meterWeakR", at(1.0f, 0.0f, -70.0f, -40.0f, 160.0f, 50.0f), "WEAK", 36.0f);
    // The marker starts at the bar's middle: local x spans -316..316 across the sweep.
    SceneObject& marker = image(w, bar, "hand", centre(0.0f, -12.0f, 90.0f, 160.0f), rgb(colour::kWhite),
                                "meter/hand");
    hud.stamnabarPnael = &bar;
    // The meter's component gets a separate object in the world and only points at the marker.
    // Hiding the bar therefore does not deactivate the component along with it.
    SceneObject& meterObj = w.create("powerMeter");
    Hand& meter = meterObj.add<Hand>();
    meter.hand = &marker;

    // ---- toss
    hud.tossText = &image(w, canvasObj, "tossText", top(0.0f, 640.0f, 820.0f, 170.0f), rgb(colour::kWhite),
                          "toss/caption");
    // Only the panel with the toss result starts hidden. The tossText caption made just before is
    // left active and is not a child of this panel.
    SceneObject& toss = hidden(panel(w, canvasObj, "tossPanel", centre(0.0f, 0.0f, 900.0f, 1100.0f)));
    hud.tossPanel = &toss;
    // This image and coinSide below start on the win and head sprites. The UI also holds the lose
    // and tail sprites, set near the top of this function, for the other results.
    hud.tosstextImage = &image(w, toss, "tosstextImage", top(0.0f, 170.0f, 800.0f, 220.0f), rgb(colour::kWhite),
                               "toss/youwin");
    hud.coinSide = &image(w, toss, "coinSide", centre(0.0f, -10.0f, 380.0f, 380.0f), rgb(colour::kWhite),
                          "coin/head");
    SceneObject& play = button(w, toss, "clickonplayMatch", bottom(0.0f, -150.0f, 560.0f, 170.0f), colour::kGreen,
                               "PLAY", 80.0f, "icon/play");
    bind(play, "clickonplayMatch", g, [gp] { gp->clickonplayMatch(); });

    // ---- championship versus panel
    SceneObject& vs = hidden(shade(w, canvasObj, "vsPanel", 0.88f));
    hud.vsPanel = &vs;
    text(w, vs, "vsTitle", top(0.0f, 420.0f, 1000.0f, 140.0f), "CHAMPIONSHIP", 96.0f, colour::kGold);
    // Each frame is 390 across and its portrait 360 about the same centre, so a coloured rim of 15
    // shows. The frames are made before the portraits that lie on them.
    image(w, vs, "vsplayerFrame", centre(-250.0f, -60.0f, 390.0f, 390.0f), rgb(colour::kBlue), {}, 195.0f);
    image(w, vs, "vsenemyFrame", centre(250.0f, -60.0f, 390.0f, 390.0f), rgb(colour::kRed), {}, 195.0f);
    hud.vsplayerimage = &image(w, vs, "vsplayerimage", centre(-250.0f, -60.0f, 360.0f, 360.0f), rgb(colour::kWhite),
                               {}, 180.0f);
    hud.vsenemyImage = &image(w, vs, "vsenemyImage", centre(250.0f, -60.0f, 360.0f, 360.0f), rgb(colour::kWhite),
                              {}, 180.0f);
    text(w, vs, "vsText", centre(0.0f, -60.0f, 200.0f, 160.0f), "VS", 140.0f, colour::kGold);
    // The three round badges share one place and all start hidden. Activating one must go with
    // deactivating the others, or they overlap; the panel itself must be active too.
    hud.quatorfinal = &hidden(image(w, vs, "quatorfinal", centre(0.0f, 330.0f, 720.0f, 180.0f), rgb(colour::kWhite),
                                    "badge/quarterfinal"));
    hud.semifinal = &hidden(image(w, vs, "semifinal", centre(0.0f, 330.0f, 720.0f, 180.0f), rgb(colour::kWhite),
                                  "badge/semifinal"));
    hud.final = &hidden(image(w, vs, "final", centre(0.0f, 330.0f, 720.0f, 180.0f), rgb(colour::kWhite),
                              "badge/final"));

    // ---- pause
    SceneObject* pauseLayer = nullptr;
    SceneObject& pauseCard = modal(w, canvasObj, "pausePanel", pauseLayer, {800.0f, 860.0f}, "PAUSED", colour::kWhite);
    // Read only after modal has run, because that call is what sets pauseLayer.
    hud.pausePanel = pauseLayer;
    bind(button(w, pauseCard, "ongameResume", centre(0.0f, -20.0f, 560.0f, 170.0f), colour::kGreen, "RESUME", 72.0f,
                "icon/play"),
         "ongameResume", g, [gp] { gp->ongameResume(); });
    bind(button(w, pauseCard, "goHome", centre(0.0f, 200.0f, 560.0f, 170.0f), colour::kBlue, "HOME", 72.0f,
                "icon/home"),
         "goHome", g, [gp] { gp->goHome(); });

    // ---- result panels
    auto resultButtons = [&](SceneObject& card, bool next, float y) {
        // NEXT goes 210 above the lower row. With y at -110 its centre is at -320, which leaves a
        // gap of 50 between its lower edge and the buttons below. The fail card passes false and
        // gets no NEXT.
        if (next)
            bind(button(w, card, "nextLevel", bottom(0.0f, y - 210.0f, 620.0f, 170.0f), colour::kGreen, "NEXT", 80.0f,
                        "icon/next"),
                 "nextLevel", g, [gp] { gp->nextLevel(); });
        // RETRY and HOME are each 290 wide and centred 165 off the middle, so they leave 40
        // between them and their outer edges, at 310 either side, line up with the 620 wide NEXT.
        bind(button(w, card, "reloadLevel", bottom(-165.0f, y, 290.0f, 150.0f), colour::kOrange, "RETRY", 56.0f,
                    "icon/retry"),
             "reloadLevel", g, [gp] { gp->reloadLevel(); });
        // Names such as goHome, nextLevel and reloadLevel repeat from panel to panel, so a search
        // by name should start from the right card.
        bind(button(w, card, "goHome", bottom(165.0f, y, 290.0f, 150.0f), colour::kBlue, "HOME", 56.0f, "icon/home"),
             "goHome", g, [gp] { gp->goHome(); });
    };
    // Makes the offer and the claim button in the very same spot, both hidden. At most one should
    // be active at a time, since they would cover each other.
    auto rewardButtons = [&](SceneObject& card, const std::string& watch, const std::string& claim) {
        SceneObject& ad = hidden(button(w, card, watch, centre(0.0f, 150.0f, 620.0f, 150.0f), colour::kPurple,
                                        "x5 COINS", 60.0f, "icon/play"));
        bind(ad, "callrewardedAds", g, [gp] { gp->callrewardedAds(); });
        SceneObject& take = hidden(button(w, card, claim, centre(0.0f, 150.0f, 620.0f, 150.0f), colour::kGold,
                                          "CLAIM x5", 60.0f, "icon/coin"));
        // Dark lettering for the gold button. The child is used without a check, so this relies on
        // button naming its caption "label".
        take.findChild("label")->widget()->text.color = rgb(colour::kInk);
        bind(take, "claimrReward", g, [gp] { gp->claimrReward(); });
        // The order matters: callers unpack the pair as the offer button first, then the claim
        // button.
        return std::pair<SceneObject*, SceneObject*>{&ad, &take};
    };
    auto stars = [&](SceneObject& card, int count) {
        for (int i = 0; i < 3; ++i) {
            // Star centres fall at -200, 0 and 200. The middle one is larger and sits 20 higher.
            float x = -200.0f + 200.0f * static_cast<float>(i);
            float s = i == 1 ? 190.0f : 150.0f;
            // Three stars are made whatever the count; those from index count on are dimmed. So 3
            // lights the whole row and 0 leaves all of them dim.
            image(w, card, "star" + std::to_string(i), top(x, i == 1 ? 300.0f : 320.0f, s, s),
                  i < count ? rgb(colour::kGold) : rgb(0x4a3a6a), "icon/star");
        }
    };

    SceneObject* completeLayer = nullptr;
    SceneObject& complete =
        modal(w, canvasObj, "levelcompletePanel", completeLayer, {920.0f, 1400.0f}, "LEVEL COMPLETE!", colour::kGold);
    hud.levelcompletePanel = completeLayer;
    stars(complete, 3);
    hud.cointsText = &coinFigure(w, complete, "cointsIcon", "cointsText", centre(0.0f, -60.0f, 520.0f, 140.0f), 88.0f);
    auto [adWin, claimWin] = rewardButtons(complete, "rewardonlevelComplete", "claimrewardLevelcomplete");
    hud.rewardonlevelComplete = adWin;
    hud.claimrewardLevelcomplete = claimWin;
    resultButtons(complete, true, -110.0f);

    SceneObject* failLayer = nullptr;
    SceneObject& fail = modal(w, canvasObj, "levelfailPanel", failLayer, {920.0f, 1300.0f}, "KNOCKED OUT!",
                              colour::kRed);
    hud.levelfailPanel = failLayer;
    stars(fail, 0);
    hud.levelfailcointsText =
        &coinFigure(w, fail, "levelfailcointsIcon", "levelfailcointsText", centre(0.0f, -60.0f, 520.0f, 140.0f), 88.0f);
    auto [adLose, claimLose] = rewardButtons(fail, "rewardonlevelFaild", "claimrewardlevelFailed");
    hud.rewardonlevelFaild = adLose;
    hud.claimrewardlevelFailed = claimLose;
    resultButtons(fail, false, -120.0f);

    SceneObject* champLayer = nullptr;
    SceneObject& champ =
        modal(w, canvasObj, "youwinchampionshipPanel", champLayer, {920.0f, 1200.0f}, "CHAMPION!", colour::kGold);
    hud.youwinchampionshipPanel = champLayer;
    image(w, champ, "trophy", centre(0.0f, -120.0f, 380.0f, 380.0f), rgb(colour::kGold), "icon/star");
    text(w, champ, "champText", centre(0.0f, 130.0f, 800.0f, 100.0f), "You won the championship!", 52.0f);
    // This card places its own buttons because it offers no RETRY: NEXT and HOME are stacked at
    // full width, 30 apart.
    bind(button(w, champ, "nextLevel", bottom(0.0f, -300.0f, 620.0f, 170.0f), colour::kGreen, "NEXT", 80.0f,
                "icon/next"),
         "nextLevel", g, [gp] { gp->nextLevel(); });
    bind(button(w, champ, "goHome", bottom(0.0f, -110.0f, 620.0f, 150.0f), colour::kBlue, "HOME", 64.0f, "icon/home"),
         "goHome", g, [gp] { gp->goHome(); });

    // ---- upgrades
    SceneObject* upgradeLayer = nullptr;
    SceneObject& shop = modal(w, canvasObj, "upgradePanel", upgradeLayer, {940.0f, 1300.0f}, "UPGRADES",
                              colour::kGold);
    hud.upgradePanel = upgradeLayer;
    // A separate text from totalcoinsText in the coin pill. Writing the coin total to one leaves
    // the other as it was, so both need updating.
    hud.totalCoins = &coinFigure(w, shop, "totalCoinsIcon", "totalCoins", top(0.0f, 290.0f, 480.0f, 120.0f), 72.0f);
    struct Row {
        const char* key;
        const char* title;
        const char* icon;
        unsigned tint;
        float y;
    };
    // The last three parameters are references to pointers, so a call fills the UI's fields
    // directly. Rows are 300 high; centred at -40 and 300 they leave 40 between them.
    auto row = [&](const Row& r, SceneObject*& value, SceneObject*& buy, SceneObject*& price) {
        SceneObject& card = image(w, shop, std::string(r.key) + "Row", centre(0.0f, r.y, 840.0f, 300.0f),
                                  rgb(colour::kInk, 0.6f), {}, 40.0f);
        image(w, card, std::string(r.key) + "Icon", at(0.0f, 0.5f, 110.0f, -30.0f, 150.0f, 150.0f), rgb(r.tint),
              r.icon);
        text(w, card, std::string(r.key) + "Title", at(0.0f, 0.0f, 380.0f, 60.0f, 380.0f, 70.0f), r.title, 52.0f,
             colour::kWhite, TextAlign::Left);
        // The key is a plain C string, so it is compared through std::string to test the text and
        // not the address. Any key other than "health" gets the slap names, here and below, so a
        // third kind of row needs these choices extended.
        value = &text(w, card, r.key == std::string("health") ? "playertotalhealthText" : "playertotalslapText",
                      at(0.0f, 0.0f, 380.0f, 130.0f, 380.0f, 70.0f), "0", 60.0f, colour::kGold, TextAlign::Left);
        buy = &button(w, card, r.key == std::string("health") ? "upgradehealthButton" : "upgradeslappowerButton",
                      at(1.0f, 0.5f, -170.0f, 50.0f, 280.0f, 130.0f), colour::kGreen, "", 56.0f, "icon/coin");
        // The price sits on the button, beside the coin.
        SceneObject* icon = buy->findChild("icon");
        // Moves the coin left to make room: at 70 wide it spans -115 to -45, and the price box
        // starts at -50. The lookup relies on button having made a child named "icon".
        icon->localPosition = {-80.0f, 0.0f, 0.0f};
        icon->widget()->size = {70.0f, 70.0f};
        price = &text(w, *buy, r.key == std::string("health") ? "healthText" : "strengthText",
                      centre(35.0f, 0.0f, 170.0f, 110.0f), "50", 60.0f);
        // The gain is taken from the Gamemanager constants, so the label follows if a step is
        // changed.
        text(w, card, std::string(r.key) + "Plus", at(0.0f, 1.0f, 110.0f, -45.0f, 180.0f, 60.0f),
             "+" + std::to_string(r.key == std::string("health") ? Gamemanager::kHealthStep : Gamemanager::kSlapPowerStep), 44.0f, colour::kGreen);
    };
    row({"health", "HEALTH", "icon/heart", colour::kRed, -40.0f}, hud.playertotalhealthText, hud.upgradehealthButton,
        hud.healthText);
    row({"slap", "SLAP POWER", "icon/fist", colour::kOrange, 300.0f}, hud.playertotalslapText,
        hud.upgradeslappowerButton, hud.strengthText);
    // Binding has to wait until both row calls are done, since they are what set these two button
    // pointers.
    bind(*hud.upgradehealthButton, "upgradeplayerHealth", g, [gp] { gp->upgradeplayerHealth(); });
    bind(*hud.upgradeslappowerButton, "upgradeplayerslapPower", g, [gp] { gp->upgradeplayerslapPower(); });
    // Opening and closing the shop go to the UI, while the two purchases go to Gameplay.
    bind(button(w, shop, "oncloseupgradebuttonClick", at(1.0f, 0.0f, -40.0f, 40.0f, 130.0f, 130.0f), colour::kRed,
                "X", 72.0f),
         "oncloseupgradebuttonClick", hud, [u] { u->oncloseupgradebuttonClick(); });

    // Both pointers refer to components on objects created in this world, so they are valid only
    // as long as those objects are.
    return MatchHud{&hud, &meter};
}

}  // namespace sd::content
