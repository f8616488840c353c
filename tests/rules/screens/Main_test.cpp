// The menu controller over a small menu: the game manager, the panels, twelve carousel
// characters with animators and their names, and a match scene that only records its load.
#include "rules/screens/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/UiOps.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/RateLink.h"
#include "rules/ads/Analyticscall.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// Drives the menu controller through its own operations on a small scene built in code, then reads
// back panels, stored settings, analytics events and the scene index. Each test must call build()
// first, because gm and m are null until it has made the objects, filled the fields and run one
// frame. A requested scene load shows only after a further frame, so tests step the world before
// asking matchLoaded(). The settings observer and the recording analytics are tied together, which
// lets a test check whether an event came before or after a stored key.
constexpr int kCharacters = 12;

// Notes how many analytics events had been logged when each stored key was written.
struct WriteOrder : SettingsObserver {
    // Must be set before the observer is attached, since onSettingWritten() dereferences it on
    // every write without a check.
    const test::RecordingAnalytics* analytics = nullptr;
    std::vector<std::pair<std::string, std::size_t>> writes;
    void onSettingWritten(const std::string& key, const SettingValue&) override {
        writes.push_back({key, analytics->events.size()});
    }
    // Returns the event count at the first write of the key; later writes of the same key are not
    // looked at. A key that was never written gives the largest size_t, which cannot match a small
    // expected count by accident.
    std::size_t eventsBefore(const std::string& key) const {
        for (auto& [k, n] : writes)
            if (k == key) return n;
        return static_cast<std::size_t>(-1);
    }
};

// Holds the world, the write recorder and plain pointers into the scene. The objects belong to the
// world, so gm and m are only good while their scene objects live.
class MainTest : public ::testing::Test {
protected:
    void build(bool characterChosen) {
        if (characterChosen) {
            // Seeded before the observer is attached below, so these writes stay out of
            // order.writes. A stored "character" marks a later run, and player 4 differs from the
            // carousel's starting index 0, so the two cannot be confused.
            tw.settings.setInt("character", 1);
            tw.settings.setInt("player", 4);
        }
        order.analytics = &tw.analytics;
        tw.settings.setObserver(&order);
        tw.world.registerScene(1, [](World& w) { w.create("matchRoot"); });
        auto controller = std::make_shared<AnimatorController>();
        // The default 10 lies outside the poses 0 to 7 that the tests expect, so a reading within
        // that range must have been written by the menu.
        controller->defaults["idle"] = 10;

        World& w = tw.world;
        // The fields of Main are filled while the build scope is open and before the first frame,
        // so the controller is fully wired when that frame runs.
        w.openBuildScope();
        gm = &w.create("gameManager").add<Gamemanager>();
        SceneObject& canvas = w.create("canvas");
        canvas.addWidget().hasCanvas = true;
        auto panel = [&](const char* name, bool shown) {
            SceneObject& o = w.create(name, &canvas);
            o.addWidget().hasImage = true;
            o.setActive(shown);
            return &o;
        };
        SceneObject& menuObject = w.create("main");
        m = &menuObject.add<Main>();
        m->mainPanel = panel("mainPanel", true);
        m->characterselectionPanel = panel("characterselectionPanel", false);
        m->carrerPanel = panel("carrerPanel", false);
        m->championshipPanel = panel("championshipPanel", false);
        m->characterselectionButton = panel("characterselectionButton", true);
        m->playername = panel("playername", true);
        widgets::setText(m->playername, "unset");
        for (int i = 0; i < kCharacters; ++i) {
            SceneObject& c = w.create("character" + std::to_string(i));
            c.addAnimator(controller);
            // All characters start hidden, so shownCharacters() reports only what the menu itself
            // has shown.
            c.setActive(false);
            m->characters.push_back(&c);
            // Names run parallel to the characters: entry i belongs to character i, so index 11
            // reads "Name11".
            m->nameArray.push_back("Name" + std::to_string(i));
        }
        w.closeBuildScope();
        tw.frames(1);
    }
    ~MainTest() override {
        // Members are destroyed in reverse order, so order goes before tw. Detaching here keeps
        // the settings from holding a pointer to a dead observer.
        tw.settings.setObserver(nullptr);
    }

    std::vector<int> shownCharacters() const {
        std::vector<int> shown;
        for (int i = 0; i < kCharacters; ++i)
            if (widgets::isShown(m->characters[i])) shown.push_back(i);
        return shown;
    }
    int idle(int character) const { return m->characters[character]->animator()->getInteger("idle"); }
    // The fallback -1 means the key was never stored, which keeps it apart from a stored 0.
    int stored(const char* key) const { return tw.settings.getInt(key, -1); }
    bool matchLoaded() const { return tw.world.sceneIndex() == 1; }

    test::TestWorld tw;
    WriteOrder order;
    Gamemanager* gm = nullptr;
    Main* m = nullptr;
};

TEST_F(MainTest, FirstRunResumeOpensCarouselThenChoiceStartsCareer) {
    build(false);
    EXPECT_FALSE(widgets::isShown(m->characterselectionButton));
    m->resumeCareer();
    EXPECT_TRUE(widgets::isShown(m->characterselectionPanel));
    EXPECT_TRUE(widgets::isShown(m->mainPanel));
    // The exact list also proves that the other characters stayed hidden.
    EXPECT_EQ(shownCharacters(), std::vector<int>{0});
    EXPECT_EQ(widgets::text(m->playername), "Name0");
    EXPECT_EQ(tw.analytics.names(), std::vector<std::string>{"career_clicked"}) << "no resumed_character_ event";
    tw.frames(1);
    EXPECT_FALSE(matchLoaded());

    m->chooseCharacters(7);  // the argument is ignored
    // The carousel still stands at index 0, so 0 is stored and not the 7 that was passed.
    EXPECT_EQ(stored("player"), 0);
    EXPECT_EQ(stored("career"), 1);
    EXPECT_EQ(stored("enemynumber"), 0);
    EXPECT_EQ(stored("character"), 1);
    // In career mode the event follows the stored choice.
    EXPECT_EQ(order.eventsBefore("character"), 1u);
    // The count of 1 above is career_clicked alone; character_0 is the second event. Had it been
    // logged before the write, that count would have been 2.
    ASSERT_EQ(tw.analytics.events.size(), 2u);
    EXPECT_EQ(tw.analytics.events[1].event, "character_0");
    EXPECT_EQ(tw.analytics.events[1].param, "selectedcharacter");
    EXPECT_EQ(tw.analytics.events[1].value, 0);
    tw.frames(1);
    EXPECT_TRUE(matchLoaded());
    EXPECT_TRUE(Gamemanager::gameManager(tw.world)->careerMod);
}

// The order is the reverse of career mode: the choice event is logged first and the keys are
// written after it.
TEST_F(MainTest, FirstChoiceInChampionshipLogsBeforeStoring) {
    build(false);
    m->openchampionshipPanel();
    EXPECT_TRUE(widgets::isShown(m->championshipPanel));
    EXPECT_FALSE(widgets::isShown(m->mainPanel));
    m->newchampionship();
    EXPECT_FALSE(gm->careerMod);
    EXPECT_EQ(widgets::text(m->playername), "unset") << "a new championship leaves the name text alone";
    // Three steps from index 0 reach 3, which must then appear in both the stored player and the
    // event name.
    m->nextCharacter();
    m->nextCharacter();
    m->nextCharacter();
    m->chooseCharacters(0);
    EXPECT_EQ(stored("player"), 3);
    EXPECT_EQ(stored("career"), -1) << "career mode only";
    // No event was logged on the way here, so the count of 1 can only be character_3 itself.
    EXPECT_EQ(order.eventsBefore("character"), 1u);
    EXPECT_EQ(order.eventsBefore("enemynumber"), 1u);
    EXPECT_EQ(tw.analytics.names(), std::vector<std::string>{"character_3"});
    tw.frames(1);
    EXPECT_TRUE(matchLoaded());
    EXPECT_FALSE(Gamemanager::gameManager(tw.world)->careerMod);
}

TEST_F(MainTest, LaterRunChoosingReturnsToMainPanelAndResumeLoadsAtOnce) {
    build(true);
    EXPECT_TRUE(widgets::isShown(m->characterselectionButton));
    m->opencharacterSelection();
    // The carousel opens at 0 and not at the stored player 4, so one step gives 1.
    m->nextCharacter();
    m->chooseCharacters(0);
    EXPECT_EQ(stored("player"), 1);
    EXPECT_FALSE(widgets::isShown(m->characterselectionPanel));
    EXPECT_TRUE(shownCharacters().empty());
    EXPECT_TRUE(widgets::isShown(m->mainPanel));
    // The frame gives a wrongly requested load the chance to happen before the check.
    tw.frames(1);
    EXPECT_FALSE(matchLoaded());
    EXPECT_TRUE(tw.analytics.events.empty());

    m->resumeChampionship();
    EXPECT_FALSE(gm->careerMod);
    // The event carries the newly stored player 1 and no longer the seeded 4.
    EXPECT_EQ(tw.analytics.names(), (std::vector<std::string>{"championship_clicked", "resumed_character_1"}));
    EXPECT_EQ(tw.analytics.events[0].param, "championship");
    EXPECT_EQ(tw.analytics.events[1].param, "resumed");
    tw.frames(1);
    EXPECT_TRUE(matchLoaded());
}

// On a first run the resume the player pressed sets the mode before it opens the carousel,
// whatever panel was visited before, so the first choice starts the mode that was chosen.
TEST_F(MainTest, FirstRunResumeOpensTheCarouselInTheModePressed) {
    for (bool career : {true, false}) {
        SCOPED_TRACE(career ? "career" : "championship");
        // Both passes share one fixture, so the first pass's stored choice is cleared to make the
        // second a first run again.
        tw.settings.replaceAll({});
        build(false);
        m->openchampionshipPanel();
        m->newchampionship();
        m->backtomainPanel();
        if (career) {
            m->openCareer();
            m->resumeCareer();
        } else {
            // Sets the opposite mode by hand, so the championship resume has to change it and
            // cannot pass by inheriting it.
            gm->careerMod = true;
            m->resumeChampionship();
        }
        EXPECT_TRUE(widgets::isShown(m->characterselectionPanel));
        EXPECT_EQ(gm->careerMod, career);
        m->chooseCharacters(0);
        EXPECT_EQ(stored("career"), career ? 1 : -1);
        tw.frames(1);
        ASSERT_TRUE(matchLoaded());
        EXPECT_EQ(Gamemanager::gameManager(tw.world)->careerMod, career);
    }
}

TEST_F(MainTest, ResumeCareerSetsCareerModeAfterChampionshipPanel) {
    build(true);
    m->openchampionshipPanel();
    m->backtomainPanel();
    // Returning to the main panel does not restore career mode, so resumeCareer() has to set it.
    EXPECT_FALSE(gm->careerMod);
    m->resumeCareer();
    EXPECT_TRUE(gm->careerMod);
    EXPECT_EQ(tw.analytics.names(), (std::vector<std::string>{"career_clicked", "resumed_character_4"}));
}

TEST_F(MainTest, CarouselWrapsBothWays) {
    build(true);
    m->opencharacterSelection();
    // Stepping back from 0 wraps to 11, and the next step forward wraps to 0. The manager's
    // playerCharacter has to follow both times.
    m->previousCharacter();
    EXPECT_EQ(m->characterIndex, kCharacters - 1);
    EXPECT_EQ(gm->playerCharacter, kCharacters - 1);
    EXPECT_EQ(shownCharacters(), std::vector<int>{kCharacters - 1});
    EXPECT_EQ(widgets::text(m->playername), "Name11");
    EXPECT_EQ(tw.log.lines.back(), "11") << "stepping back logs the index last";
    m->nextCharacter();
    EXPECT_EQ(m->characterIndex, 0);
    EXPECT_EQ(gm->playerCharacter, 0);
    EXPECT_EQ(shownCharacters(), std::vector<int>{0});
    ASSERT_GE(tw.log.lines.size(), 2u);
    EXPECT_EQ(tw.log.lines.back(), "0");
    // rfind with position 0 is a starts-with test: the "range" line must stand directly before the
    // index line.
    EXPECT_EQ(tw.log.lines[tw.log.lines.size() - 2].rfind("range", 0), 0u);
}

// Forward draws 8 poses, back and opening 5; the name of each draw is logged as "range" + r.
TEST_F(MainTest, IdlePoseRanges) {
    build(true);
    std::set<int> forward, back, opening;
    // With even draws, one given pose out of 8 is missed in 200 rounds with a chance of (7/8)^200,
    // below 1e-11, so the full sets can be demanded.
    for (int i = 0; i < 200; ++i) {
        m->nextCharacter();
        forward.insert(idle(m->characterIndex));
        EXPECT_TRUE(tw.log.has("range" + std::to_string(idle(m->characterIndex))));
        m->previousCharacter();
        back.insert(idle(m->characterIndex));
        m->opencharacterSelection();
        opening.insert(idle(m->characterIndex));
    }
    EXPECT_EQ(forward, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(back, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(opening, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(MainTest, PanelsShowAndHide) {
    build(true);
    m->openCareer();
    EXPECT_TRUE(widgets::isShown(m->carrerPanel));
    EXPECT_FALSE(widgets::isShown(m->mainPanel));
    EXPECT_TRUE(gm->careerMod);
    m->newchampionship();
    EXPECT_FALSE(widgets::isShown(m->carrerPanel));
    EXPECT_TRUE(widgets::isShown(m->characterselectionPanel));
    m->backtomainPanel();
    EXPECT_TRUE(widgets::isShown(m->mainPanel));
    EXPECT_FALSE(widgets::isShown(m->characterselectionPanel));
    EXPECT_TRUE(shownCharacters().empty());
}

TEST_F(MainTest, RateOpensTheBuildsHttpsLinkOnly) {
    build(true);
    m->openrateUs();
    EXPECT_EQ(tw.device.urls, std::vector<std::string>{std::string(kRateUrl)});
    struct Case {
        const char* url;
        bool opened;
    };
    for (Case c : {Case{"https://slapduel.example/rate", true}, Case{"http://slapduel.example/rate", false},
                   Case{"https://", false}, Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                   Case{"https://a.example/x; rm -rf ~", false}, Case{" https://a.example", false}})
        EXPECT_EQ(isHttpsLink(c.url), c.opened) << c.url;
}

// Collects the texts of runtime errors in the order they are reported, repeats included, so a test
// can check their number too.
struct ErrorLog : WorldObserver {
    std::vector<std::string> texts;
    void onRuntimeError(const std::string& text) override { texts.push_back(text); }
};

// A menu without its game manager is built wrong: that is reported once, however many
// operations then meet it, and nothing that needs the manager goes ahead.
TEST_F(MainTest, MissingGameManagerIsOneWiringMistake) {
    build(false);
    ErrorLog errors;
    tw.world.setObserver(&errors);
    // From here gm dangles, so the rest of the test does not touch it.
    tw.world.destroy(gm->object());
    tw.frames(1);
    m->chooseCharacters(0);
    m->resumeCareer();
    m->nextCharacter();
    tw.frames(2);
    // Comparing the whole list fails on a second report, although three operations and several
    // frames ran without the manager.
    EXPECT_EQ(errors.texts, std::vector<std::string>{"wiring mistake: no live Gamemanager.gameManager"});
    EXPECT_EQ(tw.world.findByName("matchRoot"), nullptr);
    // errors is a local and dies before the fixture's world, so it must be detached first.
    tw.world.setObserver(nullptr);
}

}  // namespace
}  // namespace sd
