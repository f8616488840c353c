// Both winning cards, as the real match scene lays them out: after a won career level and
// after championship match 10, the coin count runs on a card the player sees, and the
// watch-ad offer is on it, on top and pressable.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hosts/headless/Driver.h"
#include "engine/World.h"
#include "rules/ads/Analyticscall.h"

namespace sd::content {
namespace {

struct WonCard {
    const char* mode;     // the menu's button for the mode
    const char* resume;
    int championshipMatch;
    const char* card;     // the panel that opens
};

void PrintTo(const WonCard& c, std::ostream* os) { *os << c.card; }

class ResultPanels : public ::testing::TestWithParam<WonCard> {
protected:
};

bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST_P(ResultPanels, TheCountAndTheOfferAreOnTheCardThatOpens) {
    const WonCard& c = GetParam();
    headless::DriverOptions o;
    o.initialSettings = {{"character", 1}, {"levelchampionship", c.championshipMatch}};
    headless::Driver d(o);
    const std::string script = std::string("until shown mainPanel 10\nwait 1\npress ") + c.mode + "\npress " +
                               c.resume + "\nuntil scene 1 10\nautoplay 1.0\nuntil shown " + c.card +
                               " 12\nwait 0.5\n";
    ASSERT_EQ(d.runText(script), 0);
    World& w = *d.world();
    w.layoutWidgets();
    SceneObject* card = w.findByName(std::string(c.card) + "Card");
    SceneObject* count = w.findByName("cointsText");
    SceneObject* offer = w.findByName("rewardonlevelComplete");
    ASSERT_TRUE(card && count && offer);
    EXPECT_TRUE(World::shown(*count));
    EXPECT_TRUE(World::shown(*offer)) << "an ad is loaded and the internet is reachable";
    EXPECT_TRUE(inside(count->widget()->rect, card->widget()->rect));
    EXPECT_TRUE(inside(offer->widget()->rect, card->widget()->rect));
    EXPECT_EQ(w.buttonAt(offer->widget()->rect.center()), offer) << "the offer is on top of the card";
    EXPECT_NE(count->widget()->text.text, "0") << "the count has started";
}

INSTANTIATE_TEST_SUITE_P(BothWinningCards, ResultPanels,
                         ::testing::Values(WonCard{"openCareer", "resumeCareer", 1, "levelcompletePanel"},
                                           WonCard{"openchampionshipPanel", "resumeChampionship", 10,
                                                   "youwinchampionshipPanel"}),
                         [](const auto& info) { return std::string(info.param.card); });

}  // namespace
}  // namespace sd::content
