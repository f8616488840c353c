// The settings screen in the real game: reached from the menu and the pause panel by
// pointer and by key, each switch written under its key as the rules read it (a landed
// slap vibrates only while "vibrate" reads 0), the sound through the scene's own switch,
// the comfort switches from the host's defaults, and the host's own rows only where the
// host offers them.
#include "game/SettingsScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/HostFeatures.h"
#include <nlohmann/json.hpp>  // reads the trace's lines

#include "hosts/headless/Driver.h"
#include "engine/SceneObject.h"

namespace sd {
namespace {

struct FakeHost : HostFeatures {
    bool full = false;
    bool offer = true;
    int installs = 0;
    bool canFullScreen() const override { return true; }
    bool fullScreen() const override { return full; }
    void setFullScreen(bool on) override { full = on; }
    bool canInstall() const override { return offer; }
    void install() override {
        ++installs;
        offer = false;
    }
};

class SettingsScreenTest : public ::testing::Test {
protected:

    // A saved game with a fighter chosen, from the menu on.
    headless::Driver& run(const std::string& script, std::map<std::string, SettingValue> settings = {},
                          const std::function<void(headless::DriverOptions&)>& also = {}) {
        headless::DriverOptions o;
        o.initialSettings = {{"character", 1}};
        for (auto& [k, v] : settings) o.initialSettings[k] = v;
        if (also) also(o);
        driver = std::make_unique<headless::Driver>(o);
        rc = driver->runText("until shown mainPanel 10\n" + script);
        return *driver;
    }
    int setting(const std::string& key, int unset) const { return driver->settings()->getInt(key, unset); }
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (auto& e : driver->events("say")) out.push_back(e["text"].get<std::string>());
        return out;
    }
    bool has(const std::vector<std::string>& lines, const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> rowsShown() const {
        std::vector<std::string> out;
        const SceneObject* card = driver->world()->findByName("settingsCard");
        for (const SceneObject* c : card->children())
            if (c->activeSelf() && c->widget()->hasButton) out.push_back(c->name);
        return out;
    }

    std::unique_ptr<headless::Driver> driver;
    int rc = -1;
};

TEST_F(SettingsScreenTest, EachSwitchIsStoredUnderItsKeyAndSaidAndDoneClosesIt) {
    run("press openSettings\n"
        "press toggleVibration\npress toggleReducedMotion\npress togglePatternedMeter\npress toggleMeterTone\n"
        "press toggleVibration\npress toggleMeterTone\n"
        "press closeSettings\n"
        "until hidden settingsScreen 1\n");
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(setting("vibrate", -1), 0) << "off then on again";
    EXPECT_EQ(setting("reducedmotion", -1), 1);
    EXPECT_EQ(setting("highcontrastmeter", -1), 1);
    EXPECT_EQ(setting("metertone", -1), 0);
    EXPECT_TRUE(driver->world()->presentation().reducedMotion);
    EXPECT_TRUE(driver->world()->presentation().patternedMeter);
    const auto lines = said();
    for (const char* line : {"Settings", "Vibration off", "Reduced motion on", "Patterned meter on", "Meter tone on",
                             "Vibration on", "Meter tone off"})
        EXPECT_TRUE(has(lines, line)) << line;
}

// What the browser prefers shows until the player says otherwise, and a press turns the
// switch from what the player sees.
TEST_F(SettingsScreenTest, AComfortSwitchStartsFromTheHostsDefault) {
    run("press openSettings\nframes 2\n", {}, [](headless::DriverOptions& o) { o.comfort.reducedMotion = true; });
    ASSERT_EQ(rc, 0);
    const SceneObject* value = driver->world()->findByName("toggleReducedMotionValueText");
    EXPECT_EQ(value->widget()->text.text, "ON");
    EXPECT_EQ(setting("reducedmotion", -1), -1) << "nothing stored until the player chooses";
    driver->perform("press toggleReducedMotion");
    driver->perform("frames 1");
    EXPECT_EQ(setting("reducedmotion", -1), 0);
    EXPECT_EQ(value->widget()->text.text, "OFF");
    EXPECT_FALSE(driver->world()->presentation().reducedMotion);
}

// The switch the screen writes is the one the slap reads: no vibration for any landed
// slap of a match played with it off, one for each with it on again.
TEST_F(SettingsScreenTest, VibrationOffStopsTheVibrationOfEveryLandedSlap) {
    for (bool on : {false, true}) {
        run(std::string("press openSettings\npress toggleVibration\n") + (on ? "press toggleVibration\n" : "") +
            "press closeSettings\npress openCareer\npress resumeCareer\nuntil scene 1 5\nautoplay 1.0\n");
        ASSERT_EQ(rc, 0);
        const auto slaps = driver->events("slap").size();
        ASSERT_GE(slaps, 4u);
        EXPECT_EQ(driver->events("vibrate").size(), on ? slaps : 0u) << (on ? "on" : "off");
    }
}

// Through the scene's own switch: its picture and its track follow, in the menu and on
// the match's pause panel alike.
TEST_F(SettingsScreenTest, TheSoundRowPressesTheScenesSwitch) {
    run("press openSettings\npress toggleSound\nframes 1\n");
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(setting("sound", -1), 1);
    const SceneObject* sw = driver->world()->findByName("soundButton");
    EXPECT_EQ(sw->widget()->image.sprite.id, "sound/off");
    EXPECT_FALSE(sw->audio()->isPlaying());
    EXPECT_EQ(driver->world()->findByName("toggleSoundValueText")->widget()->text.text, "OFF");
    driver->perform("press toggleSound");
    driver->perform("frames 1");
    EXPECT_EQ(sw->widget()->image.sprite.id, "sound/on");
    EXPECT_TRUE(sw->audio()->isPlaying());
    driver->perform("key M");  // the switch lies under the screen: M presses the row
    EXPECT_EQ(setting("sound", -1), 1);

    // A value the switch leaves alone is silence: shown off, and the press makes it plain off.
    run("press openSettings\nframes 1\npress toggleSound\n", {{"sound", 7}});
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(setting("sound", -1), 1);
    EXPECT_TRUE(has(said(), "Sound off"));
}

TEST_F(SettingsScreenTest, ThePausePanelAndTheKeysReachItAndBackGoesBackToThePause) {
    run("press openCareer\npress resumeCareer\nuntil scene 1 5\nuntil shown tossPanel 6\npress clickonplayMatch\n"
        "until ready 10\nkey Escape\nuntil shown pausePanel 1\n"
        "key Tab\nkey Tab\n");  // RESUME takes the focus first, then HOME, then round to the gear
    ASSERT_EQ(rc, 0);
    const auto focus = driver->events("focus");
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.front()["name"], "ongameResume");
    EXPECT_EQ(focus.back()["name"], "openSettings");
    driver->perform("key Enter");
    ASSERT_TRUE(driver->shown("settingsScreen"));
    EXPECT_EQ(driver->events("focus").back()["name"], "toggleSound") << "the first row takes the focus";
    driver->perform("key Escape");
    EXPECT_FALSE(driver->shown("settingsScreen"));
    EXPECT_TRUE(driver->shown("pausePanel")) << "the match still waits paused";
    EXPECT_EQ(driver->world()->timeScale(), 0.0f);
}

// Headless there is no full screen and no install offer: the rows close up without them.
// A host that has both shows both, and an install offer is gone once taken.
TEST_F(SettingsScreenTest, TheHostsRowsShowOnlyWhereTheHostOffersThem) {
    run("press openSettings\n");
    ASSERT_EQ(rc, 0);
    const std::vector<std::string> own = {"toggleSound", "toggleVibration", "toggleReducedMotion",
                                          "togglePatternedMeter", "toggleMeterTone"};
    std::vector<std::string> shown = own;
    shown.insert(shown.end(), {"chooseLanguage", "closeSettings"});
    EXPECT_EQ(rowsShown(), shown);
    const float pitch = driver->world()->findByName("toggleVibration")->localPosition.y -
                        driver->world()->findByName("toggleSound")->localPosition.y;
    const float lastBottom = driver->world()->findByName("chooseLanguage")->widget()->rect.y +
                             driver->world()->findByName("chooseLanguage")->widget()->rect.h;
    EXPECT_LT(lastBottom, driver->world()->findByName("closeSettings")->widget()->rect.y);

    FakeHost host;
    run("press openSettings\npress toggleFullScreen\n", {},
        [&host](headless::DriverOptions& o) { o.features = &host; });
    ASSERT_EQ(rc, 0);
    std::vector<std::string> all = own;
    all.insert(all.end(), {"toggleFullScreen", "installGame", "chooseLanguage", "closeSettings"});
    EXPECT_EQ(rowsShown(), all);
    EXPECT_TRUE(host.full);
    EXPECT_TRUE(has(said(), "Full screen on"));
    const SceneObject* install = driver->world()->findByName("installGame");
    EXPECT_FLOAT_EQ(install->localPosition.y - driver->world()->findByName("toggleFullScreen")->localPosition.y, pitch);
    driver->perform("press installGame");
    driver->perform("frames 1");
    EXPECT_EQ(host.installs, 1);
    EXPECT_FALSE(install->activeSelf()) << "an offer is shown once";
}

}  // namespace
}  // namespace sd
