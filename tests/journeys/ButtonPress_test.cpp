// Presses on the match's own buttons during the user's turn, on the real scene's layout: the
// button does its work and the press is no slap; a tap away from the buttons slaps.
#include <gtest/gtest.h>

#include "hosts/headless/Driver.h"
#include "rules/match/Gameplay.h"
#include "engine/World.h"
#include "rules/ads/Analyticscall.h"

namespace sd::headless {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class ButtonPress : public ::testing::Test {
protected:
    ButtonPress() : driver(DriverOptions{}) {}

    // A first run to the user's first turn (the user wins the toss on level 1).
    void toTheUsersTurn() {
        ASSERT_EQ(driver.runText("until shown mainPanel 10\npress openCareer\npress resumeCareer\n"
                                 "until shown characterselectionPanel 5\npress chooseCharacters\nuntil scene 1 10\n"
                                 "until shown tossPanel 15\npress clickonplayMatch\nuntil ready 20\n"),
                  0);
        ASSERT_TRUE(Gameplay::gameplay(*driver.world())->isplayerTurn);
    }
    World& world() { return *driver.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().frame(kStep);
    }
    // Holds the pointer down at p for `seconds`, then lets go there.
    void hold(Vec2 p, float seconds) {
        world().input().press(p);
        frames(static_cast<int>(seconds / kStep) + 1);
        world().input().release(p);
        frames(1);
    }
    Vec2 centreOf(const char* action) {
        world().layoutWidgets();
        for (SceneObject* o : world().objects())
            if (o->widget() && o->widget()->hasButton && o->widget()->button.action == action && World::shown(*o))
                return o->widget()->rect.center();
        ADD_FAILURE() << "no shown button bound to " << action;
        return {};
    }
    bool shown(const char* name) {
        SceneObject* o = world().findByName(name);
        return o && World::shown(*o);
    }

    Driver driver;
};

TEST_F(ButtonPress, TheSoundIconMutesWithoutSlapping) {
    toTheUsersTurn();
    hold(centreOf("soundonOff"), 0.05f);
    frames(60);
    EXPECT_EQ(world().settings().getInt("sound", 0), 1);
    EXPECT_TRUE(Gameplay::gameplay(*driver.world())->isplayerTurn) << "the press on the icon threw a slap";
}

TEST_F(ButtonPress, HoldingPauseOpensThePauseAloneAndATapElsewhereSlaps) {
    toTheUsersTurn();
    hold(centreOf("ongamePaused"), 0.5f);
    EXPECT_TRUE(shown("pausePanel"));
    EXPECT_TRUE(Gameplay::gameplay(*driver.world())->isplayerTurn) << "the held pause button threw a slap";

    hold(centreOf("ongameResume"), 0.05f);
    frames(static_cast<int>(2.5f / kStep));  // taps count again 2 s after the resume
    ASSERT_TRUE(Gameplay::gameplay(*driver.world())->playerReady);
    const Vec2 away{540.0f, 900.0f};
    ASSERT_EQ(world().buttonAt(away), nullptr);
    hold(away, 0.05f);
    frames(20);
    EXPECT_FALSE(Gameplay::gameplay(*driver.world())->isplayerTurn) << "a tap on the scene launches the slap";
}

}  // namespace
}  // namespace sd::headless
