// The screens as the real scenes lay them out, on screens of several shapes: on each, the
// shown buttons keep a clear gap from one another and from the edge of the card they sit
// on, so none looks stuck to another or to a frame, and a thumb meant for one does not
// press its neighbour; each is at least 44 CSS pixels each way and lies inside the safe
// area, clear of a notch and a home indicator.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "hosts/headless/Driver.h"
#include "engine/ScreenFit.h"
#include "engine/World.h"
#include "rules/ads/Analyticscall.h"

namespace sd::content {
namespace {

constexpr float kGap = 24.0f;  // reference units, over 1.5 mm on a phone

struct Screen {
    const char* name;
    int level;             // of a saved game with a fighter chosen and coins to spend
    std::string script;
    const char* card;      // the card the buttons sit on; empty: the whole screen
    const char* badge = "";  // a button that sits on the card's corner by design
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// A screen in CSS pixels (a window's pixels) with its insets.
struct Shape {
    const char* name;
    float w, h;
    Insets insets;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

constexpr float kLeastTouchCss = 44.0f;


float gapBetween(Rect a, Rect b) {
    const float dx = std::max({a.x - (b.x + b.w), b.x - (a.x + a.w), 0.0f});
    const float dy = std::max({a.y - (b.y + b.h), b.y - (a.y + a.h), 0.0f});
    return std::max(dx, dy);
}

class ButtonLayout : public ::testing::TestWithParam<std::tuple<Screen, Shape>> {
protected:
};

TEST_P(ButtonLayout, ShownButtonsKeepClearOfEachOtherAndOfTheirCard) {
    const auto& [s, shape] = GetParam();
    const ScreenFit fit = ScreenFit::of(shape.w, shape.h, shape.insets);
    headless::DriverOptions o;
    o.initialSettings = {{"character", 1}, {"level", s.level}, {"coins", 500}};
    o.afterBoot = [&](World& world) { world.setScreen(fit); };
    headless::Driver d(o);
    ASSERT_EQ(d.runText(s.script), 0);
    World& w = *d.world();
    w.layoutWidgets();
    std::vector<SceneObject*> buttons;
    // Those a finger meets: shown and not under another panel (the carousel covers the main
    // panel it opens over), interactable or not.
    for (SceneObject* b : w.objects())
        if (b->widget() && b->widget()->hasButton && World::shown(*b) && w.buttonAt(b->widget()->rect.center()) == b)
            buttons.push_back(b);
    ASSERT_GE(buttons.size(), 2u);
    const Rect& safe = fit.safe;
    for (SceneObject* b : buttons) {
        const Rect r = b->widget()->rect;
        EXPECT_GE(std::min(r.w, r.h) * fit.scale, kLeastTouchCss) << b->name;
        EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.x + r.w <= safe.x + safe.w && r.y + r.h <= safe.y + safe.h)
            << b->name << " leaves the safe area";
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_GE(gapBetween(buttons[i]->widget()->rect, buttons[j]->widget()->rect), kGap)
                << buttons[i]->name << " and " << buttons[j]->name;
    if (*s.card == 0) return;
    const SceneObject* card = w.findByName(s.card);
    ASSERT_NE(card, nullptr);
    const Rect c = card->widget()->rect;
    // The card's frame is drawn a thirtieth of its width inside its edge.
    const Rect inner{c.x + c.w * 0.035f, c.y + c.w * 0.035f, c.w * 0.93f, c.h - c.w * 0.07f};
    for (SceneObject* b : buttons) {
        if (!card->findChild(b->name) || b->name == s.badge) continue;
        const Rect r = b->widget()->rect;
        EXPECT_GE(std::min({r.x - inner.x, r.y - inner.y, inner.x + inner.w - r.x - r.w, inner.y + inner.h - r.y - r.h}),
                  kGap * 0.5f)
            << b->name << " on the frame of " << s.card;
    }
}

// From the menu into a career match.
const std::string kCareer = "until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 10\n";
const std::string kPlaying = kCareer + "until shown tossPanel 15\npress clickonplayMatch\nuntil shown upgradeButton 5\n";

INSTANTIATE_TEST_SUITE_P(
    Screens, ButtonLayout,
    ::testing::Combine(
        ::testing::Values(
            Screen{"menu", 3, "until shown mainPanel 10\n", ""},
            Screen{"career", 3, "until shown mainPanel 10\npress openCareer\n", "carrerPanel"},
            Screen{"championship", 3, "until shown mainPanel 10\npress openchampionshipPanel\n", "championshipPanel"},
            Screen{"carousel", 3, "until shown mainPanel 10\npress opencharacterSelection\n", ""},
            Screen{"toss", 3, kCareer + "until shown tossPanel 15\n", "tossPanel"},
            Screen{"match", 3, kPlaying, ""},
            Screen{"upgrades", 3, kPlaying + "press onupgradebuttonClick\n", "upgradePanelCard",
                   "oncloseupgradebuttonClick"},
            Screen{"pause", 3, kPlaying + "press ongamePaused\n", "pausePanelCard"},
            Screen{"settings", 3, "until shown mainPanel 10\npress openSettings\n", "settingsCard"},
            Screen{"pausesettings", 3, kPlaying + "press ongamePaused\npress openSettings\n", "settingsCard"},
            Screen{"levelcomplete", 1, kCareer + "autoplay 1.0\nuntil shown levelcompletePanel 12\nwait 1\n",
                   "levelcompletePanelCard"},
            Screen{"levelfail", 3, kCareer + "autoplay 0.0\nuntil shown levelfailPanel 12\nwait 1\n",
                   "levelfailPanelCard"}),
        // The frame's own shape (where the golden traces play), phones, a notch, a tablet
        // and a landscape window.
        ::testing::Values(Shape{"frame", 1080, 1920, {}}, Shape{"phone360x800", 360, 800, {}},
                          Shape{"notched390x844", 390, 844, {0, 47, 0, 34}}, Shape{"tablet768x1024", 768, 1024, {}},
                          Shape{"desktop1280x800", 1280, 800, {}})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace sd::content
