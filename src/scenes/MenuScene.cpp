#include "scenes/MenuScene.h"

#include <string>

#include "scenes/Characters.h"
#include "scenes/FighterClips.h"
#include "scenes/FighterRig.h"
#include "scenes/SettingsEntry.h"
#include "scenes/SoundSwitch.h"
#include "scenes/StageParts.h"
#include "scenes/TapOutside.h"
#include "scenes/UiLayout.h"
#include "engine/World.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/Main.h"
#include "rules/ads/AdManager.h"

namespace sd::content {

using namespace layout;

namespace {

// The carousel's fighter stands between the selection's bars with room above the head.
const Vec3 kCameraPlace{0.0f, 0.42f, 1.6f};
const Vec3 kCameraTarget{0.0f, 0.24f, 0.0f};
// The three big choices leave a clear gap to the round sound and rate buttons beside them.
constexpr float kChoiceWidth = 640.0f;

void buildStage(World& w) {
    SceneObject& stage = w.create("menuStage");
    Lighting l;
    l.sky = Color::rgb(0xd0c8ff);
    l.ground = Color::rgb(0x402860);
    l.sun = Color::rgb(0xfff0e0);
    l.sunDirection = {-0.3f, -1.0f, -0.5f};
    l.fog = Color::rgb(0x2a1850);
    l.fogDensity = 0.05f;
    l.clear = Color::rgb(0x1c1038);
    l.vignette = 0.45f;
    stage.addLighting(l);
    prop(w, &stage, "menuFloor", ShapeKind::Plane, {0.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 6.0f}, 0x3a2470);
    prop(w, &stage, "pedestal", ShapeKind::Disc, {0.0f, 0.01f, 0.0f}, {0.5f, 0.02f, 0.5f}, 0xffc830, 0.2f);
    prop(w, &stage, "backdrop", ShapeKind::Box, {0.0f, 1.0f, -1.2f}, {4.0f, 2.0f, 0.1f}, 0x5a2aa8);
    const unsigned rays[] = {0xff4f9a, 0xffd23a, 0x3af0ff, 0x3ccf4e};
    for (int i = 0; i < 4; ++i) {
        SceneObject& ray = prop(w, &stage, "backdropRay" + std::to_string(i), ShapeKind::Box,
                                {-0.9f + 0.6f * static_cast<float>(i), 0.7f, -1.14f}, {0.08f, 1.4f, 0.02f}, rays[i], 0.6f);
        ray.localRotation = Quat::euler(0.0f, 0.0f, -30.0f + 20.0f * static_cast<float>(i));
    }
    SceneObject& cam = w.create("menuCamera");
    cam.localPosition = kCameraPlace;
    cam.localRotation = lookRotation(kCameraPlace, kCameraTarget);
    Camera c;
    c.fieldOfView = 60.0f;
    c.nearPlane = 0.02f;
    c.farPlane = 20.0f;
    cam.addCamera(c);
}

// The career and championship cards sit at the foot of the screen, where the character
// selection's bottom bar covers them when the carousel opens from them. Each has its
// choices in a row at its foot, the way back to the menu last in the row, and a tap beside
// the card goes back as well.
SceneObject& card(World& w, SceneObject& canvasObj, const std::string& name, const std::string& title) {
    SceneObject& c = onEdges(panel(w, canvasObj, name, bottom(0.0f, -340.0f, 960.0f, 620.0f)));
    c.setActive(false);
    text(w, c, name + "Title", top(0.0f, 90.0f, 880.0f, 120.0f), title, 90.0f, colour::kGold);
    return c;
}

// The cards' row: buttons of these widths, a gap apart, centred, the back button's room last.
constexpr float kCardRowY = -130.0f;
constexpr float kCardRowHeight = 150.0f;
constexpr float kCardRowGap = 24.0f;

void cardBack(World& w, SceneObject& c, Main& m, float x) {
    Main* mp = &m;
    SceneObject& back = button(w, c, "closemodePanel", bottom(x, kCardRowY, kLeastTouch + 10.0f, kCardRowHeight),
                               colour::kBlue, "", 40.0f, "icon/home");
    bind(back, "closemodePanel", m, [mp] { mp->closemodePanel(); });
    c.add<TapOutside>().back = &back;
}

}  // namespace

void buildMenuScene(World& w) {
    w.create("gameManager").add<Gamemanager>();
    AdManager& ads = w.create("adManager").add<AdManager>();
    ads.androidAppId = "house-app";
    ads.androidBannerId = "house-banner";
    ads.androidInterstitialId = "house-interstitial";
    ads.androidrewardedId = "house-rewarded";
    ads.iOSAppId = "house-app-ios";
    ads.iOSBannerId = "house-banner-ios";
    ads.iOSInterstitialId = "house-interstitial-ios";
    ads.iOSrewardedId = "house-rewarded-ios";

    buildStage(w);

    SceneObject& menuObj = w.create("main");
    Main& m = menuObj.add<Main>();
    Main* mp = &m;
    m.nameArray = characterNames();
    for (int i = 0; i < kCharacterCount; ++i) {
        RigParts r = buildRig(w, "character" + std::to_string(i), character(i), {0.0f, 0.02f, 0.0f}, 0.0f, true);
        r.root->addAnimator(menuIdleController());
        r.root->setActive(false);
        m.characters.push_back(r.root);
    }

    SceneObject& canvasObj = canvas(w, "menucanvas", 0);

    // ---- main panel: the title and the three big choices
    SceneObject& main = group(w, canvasObj, "mainPanel");
    m.mainPanel = &main;
    // The title keeps under the carousel's top bar, which stands against the same edge.
    // The name is the game's mark, the same in every language.
    onEdges(text(w, main, "title", top(0.0f, 250.0f, 1000.0f, 200.0f), "SLAP DUEL", 170.0f, colour::kGold))
        .widget()
        ->text.verbatim = true;
    onEdges(text(w, main, "subtitle", top(0.0f, 390.0f, 900.0f, 80.0f), "Time it. Smack it. Win it.", 52.0f));
    bind(onEdges(button(w, main, "openCareer", bottom(0.0f, -560.0f, kChoiceWidth, 160.0f), colour::kGreen, "CAREER",
                        80.0f, "icon/fist")),
         "openCareer", m, [mp] { mp->openCareer(); });
    bind(onEdges(button(w, main, "openchampionshipPanel", bottom(0.0f, -375.0f, kChoiceWidth, 160.0f),
                        colour::kOrange, "CHAMPIONSHIP", 72.0f, "icon/star")),
         "openchampionshipPanel", m, [mp] { mp->openchampionshipPanel(); });
    SceneObject& pick = onEdges(button(w, main, "characterselectionButton", bottom(0.0f, -190.0f, kChoiceWidth, 160.0f),
                                       colour::kBlue, "FIGHTERS", 72.0f, "icon/upgrade"));
    bind(pick, "opencharacterSelection", m, [mp] { mp->opencharacterSelection(); });
    m.characterselectionButton = &pick;
    bind(onEdges(button(w, main, "openrateUs", at(1.0f, 1.0f, -110.0f, -100.0f, kLeastTouch, kLeastTouch),
                        colour::kPurple, "", 40.0f, "icon/star")),
         "openrateUs", m, [mp] { mp->openrateUs(); });
    onEdges(soundSwitch(w, main, at(0.0f, 1.0f, 110.0f, -100.0f, kLeastTouch, kLeastTouch)));
    // The top corner, clear of the title beneath it.
    onEdges(settingsEntry(w, main, at(1.0f, 0.0f, -100.0f, 95.0f, kLeastTouch, kLeastTouch), colour::kBlue));

    // ---- career and championship panels
    SceneObject& career = card(w, canvasObj, "carrerPanel", "CAREER");
    m.carrerPanel = &career;
    text(w, career, "careerHint", centre(0.0f, -60.0f, 860.0f, 140.0f), "Beat every opponent,\nlevel by level!",
         52.0f);
    bind(button(w, career, "resumeCareer", bottom(-90.0f, kCardRowY, 660.0f, kCardRowHeight), colour::kGreen, "PLAY",
                80.0f, "icon/play"),
         "resumeCareer", m, [mp] { mp->resumeCareer(); });
    cardBack(w, career, m, 330.0f + kCardRowGap + 75.0f - 90.0f);

    SceneObject& champ = card(w, canvasObj, "championshipPanel", "CHAMPIONSHIP");
    m.championshipPanel = &champ;
    text(w, champ, "championshipHint", centre(0.0f, -60.0f, 860.0f, 100.0f), "11 matches to the crown", 52.0f);
    // Its word alone: the narrow button gives a longer one than "NEW" the whole room.
    bind(button(w, champ, "newchampionship", bottom(-300.0f, kCardRowY, 260.0f, kCardRowHeight), colour::kOrange,
                "NEW", 72.0f),
         "newchampionship", m, [mp] { mp->newchampionship(); });
    bind(button(w, champ, "resumeChampionship", bottom(55.0f, kCardRowY, 402.0f, kCardRowHeight), colour::kGreen,
                "CONTINUE", 60.0f, "icon/play"),
         "resumeChampionship", m, [mp] { mp->resumeChampionship(); });
    cardBack(w, champ, m, 55.0f + 201.0f + kCardRowGap + 75.0f);

    // ---- character selection: bars above and below the shown character, arrows beside it;
    // the top bar reaches past the main panel's tagline, which stays shown beneath it
    SceneObject& select = group(w, canvasObj, "characterselectionPanel");
    select.setActive(false);
    m.characterselectionPanel = &select;
    SceneObject& topBar = acrossEdges(image(w, select, "selectionTop", top(0.0f, 225.0f, 1080.0f, 450.0f),
                                            Color::rgb(colour::kPanel)));
    text(w, topBar, "selectionTitle", centre(0.0f, -70.0f, 1000.0f, 100.0f), "CHOOSE YOUR FIGHTER", 72.0f,
         colour::kGold);
    m.playername = &text(w, topBar, "playername", centre(0.0f, 70.0f, 1000.0f, 130.0f), "", 100.0f);
    m.playername->widget()->text.context = kNameContext;
    SceneObject& bottomBar = acrossEdges(image(w, select, "selectionBottom", bottom(0.0f, -330.0f, 1080.0f, 660.0f),
                                               Color::rgb(colour::kPanel)));
    bind(button(w, bottomBar, "chooseCharacters", centre(0.0f, -90.0f, 720.0f, 180.0f), colour::kGreen, "SELECT",
                84.0f, "icon/fist"),
         "chooseCharacters", m, [mp] { mp->chooseCharacters(0); });
    bind(button(w, bottomBar, "backtomainPanel", centre(0.0f, 130.0f, 520.0f, 150.0f), colour::kBlue, "BACK", 64.0f,
                "icon/home"),
         "backtomainPanel", m, [mp] { mp->backtomainPanel(); });
    bind(onEdges(button(w, select, "previousCharacter", at(0.0f, 0.5f, 110.0f, -120.0f, 160.0f, 220.0f),
                        colour::kOrange, "<", 110.0f)),
         "previousCharacter", m, [mp] { mp->previousCharacter(); });
    bind(onEdges(button(w, select, "nextCharacter", at(1.0f, 0.5f, -110.0f, -120.0f, 160.0f, 220.0f),
                        colour::kOrange, ">", 110.0f)),
         "nextCharacter", m, [mp] { mp->nextCharacter(); });
}

}  // namespace sd::content
