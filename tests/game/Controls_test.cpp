// Keys, pad buttons and layer buttons through the game entry, on stand-in screens: what
// each presses, the focus and its ring, and the rules a touch already obeys (one press at
// a time, nothing hidden or covered, the match's taps).
//
// Ideas not yet written: the default focus of a screen whose buttons appear one by one.
#include "game/Controls.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "scenes/Scenes.h"
#include "game/AccessListener.h"
#include "game/Game.h"
#include "rules/match/MatchQuery.h"
#include "engine/Reach.h"
#include "support/TestWorld.h"
#include "support/UiParts.h"

namespace sd {
namespace {

// Answers the match query with flags a test sets, and records every pointer press.
struct StandInMatch : Component, MatchQuery {
    // Read each time the query is asked, so a test can change the match's state between two steps.
    bool mayTap = false;
    bool toss = false;
    std::vector<Vec2> presses;

    ~StandInMatch() override { if (MatchQuery::of(world()) == this) MatchQuery::of(world()) = nullptr; }
    void onCreate() override { MatchQuery::of(world()) = this; }
    void onTick() override {
        if (world().input().pointerWentDown()) presses.push_back(world().input().pressPosition());
    }
    bool userMayTap() const override { return mayTap; }
    float markerX() const override { return 0.0f; }
    float markerVelocity() const override { return 0.0f; }
    float tapDelaySeconds() const override { return 0.2f; }
    bool matchOver() const override { return false; }
    bool tossPanelShown() const override { return toss; }
};

// Keeps the names in the order they were announced, so a test can compare a whole walk of the
// focus with one list.
struct Heard : AccessListener {
    std::vector<std::string> focus;
    void onFocus(const std::string& name, const std::string&) override { focus.push_back(name); }
};

// The menu (0): a title button, the carousel's arrows in one row, back and the sound switch,
// and a hidden carousel card over all of it with its arrows above its choice.
// The match (1): pause in a corner, and a pause panel whose shade covers it.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.start({
            .services = {.log = &log},
            .settings = &settings,
            .listener = &heard,
            .registerScenes =
                [this](World& w) {
                    w.registerScene(content::kMenuScene, [this](World& world) { buildMenu(world); });
                    w.registerScene(content::kMatchScene, [this](World& world) { buildMatch(world); });
                },
        });
        step();
    }
    void buildMenu(World& w) {
        SceneObject& ui = test::canvas(w);
        add(w, ui, "openCareer", 540.0f, 300.0f);
        add(w, ui, "previousCharacter", 150.0f, 900.0f);
        add(w, ui, "nextCharacter", 930.0f, 900.0f);
        add(w, ui, "backtomainPanel", 540.0f, 1500.0f);
        add(w, ui, "soundonOff", 120.0f, 1800.0f);
        carousel = &test::shade(w, ui, "carouselCard");
        carousel->setActive(false);
        for (auto [action, x, y] : {std::tuple{"previousCharacter", 150.0f, 900.0f}, {"nextCharacter", 930.0f, 900.0f},
                                    {"chooseCharacters", 540.0f, 1400.0f}, {"backtomainPanel", 540.0f, 1600.0f}})
            test::button(w, *carousel, std::string("card.") + action, action, x, y, life,
                         [this, a = std::string(action)] { ++clicks[a]; });
    }
    void buildMatch(World& w) {
        SceneObject& ui = test::canvas(w);
        match = &w.create("match").add<StandInMatch>();
        add(w, ui, "soundonOff", 100.0f, 100.0f);
        add(w, ui, "ongamePaused", 300.0f, 100.0f, [this] { pausePanel->setActive(true); });
        tossPanel = &test::image(w, ui, "tossPanel", 540.0f, 1000.0f, 800.0f, 600.0f);
        tossPanel->setActive(false);
        add(w, *tossPanel, "clickonplayMatch", 540.0f, 1200.0f);
        SceneObject& panel = test::shade(w, ui, "pausePanel");
        panel.setActive(false);
        pausePanel = &panel;
        add(w, panel, "ongameResume", 540.0f, 900.0f, [&panel] { panel.setActive(false); });
        add(w, panel, "goHome", 540.0f, 1100.0f);
    }
    void add(World& w, SceneObject& parent, const std::string& action, float x, float y,
             std::function<void()> also = [] {}) {
        test::button(w, parent, action, action, x, y, life, [this, action, also] {
            ++clicks[action];
            also();
        });
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game.step(1.0f / 60.0f);
    }
    // A key pressed and released a frame later, as the driver's `key` does.
    void key(Key k) {
        game.event(KeyEvent{k, true});
        step();
        game.event(KeyEvent{k, false});
        step();
    }
    void pad(PadButton b) {
        game.event(PadEvent{PadEvent::Kind::Press, b});
        step();
        game.event(PadEvent{PadEvent::Kind::Release, b});
        step();
    }
    void toMatch() {
        game.world()->loadScene(content::kMatchScene);
        step();
        ASSERT_NE(match, nullptr);
    }
    std::string focused() const {
        SceneObject* f = game.controls().focused();
        return f ? f->name : "";
    }

    test::RecordingLog log;
    MemorySettings settings;
    Heard heard;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
    std::map<std::string, int> clicks;
    StandInMatch* match = nullptr;
    SceneObject* carousel = nullptr;
    SceneObject* pausePanel = nullptr;
    SceneObject* tossPanel = nullptr;
    Game game;
};

// Eight keys give eight announcements. The first Tab only shows the focus; Down and Up then move
// along the same order as Tab and Shift+Tab, and the order wraps at both ends.
TEST_F(ControlsTest, TabWalksTheButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    EXPECT_EQ(game.controls().focused(), nullptr) << "no focus before the first key";
    key(Key::Tab);  // shows the focus on the first button
    key(Key::Tab);
    key(Key::Down);
    key(Key::Tab);
    key(Key::Tab);
    key(Key::Tab);  // wraps round
    key(Key::ShiftTab);
    key(Key::Up);
    EXPECT_EQ(heard.focus, (std::vector<std::string>{"openCareer", "previousCharacter", "nextCharacter",
                                                     "backtomainPanel", "soundonOff", "openCareer", "soundonOff",
                                                     "backtomainPanel"}));
    // Checks every reachable button, so a ring left behind on one of the earlier stops would fail.
    for (SceneObject* b : reachableButtons(*game.world()))
        EXPECT_EQ(b->widget()->button.focused, b->name == "backtomainPanel") << b->name;
    key(Key::Enter);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"backtomainPanel", 1}}));
}

// Space on a carousel that opens on its arrows would step back: it opens on its choice.
TEST_F(ControlsTest, TheCarouselOpensWithTheFocusOnItsChoice) {
    key(Key::Tab);
    carousel->setActive(true);
    step();
    EXPECT_EQ(focused(), "card.chooseCharacters");
    key(Key::Space);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"chooseCharacters", 1}}));
}

// A host that keeps a layer in step engages the focus from the start, but a player who
// touches or whose screen reader moves the focus sees no ring until a key or pad is used.
TEST_F(ControlsTest, TheRingShowsOnlyOnceAKeyOrPadIsUsed) {
    for (bool byPad : {false, true}) {
        game.start({.services = {.log = &log},
                    .settings = &settings,
                    .accessibleLayer = true,
                    .registerScenes = [this](World& w) {
                        w.registerScene(content::kMenuScene, [this](World& world) { buildMenu(world); });
                    }});
        step();
        ASSERT_EQ(focused(), "openCareer");
        auto ring = [this] { return game.controls().focused()->widget()->button.focused; };
        EXPECT_FALSE(ring());
        EXPECT_FALSE(game.accessibleLayer().ring);
        game.event(LayerEvent{LayerEvent::Kind::Focus, game.world()->findByName("nextCharacter")->id()});
        step();
        EXPECT_EQ(focused(), "nextCharacter");
        EXPECT_FALSE(ring()) << "a screen reader draws its own";
        if (byPad)
            pad(PadButton::Down);
        else
            key(Key::Tab);
        EXPECT_EQ(focused(), "nextCharacter") << "the first key only shows where the focus is";
        EXPECT_TRUE(ring());
        EXPECT_TRUE(game.accessibleLayer().ring);
    }
}

TEST_F(ControlsTest, AHeldKeyIsOnePressItsRepeatsAndOtherKeysAreNot) {
    key(Key::Tab);  // the focus on openCareer
    game.event(KeyEvent{Key::Space, true});
    step();
    SceneObject* career = game.world()->findByName("openCareer");
    EXPECT_TRUE(career->widget()->button.pressed) << "held down, not yet released";
    // While Space is held, neither its repeats nor a complete press and release of Enter may click
    // anything or end the held press.
    for (int i = 0; i < 5; ++i) {  // what a host's auto-repeat would send
        game.event(KeyEvent{Key::Space, true});
        game.event(KeyEvent{Key::Enter, true});
        game.event(KeyEvent{Key::Enter, false});
        step();
    }
    EXPECT_TRUE(clicks.empty());
    game.event(KeyEvent{Key::Space, false});
    // Only now does the click come, and just one, despite the six Space downs sent.
    step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"openCareer", 1}}));
    key(Key::Space);
    EXPECT_EQ(clicks["openCareer"], 2) << "released, the key presses again";
}

// A slow frame can bring two key presses at once: the second acts on what the first opened.
TEST_F(ControlsTest, KeysPressedBetweenTwoFramesActOneFrameApart) {
    key(Key::Tab);  // the focus on openCareer
    for (int i = 0; i < 2; ++i) {
        game.event(KeyEvent{Key::Enter, true});
        game.event(KeyEvent{Key::Enter, false});
    }
    game.event(KeyEvent{Key::Tab, true});
    game.event(KeyEvent{Key::Tab, false});
    step();
    EXPECT_EQ(clicks["openCareer"], 1) << "one press a frame";
    step(3);
    EXPECT_EQ(clicks["openCareer"], 2) << "the second press waited for the next frame";
    EXPECT_EQ(focused(), "previousCharacter") << "and the Tab after it, in order";
}

TEST_F(ControlsTest, ArrowsStepTheCarouselWhereItIsShownAndMoveTheFocusElsewhere) {
    key(Key::Right);
    key(Key::Right);
    pad(PadButton::Left);
    // The arrows pressed the carousel's own buttons without the focus having been moved to them.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"nextCharacter", 2}, {"previousCharacter", 1}}));
    game.world()->findByName("previousCharacter")->setActive(false);
    game.world()->findByName("nextCharacter")->setActive(false);
    step();
    // Taken after the arrows were hidden, since hiding a button can itself move the focus.
    const std::string before = focused();
    key(Key::Right);
    EXPECT_NE(focused(), before);
    // clicks has one entry for each button pressed, so two entries mean that moving the focus
    // pressed no further button.
    EXPECT_EQ(clicks.size(), 2u);
}

// One back key has three meanings, chosen by what can be reached: the back button in the menu,
// pause in the open match, and resume once the pause panel is up.
TEST_F(ControlsTest, BackLeavesTheCarouselPausesTheMatchAndResumesIt) {
    key(Key::Escape);
    EXPECT_EQ(clicks["backtomainPanel"], 1);
    toMatch();
    key(Key::Escape);
    EXPECT_EQ(clicks["ongamePaused"], 1);
    EXPECT_EQ(focused(), "ongameResume") << "the panel's first button takes the focus";
    key(Key::Escape);
    EXPECT_EQ(clicks["ongameResume"], 1);
    // From the running match, Start pauses, the second Start resumes, and East pauses again. With
    // the earlier Escape pair that makes three pauses and two resumes.
    pad(PadButton::Start);
    pad(PadButton::Start);
    pad(PadButton::East);
    EXPECT_EQ(clicks["ongamePaused"], 3);
    EXPECT_EQ(clicks["ongameResume"], 2);
}

TEST_F(ControlsTest, OnTheMatchSpaceIsATapWhereNoButtonIsUnlessThePlayerFocusedOne) {
    toMatch();
    match->mayTap = true;
    key(Key::Space);
    ASSERT_EQ(match->presses.size(), 1u);
    // The tap is sent as a pointer press, so its place must be clear of buttons or it would click
    // one.
    EXPECT_EQ(game.world()->buttonAt(match->presses[0]), nullptr);
    EXPECT_EQ(focused(), "") << "nothing is focused while the match can be played";
    match->mayTap = false;
    key(Key::Enter);
    EXPECT_EQ(match->presses.size(), 2u) << "out of turn it is still a tap: the guards judge it";
    // The sound switch at x = 100 comes before pause at x = 300 in the corner row, so the walk
    // ends on pause.
    key(Key::Tab);
    key(Key::Tab);
    EXPECT_EQ(focused(), "ongamePaused");
    key(Key::Space);
    EXPECT_EQ(clicks["ongamePaused"], 1) << "a button the player moved to";
    key(Key::Escape);  // resume
    key(Key::Tab);
    key(Key::Tab);
    // The change to true takes the focus away from the match's buttons. Without that, the next
    // Space would pause the game instead of slapping.
    match->mayTap = true;  // the user's turn begins: Space slaps again
    step();
    key(Key::Space);
    EXPECT_EQ(clicks["ongamePaused"], 1);
    // Keys reach buttons as pointer presses too, which is why pause and resume are counted along
    // with the taps.
    EXPECT_EQ(match->presses.size(), 5u);  // two taps, pause, resume, the last tap
}

TEST_F(ControlsTest, TheTossPanelOrAShadeTakesTheFocusFromTheMatch) {
    toMatch();
    key(Key::Tab);  // engage: the match is open, nothing focused
    key(Key::ShiftTab);
    EXPECT_EQ(focused(), "ongamePaused");
    // Only the flag changes; the panel itself stays hidden, so the focused button is still
    // uncovered and has no reason to lose the focus.
    match->toss = true;
    step();
    EXPECT_EQ(focused(), "ongamePaused") << "kept: the player chose it";
    // Escape opens the pause panel, whose shade covers the focused button, so here the focus has
    // to move.
    key(Key::Escape);
    EXPECT_EQ(focused(), "ongameResume");
}

// A player whose first key comes with the toss panel up plays, rather than switching the
// sound in the corner that comes first in reading order.
TEST_F(ControlsTest, AFirstKeyAtTheTossPressesPlay) {
    toMatch();
    tossPanel->setActive(true);
    match->toss = true;
    step();
    // This one key has to both wake the focus and press. Comparing the whole map shows that the
    // sound switch wasn't clicked.
    key(Key::Enter);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"clickonplayMatch", 1}}));
}

TEST_F(ControlsTest, NothingCoveredIsPressedOrFocused) {
    toMatch();
    key(Key::Escape);  // the pause panel's shade now covers the corner buttons
    // M works the sound switch directly, without the focus, yet it must obey the shade as a
    // pointer does.
    key(Key::M);
    // Four steps go round the panel's two buttons twice, so the wrap is covered as well as the
    // first move.
    for (int i = 0; i < 4; ++i) {
        key(Key::Tab);
        EXPECT_TRUE(focused() == "ongameResume" || focused() == "goHome") << focused();
    }
    EXPECT_EQ(clicks["soundonOff"], 0);
    // Resuming removes the shade, and the same key now reaches the switch: it was blocked, not
    // lost or put off.
    key(Key::Escape);
    key(Key::M);
    EXPECT_EQ(clicks["soundonOff"], 1);
}

TEST_F(ControlsTest, APointerPressHidesTheRingAndWhileItIsDownNoKeyPresses) {
    key(Key::Tab);
    SceneObject* career = game.world()->findByName("openCareer");
    EXPECT_TRUE(career->widget()->button.focused);
    // The point lies between the rows of buttons, so the pointer itself clicks nothing.
    game.event(PointerEvent{PointerEvent::Kind::Press, {540.0f, 1000.0f}});
    step();
    EXPECT_FALSE(career->widget()->button.focused);
    EXPECT_EQ(focused(), "openCareer") << "the focus stays, only its ring goes";
    // The pointer is still down, and two presses can't run at once, so Enter is dropped rather
    // than kept for later.
    key(Key::Enter);
    EXPECT_TRUE(clicks.empty());
    game.event(PointerEvent{PointerEvent::Kind::Release, {540.0f, 1000.0f}});
    step();
    // The first key after the release presses at once, with no extra key needed to bring the ring
    // back.
    key(Key::Enter);
    EXPECT_EQ(clicks["openCareer"], 1);
    EXPECT_TRUE(career->widget()->button.focused);
}

TEST_F(ControlsTest, APadUnpluggedMidPressEndsThePressAndPausesTheMatch) {
    toMatch();
    key(Key::Tab);
    key(Key::Tab);
    game.event(PadEvent{PadEvent::Kind::Press, PadButton::South});  // held on the pause button
    step();
    // The unplugging ends a held press and pauses the match. The two must not add up to two
    // clicks, as the second could act on the panel just opened.
    game.event(PadEvent{PadEvent::Kind::Unplugged});
    step();
    EXPECT_EQ(clicks["ongamePaused"], 1) << "one pause, from the unplugging or the released press";
    EXPECT_TRUE(World::shown(*game.world()->findByName("pausePanel")));
    // A late release arrives while the panel's resume button can have the focus; acting on it
    // would undo the pause.
    game.event(PadEvent{PadEvent::Kind::Release, PadButton::South});
    step();
    EXPECT_EQ(clicks["ongameResume"], 0) << "the pad's press ended with it";
}

TEST_F(ControlsTest, LayerButtonsFocusAndPressOnlyWhatIsReachable) {
    World& w = *game.world();
    SceneObject* next = w.findByName("nextCharacter");
    game.event(LayerEvent{LayerEvent::Kind::Focus, next->id()});
    // Focusing takes effect at once, while the activation below needs a step to be played as a
    // press.
    EXPECT_EQ(focused(), "nextCharacter");
    // Activating names its own target, so it presses openCareer although the focus is on
    // nextCharacter.
    game.event(LayerEvent{LayerEvent::Kind::Activate, w.findByName("openCareer")->id()});
    step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"openCareer", 1}}));
    next->setActive(false);
    game.event(LayerEvent{LayerEvent::Kind::Activate, next->id()});
    game.event(LayerEvent{LayerEvent::Kind::Activate, 987654});
    // Two frames leave room for a press and its release, so a click that was wrongly accepted
    // would show up.
    step(2);
    EXPECT_EQ(clicks.size(), 1u) << "a hidden button and an unknown one are not pressed";
    // The menu has no match to tap, so this event must have no effect there.
    game.event(LayerEvent{LayerEvent::Kind::Tap});
    step(2);
    EXPECT_EQ(clicks.size(), 1u);
}

// What a page's layer shows: the reachable buttons with their names, and on the match a
// slap button whose taps land where no button is.
TEST_F(ControlsTest, TheLayerOffersTheReachableButtonsAndOnTheMatchASlap) {
    LayerView menu = game.accessibleLayer();
    ASSERT_EQ(menu.buttons.size(), 5u);
    EXPECT_EQ(menu.buttons[0].name, "openCareer");
    EXPECT_EQ(menu.buttons[0].label, "openCareer") << "a stand-in button without caption keeps its name";
    EXPECT_FALSE(menu.slap);
    toMatch();
    LayerView play = game.accessibleLayer();
    EXPECT_TRUE(play.slap);
    // Zero stands for no focused button: no key has been pressed since the match was loaded.
    EXPECT_EQ(play.focused, 0u);
    game.event(LayerEvent{LayerEvent::Kind::Tap});
    step();
    ASSERT_EQ(match->presses.size(), 1u);
    EXPECT_EQ(game.world()->buttonAt(match->presses[0]), nullptr);
    key(Key::Escape);
    // The layer is built from the current state at each call, so the slap button goes as soon as
    // the shade is up.
    EXPECT_FALSE(game.accessibleLayer().slap) << "the pause panel's shade is over the match";
}

}  // namespace
}  // namespace sd
