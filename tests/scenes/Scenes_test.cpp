// Both scenes built from the registered builders: they load without runtime errors, every
// element the components name is there and of the right kind, every button is bound to
// its operation, and the rosters are long enough for every number the game draws.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/headless/Driver.h"
#include "scenes/HudFields.h"
#include "scenes/MatchScene.h"
#include "scenes/Scenes.h"
#include "scenes/SoundBoard.h"
#include "rules/fighters/Enemy.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/Player.h"
#include "rules/match/Gameplay.h"
#include "rules/screens/Main.h"
#include "rules/screens/Sounds.h"
#include "rules/screens/UI.h"
#include "rules/ads/Analyticscall.h"
#include "rules/stage/Refree.h"
#include "support/TestWorld.h"

namespace sd::content {
namespace {

// Loads the menu and match scenes through their builders and checks the resulting objects by name,
// kind and wiring. The base fixture gathers runtime errors through a world observer, so a test can
// demand an empty list or an exact one. The match fixture extends it and loads the menu before the
// match, because the match looks for managers that the menu leaves alive. Two cases use the
// headless driver instead, which plays a text script and returns 0 when it succeeds.
struct ErrorLog : WorldObserver {
    std::vector<std::string> errors;
    void onRuntimeError(const std::string& text) override { errors.push_back(text); }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        tw.world.setObserver(&errors);
        registerScenes(tw.world);
    }
    // The log is declared after the world and so is destroyed before it; detaching here keeps the
    // world from reporting to a dead observer while it is torn down.
    ~SceneTest() override { tw.world.setObserver(nullptr); }

    // Several buttons may share one action, so a shown one wins and a hidden one is taken only
    // when none is shown. The result is null when no button has the action.
    SceneObject* buttonFor(const std::string& action) {
        for (SceneObject* o : tw.world.objects())
            if (o->widget() && o->widget()->hasButton && o->widget()->button.action == action &&
                World::shown(*o))
                return o;
        for (SceneObject* o : tw.world.objects())
            if (o->widget() && o->widget()->hasButton && o->widget()->button.action == action) return o;
        return nullptr;
    }
    // The fatal check leaves only this helper: the first missing action ends the loop and the
    // later ones go unchecked, while the calling test carries on.
    void expectButtons(const std::vector<std::string>& actions) {
        for (const std::string& a : actions) {
            SceneObject* b = buttonFor(a);
            ASSERT_NE(b, nullptr) << a;
            EXPECT_TRUE(b->widget()->hasImage) << a;
            EXPECT_TRUE(static_cast<bool>(b->widget()->button.onClick)) << a;
            EXPECT_FALSE(b->widget()->button.target.expired()) << a;
            // A button counts as labelled by its own sprite or by a direct child with text or an
            // image; anything nested deeper is not looked at.
            bool labelled = !b->widget()->image.sprite.id.empty();
            for (SceneObject* c : b->children())
                labelled |= c->widget() && (c->widget()->hasText || c->widget()->hasImage);
            EXPECT_TRUE(labelled) << a << " has no label, icon or picture";
        }
    }
    // Calls the handler directly, without hit testing, so it also fires a button that is hidden or
    // covered. A test that cares about visibility must check it before clicking.
    void click(const std::string& action) {
        SceneObject* b = buttonFor(action);
        ASSERT_NE(b, nullptr) << action;
        b->widget()->button.onClick();
    }

    test::TestWorld tw;
    ErrorLog errors;
};

TEST_F(SceneTest, MenuBuildsWithEveryPanelAndButton) {
    tw.world.loadSceneNow(kMenuScene);
    tw.frames(10);
    // The message is evaluated only when the check fails, which means the list has at least one
    // entry, so front() is valid there.
    EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
    SceneObject* menu = tw.world.findByName("main");
    ASSERT_NE(menu, nullptr);
    Main* m = menu->get<Main>();
    ASSERT_NE(m, nullptr);
    for (SceneObject* o : {m->mainPanel, m->characterselectionPanel, m->carrerPanel, m->championshipPanel,
                           m->characterselectionButton, m->playername})
        ASSERT_NE(o, nullptr);
    EXPECT_TRUE(m->playername->widget()->hasText);
    ASSERT_EQ(m->characters.size(), 12u);
    ASSERT_EQ(m->nameArray.size(), 12u);
    for (SceneObject* c : m->characters) {
        ASSERT_NE(c->animator(), nullptr);
        // Each fighter needs clips for idle values 0 to 7; clips are keyed by the pair of
        // parameter name and value.
        for (int idle = 0; idle < 8; ++idle) EXPECT_TRUE(c->animator()->controller().clips.count({"idle", idle}));
    }
    expectButtons({"openCareer", "openchampionshipPanel", "newchampionship", "opencharacterSelection",
                   "nextCharacter", "previousCharacter", "chooseCharacters", "backtomainPanel", "resumeCareer",
                   "resumeChampionship", "openrateUs", "soundonOff", "closemodePanel"});
    EXPECT_EQ(m->characterselectionButton->widget()->button.action, "opencharacterSelection");
}

TEST_F(SceneTest, CarouselShowsOneCharacterAtATime) {
    tw.world.loadSceneNow(kMenuScene);
    tw.frames(2);
    Main* m = tw.world.findByName("main")->get<Main>();
    click("opencharacterSelection");
    click("nextCharacter");
    tw.frames(2);
    // The count and the index are both needed: a count of 1 would also hold if the carousel had
    // not moved, and character 1 could be shown with character 0 still beside it.
    int shown = 0;
    for (SceneObject* c : m->characters) shown += World::shown(*c) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(World::shown(*m->characters[1]));
    EXPECT_EQ(m->playername->widget()->text.text, m->nameArray[1]);
    EXPECT_TRUE(errors.errors.empty());
}

class MatchSceneTest : public SceneTest {
protected:
    // The menu must come first: without its managers the match logs wiring mistakes, and the tests
    // that expect an empty error list would fail. The checks sit in SetUp because a fatal failure
    // here skips the test body, which dereferences both pointers.
    void SetUp() override {
        tw.world.loadSceneNow(kMenuScene);
        tw.frames(2);
        tw.world.loadSceneNow(kMatchScene);
        tw.frames(3);
        ASSERT_NE(Gameplay::gameplay(tw.world), nullptr);
        ASSERT_NE(UI::ui(tw.world), nullptr);
    }
};

// A group asks for nothing beyond having a widget, while a button needs an image as well as its
// button part. The final return covers a value outside the enumeration.
bool isOfKind(const Widget& w, HudKind kind) {
    switch (kind) {
        case HudKind::Canvas: return w.hasCanvas;
        case HudKind::Group: return true;
        case HudKind::Image: return w.hasImage;
        case HudKind::Text: return w.hasText;
        case HudKind::Button: return w.hasButton && w.hasImage;
    }
    return false;
}

TEST_F(MatchSceneTest, EveryHudFieldIsThereAndOfItsKind) {
    EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
    UI& u = *UI::ui(tw.world);
    for (const HudField& f : kHudFields) {
        // The table holds pointers to members of UI, so one loop reaches every listed field and
        // compares the object wired to it with the name in the same row.
        SceneObject* o = u.*f.field;
        ASSERT_NE(o, nullptr) << f.name;
        EXPECT_EQ(o->name, f.name);
        ASSERT_NE(o->widget(), nullptr) << f.name;
        EXPECT_TRUE(isOfKind(*o->widget(), f.kind)) << f.name;
        // The driver's `shown NAME` finds the first object of a name: it must be this one.
        EXPECT_EQ(tw.world.findAllByName(f.name).size(), 1u) << f.name;
    }
    EXPECT_EQ(u.playerHealth->widget()->image.fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(u.opponentHealth->widget()->image.fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(u.avatars.size(), 12u);
    EXPECT_EQ(u.avatarsforchamionShip.size(), 12u);
    EXPECT_EQ(u.namesArray.size(), 12u);
    for (const Sprite& s : {u.youwintoss, u.youlosetoss, u.headside, u.taleside}) EXPECT_FALSE(s.id.empty());
    // Hidden until the game shows them; the toss caption shown.
    for (SceneObject* o : {u.claimrewardLevelcomplete, u.claimrewardlevelFailed, u.tossPanel, u.pausePanel,
                           u.levelcompletePanel, u.levelfailPanel, u.upgradePanel, u.youwinchampionshipPanel})
        EXPECT_FALSE(World::shown(*o)) << o->name;
    EXPECT_TRUE(World::shown(*u.tossText));
}

TEST_F(MatchSceneTest, RostersCamerasAndFightersAreWired) {
    Gameplay& g = *Gameplay::gameplay(tw.world);
    EXPECT_EQ(g.environments.size(), 5u);
    EXPECT_EQ(g.playercharacters.size(), 12u);
    EXPECT_EQ(g.enemycharacter.size(), 12u);
    for (SceneObject* o : {g.tossCamera, g.mainCamera, g.hiddenCoin, g.upgradehealthEffect, g.upgradeSlapEffect,
                           g.coinspuff, g.levelcompleteVfx})
        ASSERT_NE(o, nullptr);
    EXPECT_TRUE(g.refree && g.coinsonHead);
    EXPECT_TRUE(World::shown(*g.tossCamera));
    EXPECT_FALSE(World::shown(*g.mainCamera));
    EXPECT_FALSE(World::shown(*g.hiddenCoin));
    EXPECT_NE(g.hiddenCoin->body(), nullptr);

    // The match set itself up: one user fighter shown, the opponent and referee created.
    ASSERT_NE(Player::player(tw.world), nullptr);
    ASSERT_NE(Enemy::enemy(tw.world), nullptr);
    ASSERT_NE(Refree::refree(tw.world), nullptr);
    int shown = 0;
    for (SceneObject* p : g.playercharacters) shown += World::shown(*p) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // The slap and head volumes must exist but start switched off, since an enabled volume could
    // report a contact before any slap is thrown.
    for (SceneObject* o : {Player::player(tw.world)->playerslapcollider, Player::player(tw.world)->playerheadCollider,
                           Enemy::enemy(tw.world)->enemyslapcollider, Enemy::enemy(tw.world)->enemyheadCollider}) {
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->trigger(), nullptr);
        EXPECT_FALSE(o->trigger()->enabled);
    }
    EXPECT_EQ(Player::player(tw.world)->playerheadCollider->tag, "playerhead");
    EXPECT_EQ(Enemy::enemy(tw.world)->enemyheadCollider->tag, "enemyhead");
    for (SceneObject* fx : {Enemy::enemy(tw.world)->slapEffect, Enemy::enemy(tw.world)->boomEffect, Enemy::enemy(tw.world)->circlestars,
                            Enemy::enemy(tw.world)->kapow, Enemy::enemy(tw.world)->zap, Enemy::enemy(tw.world)->pow}) {
        ASSERT_NE(fx, nullptr);
        EXPECT_FALSE(World::shown(*fx));
        EXPECT_EQ(fx->shape()->kind, ShapeKind::Burst);
    }
    SceneObject* coin = Refree::refree(tw.world)->coin;
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->body(), nullptr);
    EXPECT_EQ(coin->shape()->kind, ShapeKind::Disc);
    EXPECT_NE(coin->parent(), nullptr);

    // The meter's marker starts on the bar, whose width holds the whole sweep.
    ASSERT_NE(Hand::stamnabarHand(tw.world), nullptr);
    SceneObject* marker = Hand::stamnabarHand(tw.world)->hand;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), UI::ui(tw.world)->stamnabarPnael);
    // The marker may start anywhere from minus to plus kMeterHalfSweep, a span of twice that
    // value, which is why the bar must be at least that wide.
    EXPECT_LE(std::abs(marker->localPosition.x), kMeterHalfSweep);
    EXPECT_GE(UI::ui(tw.world)->stamnabarPnael->widget()->size.x, 2.0f * kMeterHalfSweep);
}

TEST_F(MatchSceneTest, EveryMatchButtonIsBound) {
    expectButtons({"clickonplayMatch", "nextLevel", "reloadLevel", "goHome", "ongamePaused", "ongameResume",
                   "onupgradebuttonClick", "oncloseupgradebuttonClick", "upgradeplayerHealth",
                   "upgradeplayerslapPower", "callrewardedAds", "claimrReward", "soundonOff"});
    // Each row pairs a member of Sounds with a name and a clip, so two sounds wired the wrong way
    // round fail on the name even though both objects exist.
    for (const SoundEffect& e : kSoundEffects) {
        SceneObject* s = Sounds::sounds(tw.world)->*e.field;
        ASSERT_NE(s, nullptr) << e.name;
        EXPECT_EQ(s->name, e.name);
        ASSERT_NE(s->audio(), nullptr) << e.name;
        EXPECT_EQ(s->audio()->clip, e.clip);
    }
}

TEST_F(MatchSceneTest, TossThenPlayStartsTheMatchWithoutErrors) {
    tw.advance(4.5f);
    // The click below would work on a hidden panel too, so this check is what proves the toss has
    // reached the point where the player can press play.
    ASSERT_TRUE(World::shown(*UI::ui(tw.world)->tossPanel));
    click("clickonplayMatch");
    tw.advance(6.0f);
    EXPECT_TRUE(World::shown(*Gameplay::gameplay(tw.world)->mainCamera));
    EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
}

// The referee's rig is scaled down; the coin it flicks keeps the size it is drawn at when it
// leaves the thumb.
TEST_F(MatchSceneTest, TheTossCoinKeepsItsSizeWhenFlipped) {
    SceneObject* coin = Refree::refree(tw.world)->coin;
    ASSERT_NE(coin, nullptr);
    tw.advance(2.3f);
    ASSERT_TRUE(World::shown(*coin));
    ASSERT_NE(coin->parent(), nullptr);
    // Drawn size is world scale times shape size on each axis, so either factor may change as long
    // as the product holds. With scale 0.5 and size 0.2 the coin draws at 0.1; leaving the rig at
    // scale 1 with the same size would draw 0.2 and fail.
    auto drawnSize = [coin] {
        const Vec3 s = coin->lossyScale(), size = coin->shape()->size;
        return Vec3{s.x * size.x, s.y * size.y, s.z * size.z};
    };
    const Vec3 before = drawnSize();
    tw.advance(0.4f);
    // Having no parent is the sign that the coin has left the hand. Without this check the sizes
    // could match merely because the coin was still attached.
    ASSERT_EQ(coin->parent(), nullptr) << "flipped by now";
    const Vec3 after = drawnSize();
    EXPECT_NEAR(after.x, before.x, 1e-5f);
    EXPECT_NEAR(after.y, before.y, 1e-5f);
    EXPECT_NEAR(after.z, before.z, 1e-5f);
}

// A championship match opens on the versus screen while the toss caption, shown from the
// start, waits beneath it: the screen is opaque over the whole frame and drawn after it.
TEST(VersusScreen, HidesTheTossCaptionBeneathIt) {
    headless::DriverOptions o;
    o.initialSettings = {{"character", 1}};
    headless::Driver d(o);
    ASSERT_EQ(d.runText("until shown mainPanel 10\npress openchampionshipPanel\npress resumeChampionship\n"
                        "until shown vsPanel 10\n"),
              0);
    World& w = *d.world();
    // Brings the widget rectangles up to date before they are read below.
    w.layoutWidgets();
    SceneObject* vs = w.findByName("vsPanel");
    SceneObject* caption = w.findByName("tossText");
    ASSERT_TRUE(vs && caption && World::shown(*caption));
    const Widget& panel = *vs->widget();
    EXPECT_EQ(panel.rect.w, kReferenceWidth);
    EXPECT_EQ(panel.rect.h, kReferenceHeight);
    EXPECT_EQ(panel.image.color.a, 1.0f);
    EXPECT_FALSE(panel.image.sprite.id.empty()) << "an opaque backdrop of its own";
    const auto& layers = vs->parent()->children();
    // Later siblings are drawn on top, so the caption must come earlier in the list. A caption
    // with another parent is not found, gives the end position and fails the comparison too.
    EXPECT_LT(std::find(layers.begin(), layers.end(), caption), std::find(layers.begin(), layers.end(), vs));
}

// The match scene loaded without the menu first lacks the two managers the menu places and
// keeps: each is one error event, however often the match then looks for it.
TEST_F(SceneTest, MatchWithoutTheMenuReportsEachMissingManagerOnce) {
    tw.world.loadSceneNow(kMatchScene);
    tw.advance(6.0f);
    tw.tap();
    tw.advance(1.0f);
    // Comparing the whole list fixes both the order and the number of reports: a manager reported
    // again in a later frame would make the list longer and fail.
    EXPECT_EQ(errors.errors, (std::vector<std::string>{"wiring mistake: no live Gamemanager.gameManager",
                                                       "wiring mistake: no live AdManager.o"}));
}

// In a headless run the same mistake fails the run.
TEST(SceneWiring, AMistakeFailsTheHeadlessRun) {
    headless::DriverOptions options;
    // Puts the match builder at index 0, where the menu normally sits, so the run starts in the
    // match with no menu before it.
    options.registerScenes = [](World& w) { w.registerScene(0, buildMatchScene); };
    headless::Driver driver(options);
    // The script only waits, so the result of 1 comes from the logged error and not from a failed
    // command.
    EXPECT_EQ(driver.runText("wait 2\n"), 1);
    ASSERT_FALSE(driver.events("error").empty());
    EXPECT_EQ(driver.events("error").front()["text"], "wiring mistake: no live Gamemanager.gameManager");
}

}  // namespace
}  // namespace sd::content
