#include "scenes/MatchScene.h"

#include <string>

#include "scenes/Arenas.h"
#include "scenes/CrowdStand.h"
#include "scenes/FighterRig.h"
#include "scenes/FighterTemplates.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchLayout.h"
#include "scenes/RefereeTemplate.h"
#include "scenes/SoundBoard.h"
#include "scenes/StageParts.h"
#include "rules/match/Gameplay.h"
#include "rules/match/MatchStatus.h"
#include "rules/screens/Sounds.h"
#include "rules/stage/Cameramove.h"
#include "rules/stage/Coinscollection.h"

namespace sd::content {

namespace {

// The match camera starts at the pose of the user's turn.
const Vec3 kMainCameraStart{0.3037f, 0.5156f, 0.5817f};
const Vec3 kMainCameraEuler{16.659f, 215.0f, -0.9960001f};
// The toss camera looks across the table from its -x end at the referee standing behind it,
// one fighter on each side.
const Vec3 kTossCameraPlace{-1.25f, 0.55f, 0.17f};
const Vec3 kTossCameraTarget{0.12f, 0.24f, 0.16f};
// On the screen (reference units): a purchase pops above the upgrade card, a claimed bonus
// over the stars of the result card, clear of the coin count it raises.
constexpr Vec2 kUpgradeBurstPlace{540.0f, 178.0f};
constexpr float kUpgradeBurstRadius = 180.0f;
constexpr Vec2 kCoinsPuffPlace{540.0f, 600.0f};
constexpr float kCoinsPuffRadius = 170.0f;
// The win confetti: an arc behind the beaten opponent, under the HUD in the user's view,
// playing until about when the result panel opens (5 s after the knockout).
constexpr float kConfettiSeconds = 4.5f;
const Vec3 kConfettiPlaces[5] = {{-0.10f, 0.40f, -0.37f}, {-0.21f, 0.44f, -0.31f}, {-0.28f, 0.39f, -0.24f},
                                 {-0.37f, 0.44f, -0.19f}, {-0.45f, 0.40f, -0.12f}};

SceneObject& burst(World& w, const std::string& name, Vec3 at, float size, unsigned fill, unsigned outline,
                   const std::string& label) {
    SceneObject& o = w.create(name);
    o.localPosition = at;
    Shape s;
    s.kind = ShapeKind::Burst;
    s.size = {size, size, size};
    s.color = Color::rgb(fill);
    s.accent = Color::rgb(outline);
    s.label = label;
    s.emissive = 1.0f;
    s.castsShadow = false;
    o.setShape(s);
    return o;
}

// An effect of a panel's button: it stands on the screen, over the panel that is open when
// it shows, where it hides none of the panel's figures and buttons.
SceneObject& panelBurst(World& w, const std::string& name, Vec2 onScreen, float radius, unsigned fill,
                        unsigned outline, const std::string& label) {
    SceneObject& o = burst(w, name, {}, 0.0f, fill, outline, label);
    o.shape()->screenCentre = onScreen;
    o.shape()->screenRadius = radius;
    o.setActive(false);
    return o;
}

Template coinBurstTemplate() {
    return Template{"coinsonHead", [](World& w) -> SceneObject& {
                        SceneObject& root = burst(w, "coinsonHead", {0.0f, 0.5f, 0.0f}, 0.12f, 0xffd23a, 0xc08a10,
                                                  "+COINS");
                        for (int i = 0; i < 5; ++i) {
                            float x = -0.06f + 0.03f * static_cast<float>(i);
                            SceneObject& c = prop(w, &root, "coin" + std::to_string(i), ShapeKind::Disc,
                                                  {x, 0.02f * static_cast<float>(i % 2), 0.0f},
                                                  {0.035f, 0.005f, 0.035f}, 0xffd23a, 0.3f);
                            c.localRotation = Quat::euler(70.0f, 0.0f, 15.0f * static_cast<float>(i - 2));
                        }
                        return root;
                    }};
}

SceneObject& camera(World& w, const std::string& name, Vec3 at, Quat rotation, float fov) {
    SceneObject& o = w.create(name);
    o.localPosition = at;
    o.localRotation = rotation;
    Camera c;
    c.fieldOfView = fov;
    c.nearPlane = 0.02f;
    c.farPlane = 20.0f;
    o.addCamera(c);
    return o;
}

void buildSounds(World& w) {
    SceneObject& root = w.create("sounds");
    Sounds& s = root.add<Sounds>();
    for (const SoundEffect& e : kSoundEffects) {
        SceneObject& o = w.create(e.name, &root);
        o.addAudio(e.clip);
        s.*e.field = &o;
    }
}

}  // namespace

void buildMatchScene(World& w) {
    SceneObject& driver = w.create("gameplay");
    Gameplay& g = driver.add<Gameplay>();
    driver.add<MatchStatus>();

    g.environments = arenaRoster();
    g.enemycharacter = opponentRoster();
    for (int i = 0; i < kCharacterCount; ++i) g.playercharacters.push_back(&buildUserFighter(w, i));
    g.playerposition = &w.create("playerposition");
    g.playerposition->localPosition = fighterPlace(true);
    g.opponentPosition = &w.create("opponentPosition");
    g.opponentPosition->localPosition = fighterPlace(false);
    g.refree = refereeTemplate();
    g.toss = &w.create("toss");
    g.hiddenCoin = &buildHiddenCoin(w);
    g.coinsonHead = coinBurstTemplate();

    g.tossCamera = &camera(w, "tossCamera", kTossCameraPlace, lookRotation(kTossCameraPlace, kTossCameraTarget), 48.0f);
    SceneObject& main = camera(w, "mainCamera", kMainCameraStart, Quat::euler(kMainCameraEuler), 60.0f);
    main.add<Cameramove>();
    main.setActive(false);
    g.mainCamera = &main;

    g.upgradehealthEffect = &panelBurst(w, "upgradehealthEffect", kUpgradeBurstPlace, kUpgradeBurstRadius,
                                        0x3ccf4e, 0x0a4a1a, "+HEALTH!");
    g.upgradeSlapEffect = &panelBurst(w, "upgradeSlapEffect", kUpgradeBurstPlace, kUpgradeBurstRadius, 0xff8a1f,
                                      0x4a1a0a, "+POWER!");
    g.coinspuff = &panelBurst(w, "coinspuff", kCoinsPuffPlace, kCoinsPuffRadius, 0xffd23a, 0x8a5a00, "+COINS!");
    SceneObject& vfx = w.create("levelcompleteVfx");
    const unsigned confetti[] = {0xff4f9a, 0x3af0ff, 0xffe23a, 0x3ccf4e, 0x8a4fff};
    for (int i = 0; i < 5; ++i) {
        SceneObject& b = burst(w, "confetti" + std::to_string(i), kConfettiPlaces[i], 0.14f, confetti[i], 0x202020,
                               i == 2 ? "WIN!" : "");
        b.shape()->burstSeconds = kConfettiSeconds;
        b.setParent(&vfx, false);
    }
    vfx.setActive(false);
    g.levelcompleteVfx = &vfx;

    buildCrowd(w);
    buildSounds(w);
    buildMatchHud(w, g);
    w.create("coinsCollection").add<Coinscollection>();
}

}  // namespace sd::content
