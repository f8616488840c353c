// What a pointer can reach: the buttons a touch could press, in reading order, and the
// spots a tap may use.
#include "engine/Reach.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "support/UiParts.h"

namespace sd {
namespace {

// Gives each test a world with one canvas. The members are initialised in the order they are
// declared, and that order matters: w refers into t, and ui is built in w.
class ReachTest : public ::testing::Test {
protected:
    // Places a button that does nothing when pressed, on the canvas unless another parent is
    // given. It shares the fixture's life token, so its target counts as present for the whole
    // test.
    SceneObject& add(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
        return test::button(w, parent ? *parent : *ui, name, name, x, y, life, [] {});
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (SceneObject* o : reachableButtons(w)) out.push_back(o->name);
        return out;
    }

    test::TestWorld t;
    World& w = t.world;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
    SceneObject* ui = &test::canvas(w);
};

TEST_F(ReachTest, ButtonsComeInReadingOrderRowByRow) {
    // Built out of order; the right one of the middle row sits a little higher than the left.
    add("bottom", 540.0f, 1700.0f);
    add("middleRight", 800.0f, 890.0f);
    add("top", 540.0f, 200.0f);
    add("middleLeft", 280.0f, 910.0f);
    add("middleCentre", 540.0f, 900.0f);
    // The middle row's heights of 890, 900 and 910 count as one row, which is then read by x: 280,
    // 540, 800. Sorting by height alone would put middleRight first.
    EXPECT_EQ(names(), (std::vector<std::string>{"top", "middleLeft", "middleCentre", "middleRight", "bottom"}));
}

TEST_F(ReachTest, OnlyWhatATouchCouldPress) {
    add("plain", 540.0f, 200.0f);
    add("hidden", 540.0f, 400.0f).setActive(false);
    SceneObject& group = w.create("hiddenGroup", ui);
    group.setActive(false);
    // The button itself is active; its hidden parent is what puts it out of reach.
    add("inHiddenGroup", 540.0f, 500.0f, &group);
    add("off", 540.0f, 600.0f).widget()->button.interactable = false;
    add("unbound", 540.0f, 700.0f).widget()->button.onClick = nullptr;
    std::shared_ptr<const bool> gone = std::make_shared<const bool>(true);
    test::button(w, *ui, "targetGone", "targetGone", 540.0f, 800.0f, gone, [] {});
    // Drops the last owner of the token, so the button's target is gone although the button and
    // its callback remain.
    gone.reset();
    add("covered", 540.0f, 1000.0f);
    test::image(w, *ui, "card", 540.0f, 1000.0f, 400.0f, 200.0f);
    add("edgeCovered", 540.0f, 1300.0f);
    // The card spans x from 600 to 1000 and the button's centre is at 540, so the button stays
    // reachable.
    test::image(w, *ui, "edgeCard", 800.0f, 1300.0f, 400.0f, 200.0f);  // not over its centre
    SceneObject& above = test::canvas(w, "above", 5);
    add("underAnotherCanvas", 540.0f, 1600.0f);
    // Canvas order decides here: the button is built after the other canvas but lies on the lower
    // one, so the image covers it.
    test::image(w, above, "aboveCard", 540.0f, 1600.0f, 300.0f, 150.0f);
    EXPECT_EQ(names(), (std::vector<std::string>{"plain", "edgeCovered"}));
    EXPECT_FALSE(reachable(w, *w.findByName("covered")));
    EXPECT_TRUE(reachable(w, *w.findByName("plain")));
}

// The panel drawn on top holds the default focus: built later, or on a canvas of a higher
// order; buttons loose on a canvas lie beneath every panel of it.
TEST_F(ReachTest, TheTopmostPanelIsTheLastBuiltOnTheHighestCanvas) {
    // Hides the fixture's function of the same name: this one lists the objects it is given,
    // without asking whether they can be reached.
    auto names = [](const std::vector<SceneObject*>& list) {
        std::vector<std::string> out;
        for (const SceneObject* o : list) out.push_back(o->name);
        return out;
    };
    SceneObject& corner = add("corner", 100.0f, 100.0f);
    SceneObject& first = w.create("firstPanel", ui);
    SceneObject& a = add("a", 300.0f, 800.0f, &first);
    SceneObject& second = w.create("secondPanel", ui);
    SceneObject& b = add("b", 300.0f, 1000.0f, &second);
    SceneObject& c = add("c", 700.0f, 1000.0f, &second);
    SceneObject& looseLater = add("looseLater", 900.0f, 100.0f);
    // The second panel wins because it was built after the first. The loose button built later
    // still does not count as being on top of it.
    EXPECT_EQ(names(onTopmostPanel({&corner, &a, &b, &c, &looseLater})), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(names(onTopmostPanel({&corner, &a, &looseLater})), (std::vector<std::string>{"a"}));
    // With no panel among them, the loose buttons are all returned, in the order given.
    EXPECT_EQ(names(onTopmostPanel({&looseLater, &corner})), (std::vector<std::string>{"looseLater", "corner"}));
    SceneObject& overlay = test::canvas(w, "overlay", 9);
    SceneObject& ad = add("adClose", 900.0f, 1800.0f, &overlay);
    EXPECT_EQ(names(onTopmostPanel({&b, &ad, &c})), (std::vector<std::string>{"adClose"}));
    EXPECT_TRUE(onTopmostPanel({}).empty());
}

TEST_F(ReachTest, TapSpotsMissButtonsAndAShadeClosesTheScene) {
    add("middle", 540.0f, 960.0f);
    auto spot = spotWithoutButton(w);
    ASSERT_TRUE(spot);
    EXPECT_EQ(w.buttonAt(*spot), nullptr);
    EXPECT_TRUE(sceneOpen(w));
    // Covers the button and closes the scene, yet leaves spots to tap, so a free spot alone does
    // not mean that the scene is open. Hiding the shade opens it again.
    SceneObject& shade = test::shade(w, *ui, "shade");
    EXPECT_TRUE(spotWithoutButton(w)) << "a shade is no button: a tap may land on it";
    EXPECT_FALSE(sceneOpen(w));
    EXPECT_TRUE(names().empty()) << "the button lies under the shade";
    shade.setActive(false);
    EXPECT_TRUE(sceneOpen(w));
}

}  // namespace
}  // namespace sd
