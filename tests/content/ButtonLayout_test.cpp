// The screens as the real scenes lay them out: on each, the shown buttons keep a clear gap
// from one another and from the edge of the card they sit on, so none looks stuck to
// another or to a frame, and a thumb meant for one does not press its neighbour.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/Driver.h"
#include "platform/World.h"
#include "services/Analyticscall.h"

namespace sd::content {
namespace {

constexpr float kGap = 24.0f;  // reference units, over 1.5 mm on a phone

struct Screen {
    const char* name;
    int level;             // of a saved game with a fighter chosen and coins to spend
    const char* script;
    const char* card;      // the card the buttons sit on; empty: the whole frame
    const char* badge = "";  // a button that sits on the card's corner by design
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }


float gapBetween(Rect a, Rect b) {
    const float dx = std::max({a.x - (b.x + b.w), b.x - (a.x + a.w), 0.0f});
    const float dy = std::max({a.y - (b.y + b.h), b.y - (a.y + a.h), 0.0f});
    return std::max(dx, dy);
}

class ButtonLayout : public ::testing::TestWithParam<Screen> {
protected:
    ~ButtonLayout() override { Analyticscall::bind(nullptr); }
};

TEST_P(ButtonLayout, ShownButtonsKeepClearOfEachOtherAndOfTheirCard) {
    const Screen& s = GetParam();
    headless::DriverOptions o;
    o.initialSettings = {{"character", 1}, {"level", s.level}, {"coins", 500}};
    headless::Driver d(o);
    ASSERT_EQ(d.runText(s.script), 0);
    World& w = *d.world();
    w.layoutWidgets();
    std::vector<SceneObject*> buttons;
    for (SceneObject* b : w.objects())
        if (b->widget() && b->widget()->hasButton && World::shown(*b)) buttons.push_back(b);
    ASSERT_GE(buttons.size(), 2u);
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

INSTANTIATE_TEST_SUITE_P(
    Screens, ButtonLayout,
    ::testing::Values(
        Screen{"menu", 3, "until shown mainPanel 10\n", ""},
        Screen{"toss", 3, "until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 10\n"
                                    "until shown tossPanel 15\n", "tossPanel"},
        Screen{"upgrades", 3, "until shown mainPanel 10\npress openCareer\npress resumeCareer\n"
                                        "until scene 1 10\nuntil shown tossPanel 15\npress clickonplayMatch\n"
                                        "until shown upgradeButton 5\npress onupgradebuttonClick\n", "upgradePanelCard",
               "oncloseupgradebuttonClick"},
        Screen{"levelcomplete", 1, "until shown mainPanel 10\npress openCareer\npress resumeCareer\n"
                                   "until scene 1 10\nautoplay 1.0\nuntil shown levelcompletePanel 12\nwait 1\n",
               "levelcompletePanelCard"},
        Screen{"levelfail", 3, "until shown mainPanel 10\npress openCareer\npress resumeCareer\n"
                                         "until scene 1 10\nautoplay 0.0\nuntil shown levelfailPanel 12\nwait 1\n",
               "levelfailPanelCard"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sd::content
