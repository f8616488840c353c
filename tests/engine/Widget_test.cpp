/*
 * Checks where widgets are laid out, in the frame's reference units, and whether a pointer press
 * ends as a tap, a click or neither. Most tests build a Fixture: a canvas with one button at the
 * top right, and a watcher component that counts what reaches it. Input is set on the world and
 * takes effect in the frame run after it, so a press and its release are each followed by a frame
 * before the counts are read.
 */
#include "engine/Widget.h"

#include <gtest/gtest.h>

#include "engine/UiOps.h"
#include "engine/World.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// downs counts every press seen, taps only those the world reports as taps. order is shared with
// the button's callback, which shows whether the tick or the click came first.
struct TapWatcher : Component {
    int downs = 0;
    int taps = 0;
    int clicks = 0;
    std::vector<std::string> order;
    void onTick() override {
        if (world().input().pointerWentDown()) {
            ++downs;
            order.push_back("down");
        }
        if (world().tapWentDown()) ++taps;
    }
};

struct Fixture {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and the canvas has to exist before the button that it parents.
    test::TestWorld tw;
    SceneObject& canvas = tw.world.create("canvas");
    SceneObject& button = tw.world.create("pauseButton", &canvas);
    TapWatcher& watcher = tw.world.create("meter").add<TapWatcher>();
    Fixture() {
        canvas.addWidget().hasCanvas = true;
        Widget& w = button.addWidget();
        w.hasImage = w.hasButton = true;
        w.anchorMin = w.anchorMax = {1, 0};  // top right
        w.pivot = {1, 0};
        w.size = {200, 100};
        // With both anchors and the pivot at the top right corner, this moves the button 20 in
        // from the right and 20 down, as y grows downwards. It covers x 860 to 1060 and y 20 to
        // 120.
        button.localPosition = {-20, 20, 0};
        w.button.bind("ongamePaused", watcher.lifeline(), [this] {
            ++watcher.clicks;
            watcher.order.push_back("click");
        });
    }
};

TEST(WidgetTest, LayoutFollowsAnchorsPivotAndOffset) {
    Fixture f;
    f.tw.world.layoutWidgets();
    Rect r = f.button.widget()->rect;
    EXPECT_FLOAT_EQ(r.x, 1080 - 20 - 200);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.w, 200);
    EXPECT_FLOAT_EQ(r.h, 100);
}

// On a phone taller than the frame: the fixture's button anchored to the screen's edges
// goes to the screen's top right corner, a backdrop covers the whole screen while what it
// holds stays in the frame, and a bar reaches on to the screen's edge under a notch.
TEST(WidgetTest, EdgeAnchorsBackdropsAndBarsFollowTheScreen) {
    Fixture f;
    World& w = f.tw.world;
    const ScreenFit fit = ScreenFit::of(390, 844, {0, 47, 0, 34});
    w.setScreen(fit);
    f.button.widget()->anchorTo = AnchorTo::Edges;
    SceneObject& shade = w.create("shade", &f.canvas);
    Widget& sw = shade.addWidget();
    sw.hasImage = sw.fillsScreen = true;
    sw.anchorMin = {0, 0};
    sw.anchorMax = {1, 1};
    // The size is added to the span between the anchors, so zero means exactly as large as that
    // span.
    sw.size = {0, 0};
    SceneObject& card = w.create("card", &shade);
    card.addWidget().size = {600, 400};  // centred on its parent's rect
    SceneObject& bar = w.create("bar", &f.canvas);
    Widget& bw = bar.addWidget();
    bw.anchorTo = AnchorTo::Edges;
    bw.bleeds = true;
    bw.anchorMin = {0, 0};
    bw.anchorMax = {1, 0};
    bw.pivot = {0.5f, 0};
    bw.size = {0, 300};
    w.layoutWidgets();

    const Rect button = f.button.widget()->rect;
    EXPECT_FLOAT_EQ(button.x + button.w, fit.safe.x + fit.safe.w - 20);
    EXPECT_FLOAT_EQ(button.y, fit.safe.y + 20);
    EXPECT_LT(button.y, 0.0f) << "above the frame, below the notch";
    const Rect s = shade.widget()->rect;
    EXPECT_FLOAT_EQ(s.y, fit.screen.y);
    EXPECT_FLOAT_EQ(s.h, fit.screen.h);
    // The shade runs from about -226.6 for 2337.2 units, so its own centre is near 942. The card
    // at 960 shows that children are laid out on the frame and not on the enlarged rect.
    EXPECT_FLOAT_EQ(card.widget()->rect.center().y, kReferenceHeight / 2) << "the card stays in the frame";
    const Rect b = bar.widget()->rect;
    EXPECT_FLOAT_EQ(b.y, fit.screen.y) << "drawn up to the screen's top, under the notch";
    // The safe area starts near -96.5, so the bar ends near 203.5. Bleeding moves only its top, up
    // to -226.6, and leaves the lower edge where it was.
    EXPECT_FLOAT_EQ(b.y + b.h, fit.safe.y + 300) << "its own height from the safe area's edge";

    // Under the frame's bottom a touch meets the shade; without the shade, a touch where the
    // button is drawn (in the screen's pixels) reaches the button, and one there the scene.
    const Vec2 belowTheFrame = fit.toReference({195, 830});
    // 830 pixels down is about 2072 units, below the frame's 1920 but still on the screen.
    EXPECT_GT(belowTheFrame.y, kReferenceHeight);
    EXPECT_EQ(w.hitAt(belowTheFrame), &shade);
    shade.setActive(false);
    EXPECT_EQ(w.buttonAt(fit.toReference(fit.toPixels(button.center()))), &f.button);
    EXPECT_EQ(w.hitAt(belowTheFrame), nullptr);
}

TEST(WidgetTest, ButtonActsOnReleaseAndThePressIsNoTap) {
    Fixture f;
    Vec2 at{1080 - 120, 70};
    f.tw.world.input().press(at);
    f.tw.frames(1);
    EXPECT_EQ(f.watcher.downs, 1);
    EXPECT_EQ(f.watcher.taps, 0);
    EXPECT_EQ(f.watcher.clicks, 0);
    // The press is remembered across frames, as the click is decided only at the release.
    EXPECT_TRUE(f.button.widget()->button.pressed);
    f.tw.world.input().release(at);
    f.tw.frames(1);
    EXPECT_EQ(f.watcher.order, (std::vector<std::string>{"down", "click"}));
}

TEST(WidgetTest, ReleaseElsewhereOrOnAHiddenOrDisabledButtonDoesNothing) {
    Fixture f;
    Vec2 at{1080 - 120, 70};
    f.tw.world.input().press(at);
    f.tw.frames(1);
    f.tw.world.input().release({100, 1000});
    f.tw.frames(1);
    EXPECT_EQ(f.watcher.clicks, 0);

    widgets::setInteractable(&f.button, false);
    f.tw.tap(at);
    EXPECT_EQ(f.watcher.clicks, 0);

    widgets::setInteractable(&f.button, true);
    // Hides the parent, not the button: a button under a hidden canvas must not react either.
    f.canvas.setActive(false);
    f.tw.tap(at);
    EXPECT_EQ(f.watcher.clicks, 0);
    EXPECT_EQ(f.tw.world.buttonAt(at), nullptr);

    f.canvas.setActive(true);
    f.tw.tap(at);
    // The same tap works once both states are restored, so the zeros above came from those states
    // and the release elsewhere left nothing stuck.
    EXPECT_EQ(f.watcher.clicks, 1);
}

// Only a shown, interactable button keeps a press from being a tap.
TEST(WidgetTest, APressIsATapUnlessAShownInteractableButtonTakesIt) {
    struct Case {
        const char* what;
        bool interactable, shown;
        Vec2 at;
        bool tap;
    } cases[] = {
        {"on the button", true, true, {1080 - 120, 70}, false},
        {"on a disabled button", false, true, {1080 - 120, 70}, true},
        {"on a hidden button", true, false, {1080 - 120, 70}, true},
        {"away from the button", true, true, {540, 900}, true},
    };
    for (const Case& c : cases) {
        // A new world for each row, so that counts and button state do not carry over.
        Fixture f;
        widgets::setInteractable(&f.button, c.interactable);
        f.button.setActive(c.shown);
        f.tw.tap(c.at);
        EXPECT_EQ(f.watcher.taps, c.tap ? 1 : 0) << c.what;
        EXPECT_EQ(f.watcher.downs, 1) << c.what;
    }
}

TEST(WidgetTest, ClickAfterTheBoundComponentIsGoneIsDropped) {
    Fixture f;
    int clicks = 0;
    {
        SceneObject& owner = f.tw.world.create("owner");
        auto& c = owner.add<TapWatcher>();
        // The callback captures only the local count, so a click that wrongly got through would be
        // counted here without touching the destroyed component.
        f.button.widget()->button.bind("ongamePaused", c.lifeline(), [&clicks] { ++clicks; });
        f.tw.world.destroy(owner);
        f.tw.frames(1);
    }
    f.tw.tap({1080 - 120, 70});
    EXPECT_EQ(clicks, 0);
}

TEST(WidgetTest, FillAmountIsClamped) {
    ImagePart img;
    img.setFillAmount(-0.4f);
    EXPECT_EQ(img.fillAmount(), 0.0f);
    img.setFillAmount(1.7f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
}

}  // namespace
}  // namespace sd
