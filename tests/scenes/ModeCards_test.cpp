// The menu's career and championship cards, played through the real menu: each has a way
// back to the main panel by its back button, Escape, a controller's east button and a tap
// beside it; a tap on the card itself keeps it open. Where the carousel covers a card,
// back leaves the carousel first and the card next.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "hosts/headless/Driver.h"
#include "engine/World.h"
#include "rules/ads/Analyticscall.h"

namespace sd::content {
namespace {

struct Card {
    const char* name;
    const char* open;   // the main panel's button
    const char* panel;
};
const Card kCards[] = {{"career", "openCareer", "carrerPanel"}, {"championship", "openchampionshipPanel", "championshipPanel"}};
struct Way {
    const char* name;
    const char* script;
};
void PrintTo(const Card& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

std::string errors(const headless::Driver& d) {
    std::string out;
    for (const std::string& line : d.trace().lines())
        if (line.find("\"kind\":\"error\"") != std::string::npos) out += line + "\n";
    return out;
}

// Script lines played one after another on a started driver; false at the first that fails.
bool play(headless::Driver& d, const std::string& lines) {
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::size_t end = lines.find('\n', at);
        if (!d.perform(lines.substr(at, end - at))) return false;
        at = end == std::string::npos ? lines.size() : end + 1;
    }
    return true;
}

// A driver on the menu of a game whose player has chosen a fighter (none: a first run).
std::unique_ptr<headless::Driver> onTheMenu(bool chosen = true) {
    headless::DriverOptions o;
    if (chosen) o.initialSettings = {{"character", 1}};
    auto d = std::make_unique<headless::Driver>(o);
    EXPECT_TRUE(d->start()) << d->message();
    EXPECT_TRUE(play(*d, "until shown mainPanel 10")) << errors(*d);
    return d;
}

class ModeCards : public ::testing::TestWithParam<std::tuple<Card, Way>> {
protected:
};

TEST_P(ModeCards, EveryWayBackLeadsToTheMainPanel) {
    const auto& [card, way] = GetParam();
    auto d = onTheMenu();
    ASSERT_TRUE(play(*d, std::string("press ") + card.open + "\nuntil shown " + card.panel + " 1")) << errors(*d);
    EXPECT_TRUE(play(*d, std::string(way.script) + "until shown mainPanel 1\nuntil hidden " + card.panel + " 1"))
        << errors(*d);
    EXPECT_EQ(d->world()->sceneIndex(), 0) << "nothing but the menu";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, ModeCards,
    ::testing::Combine(::testing::ValuesIn(kCards),
                       ::testing::Values(Way{"button", "press closemodePanel\n"}, Way{"Escape", "key Escape\n"},
                                         Way{"east", "pad east\n"}, Way{"tap beside", "tap\n"})),
    [](const auto& info) {
        std::string way = std::get<1>(info.param).name;
        for (char& c : way)
            if (c == ' ') c = '_';
        return std::string(std::get<0>(info.param).name) + "_" + way;
    });

TEST(ModeCardsTapped, ATapOnTheCardItselfKeepsItOpen) {
    for (const Card& card : kCards) {
        SCOPED_TRACE(card.name);
        auto d = onTheMenu();
        ASSERT_TRUE(play(*d, std::string("press ") + card.open + "\nframes 1")) << errors(*d);
        World& w = *d->world();
        SceneObject* panel = w.findByName(card.panel);
        ASSERT_NE(panel, nullptr);
        // On the card's title, clear of its buttons.
        const Rect r = panel->widget()->rect;
        const Vec2 title{r.center().x, r.y + 90.0f};
        ASSERT_EQ(w.buttonAt(title), nullptr);
        w.input().press(title);
        play(*d, "frames 1");
        w.input().release(title);
        play(*d, "frames 2");
        EXPECT_TRUE(World::shown(*panel));
    }
}

// A first run: PLAY on the career card opens the carousel over the card. Back leaves the
// carousel (its own back), which shows the main panel with the card still over it; back
// again closes the card.
TEST(ModeCardsUnderTheCarousel, BackLeavesTheCarouselFirstThenTheCard) {
    auto d = onTheMenu(false);
    ASSERT_TRUE(play(*d, "press openCareer\npress resumeCareer\nuntil shown characterselectionPanel 1")) << errors(*d);
    ASSERT_TRUE(play(*d, "key Escape\nuntil hidden characterselectionPanel 1")) << errors(*d);
    EXPECT_TRUE(World::shown(*d->world()->findByName("carrerPanel")));
    EXPECT_TRUE(play(*d, "key Escape\nuntil hidden carrerPanel 1\nuntil shown mainPanel 1")) << errors(*d);
    d.reset();
}

}  // namespace
}  // namespace sd::content
