// What assistive technology calls the game's own buttons.
#include "game/ButtonLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "scenes/Scenes.h"
#include "game/Game.h"
#include "rules/ads/Analyticscall.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

TEST(ButtonLabelTest, ShoutedCaptionsAreSpokenInSentenceCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"CAREER", "Career"},
        {"LEVEL COMPLETE!", "Level complete!"},
        {"x5 COINS", "X5 coins"},
        {"CLAIM x5", "Claim x5"},
        {"LEVEL 12", "Level 12"},
        {"You won the championship!", "You won the championship!"},
        {"A", "A"},
        {"", ""},
    };
    for (const auto& [caption, spoken] : cases) EXPECT_EQ(spokenText(caption), spoken) << caption;
}

// Every button of both scenes, panels and all, has a label of words: an icon-only button
// has a description, never its bare operation name.
TEST(ButtonLabelTest, EveryButtonOfTheGameHasAName) {
    test::RecordingLog log;
    Game game;
    game.start({.services = {.log = &log}});
    World& w = *game.world();
    for (int scene : {content::kMenuScene, content::kMatchScene}) {
        w.loadSceneNow(scene);
        for (SceneObject* o : w.objects()) {
            if (!o->widget() || !o->widget()->hasButton) continue;
            const std::string label = buttonLabel(*o);
            EXPECT_NE(label, buttonName(*o)) << o->name;
            EXPECT_FALSE(label.empty()) << o->name;
        }
    }
    auto labelOf = [&w](const char* action) {
        for (SceneObject* o : w.objects())
            if (o->widget() && o->widget()->hasButton && o->widget()->button.action == action) return buttonLabel(*o);
        return std::string("(none)");
    };
    EXPECT_EQ(labelOf("ongamePaused"), "Pause");
    EXPECT_EQ(labelOf("upgradeplayerHealth"), "Buy health, 50 coins");
    EXPECT_EQ(labelOf("nextLevel"), "Next");
    EXPECT_EQ(labelOf("soundonOff"), "Sound: on");
    w.settings().setInt("sound", 1);
    game.step(1.0f / 60.0f);  // the switch shows the stored state
    EXPECT_EQ(labelOf("soundonOff"), "Sound: off");
    game.stop();
}

}  // namespace
}  // namespace sd
