// The sound switch: its own track, its picture following the stored value, and a stored
// value other than 0 and 1 leaving everything alone.
#include "rules/screens/Soundsettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/UiOps.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

using Names = std::vector<std::string>;

// A switch on its own object with its track, and the button whose picture it swaps, begun
// with `stored` as the stored "sound" (none: a first run).
struct Switch {
    explicit Switch(std::optional<int> stored) {
        if (stored) tw.settings.setInt("sound", *stored);
        World& w = tw.world;
        w.openBuildScope();
        SceneObject& o = w.create("soundSwitch");
        o.addAudio("tune");
        sw = &o.add<Soundsettings>();
        sw->soundOn = Sprite{"sound/on"};
        sw->soundOff = Sprite{"sound/off"};
        button = &w.create("soundButton");
        button->addWidget().hasImage = true;
        widgets::setSprite(button, Sprite{"as placed"});
        sw->soundButton = button;
        w.closeBuildScope();
        tw.frames(1);
    }
    std::string picture() const { return widgets::sprite(button).id; }
    int stored() const { return tw.settings.getInt("sound", -1); }

    test::TestWorld tw;
    Soundsettings* sw = nullptr;
    SceneObject* button = nullptr;
};

// The scene start and one press, for every kind of stored value.
TEST(Soundsettings, StartAndOnePressFollowTheStoredValue) {
    struct Case {
        std::optional<int> stored;
        Names playedAtStart;
        const char* pictureAtStart;
        int storedAfterPress;
        Names playedByPress, stoppedByPress;
        const char* pictureAfterPress;
    };
    const Case cases[] = {
        {std::nullopt, {"soundSwitch"}, "sound/on", 1, {}, {"soundSwitch"}, "sound/off"},  // a first run
        {0, {"soundSwitch"}, "sound/on", 1, {}, {"soundSwitch"}, "sound/off"},
        {1, {}, "sound/off", 0, {"soundSwitch"}, {}, "sound/on"},
        {2, {}, "as placed", 2, {}, {}, "as placed"},  // neither on nor off: the switch does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : std::string("first run"));
        Switch s(c.stored);
        EXPECT_EQ(s.tw.audio.played, c.playedAtStart);
        EXPECT_EQ(s.picture(), c.pictureAtStart);
        s.tw.audio.played.clear();
        s.sw->soundonOff();
        EXPECT_EQ(s.stored(), c.storedAfterPress);
        EXPECT_EQ(s.tw.audio.played, c.playedByPress);
        EXPECT_EQ(s.tw.audio.stopped, c.stoppedByPress);
        EXPECT_EQ(s.picture(), c.pictureAtStart) << "the picture follows on the next frame";
        s.tw.frames(1);
        EXPECT_EQ(s.picture(), c.pictureAfterPress);
    }
}

TEST(Soundsettings, PressingTwiceReturnsToTheFirstStateWithTheTrackRestarted) {
    Switch s(std::nullopt);
    s.sw->soundonOff();
    s.sw->soundonOff();
    s.tw.frames(1);
    EXPECT_EQ(s.stored(), 0);
    EXPECT_EQ(s.tw.audio.played, (Names{"soundSwitch", "soundSwitch"}));
    EXPECT_EQ(s.tw.audio.stopped, Names{"soundSwitch"});
    EXPECT_EQ(s.picture(), "sound/on");
}

// The picture follows a value another switch (another scene) wrote.
TEST(Soundsettings, PictureFollowsTheStoredValueNextFrame) {
    Switch s(0);
    s.tw.settings.setInt("sound", 1);
    EXPECT_EQ(s.picture(), "sound/on");
    s.tw.frames(1);
    EXPECT_EQ(s.picture(), "sound/off");
}

}  // namespace
}  // namespace sd
