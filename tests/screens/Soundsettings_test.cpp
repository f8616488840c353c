// The sound switch: its own track, its picture following the stored value, and a stored
// value other than 0 and 1 leaving everything alone.
#include "screens/Soundsettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/UiOps.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// Each test calls build() first with the stored value it needs; until then the switch and button
// pointers are null.
class SoundsettingsTest : public ::testing::Test {
protected:
    void build(std::optional<int> stored) {
        // With nullopt the "sound" key stays absent, which is how a first run differs from a
        // stored 0.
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
        // A picture that is neither on nor off, so a test can tell an untouched button from a
        // painted one.
        widgets::setSprite(button, Sprite{"as placed"});
        sw->soundButton = button;
        w.closeBuildScope();
        tw.frames(1);
    }
    std::string picture() const { return widgets::sprite(button).id; }

    test::TestWorld tw;
    Soundsettings* sw = nullptr;
    SceneObject* button = nullptr;
};

TEST_F(SoundsettingsTest, FirstRunPlaysTrackAndShowsOn) {
    build(std::nullopt);
    EXPECT_EQ(tw.audio.played, std::vector<std::string>{"soundSwitch"});
    EXPECT_EQ(picture(), "sound/on");
}

TEST_F(SoundsettingsTest, PressingTwiceReturnsToTheFirstState) {
    build(std::nullopt);
    sw->soundonOff();
    // The fallback -1 makes a missing key fail here instead of passing for 0 or 1.
    EXPECT_EQ(tw.settings.getInt("sound", -1), 1);
    EXPECT_EQ(tw.audio.stopped, std::vector<std::string>{"soundSwitch"});
    tw.frames(1);
    EXPECT_EQ(picture(), "sound/off");
    sw->soundonOff();
    EXPECT_EQ(tw.settings.getInt("sound", -1), 0);
    // The list is never cleared, so the first entry is the start in build() and the second comes
    // from this press.
    EXPECT_EQ(tw.audio.played, (std::vector<std::string>{"soundSwitch", "soundSwitch"})) << "track restarted";
    tw.frames(1);
    EXPECT_EQ(picture(), "sound/on");
}

TEST_F(SoundsettingsTest, StartedWithSoundOffStaysSilent) {
    build(1);
    EXPECT_TRUE(tw.audio.played.empty());
    EXPECT_EQ(picture(), "sound/off");
}

// The picture follows a value another switch (another scene) wrote.
TEST_F(SoundsettingsTest, PictureFollowsTheStoredValueNextFrame) {
    build(0);
    tw.settings.setInt("sound", 1);
    // Writing the setting does not repaint the button by itself; the picture changes only once a
    // frame has run.
    EXPECT_EQ(picture(), "sound/on");
    tw.frames(1);
    EXPECT_EQ(picture(), "sound/off");
}

TEST_F(SoundsettingsTest, OtherStoredValueLeavesPictureAndSwitchAlone) {
    build(2);
    EXPECT_TRUE(tw.audio.played.empty());
    EXPECT_EQ(picture(), "as placed");
    // With 2 stored, a press must neither write 0 or 1 nor touch the track, and the frame after it
    // must not repaint.
    sw->soundonOff();
    tw.frames(1);
    EXPECT_EQ(tw.settings.getInt("sound", -1), 2);
    EXPECT_TRUE(tw.audio.played.empty());
    EXPECT_TRUE(tw.audio.stopped.empty());
    EXPECT_EQ(picture(), "as placed");
}

}  // namespace
}  // namespace sd
