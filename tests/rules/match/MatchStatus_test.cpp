// The match status a host reads: each tap guard, the marker, the end and the toss panel,
// the result settled only once its coins are paid, and its registration living exactly as
// long as the match scene.
#include "rules/match/MatchStatus.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/MatchFixture.h"

namespace sd::test {
namespace {

TEST(MatchStatus, RegistersWithTheMatchSceneOnly) {
    MatchFixture f(Fighters::Rigged);
    EXPECT_EQ(MatchQuery::of(f.world), nullptr);
    f.match();
    ASSERT_NE(MatchQuery::of(f.world), nullptr);
    EXPECT_EQ(MatchQuery::of(f.world), f.world.findByName("gameplay")->get<MatchStatus>());
    f.world.loadSceneNow(0);
    EXPECT_EQ(MatchQuery::of(f.world), nullptr);
}

TEST(MatchStatus, UserMayTapOnlyWhenEveryGuardAllowsIt) {
    struct Case {
        const char* what;
        std::function<void(MatchFixture&)> spoil;
    } cases[] = {
        {"not ready", [](MatchFixture& f) { f.gp().playerReady = false; }},
        {"not the user's turn", [](MatchFixture& f) { f.gp().isplayerTurn = false; }},
        {"upgrade panel", [](MatchFixture& f) { f.gm().isupgradeOpen = true; }},
        {"paused", [](MatchFixture& f) { f.gm().isgamePaused = true; }},
        {"meter switched off", [](MatchFixture& f) { f.meter().setEnabled(false); }},
    };
    for (const Case& c : cases) {
        MatchFixture f(Fighters::Rigged);
        f.ready();
        const MatchQuery& q = *MatchQuery::of(f.world);
        EXPECT_TRUE(q.userMayTap());
        c.spoil(f);
        EXPECT_FALSE(q.userMayTap()) << c.what;
    }
}

TEST(MatchStatus, MarkerPositionVelocityAndDelay) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    const MatchQuery& q = *MatchQuery::of(f.world);
    f.tw.advance(0.5f);
    EXPECT_FLOAT_EQ(q.markerX(), f.meter().hand->localPosition.x);
    EXPECT_FLOAT_EQ(q.markerVelocity(), 250.0f);
    f.meter().ismoveRight = false;
    f.meter().ismoveLeft = true;
    f.gm().handmovementSpeed = 300.0f;
    EXPECT_FLOAT_EQ(q.markerVelocity(), -300.0f);
    EXPECT_FLOAT_EQ(q.tapDelaySeconds(), 0.2f);
}

TEST(MatchStatus, TossPanelAndMatchEnd) {
    MatchFixture f(Fighters::Rigged);
    f.match();
    const MatchQuery& q = *MatchQuery::of(f.world);
    EXPECT_FALSE(q.tossPanelShown());
    f.tw.advance(4.1f);  // the toss decided
    EXPECT_TRUE(q.tossPanelShown());
    f.gp().clickonplayMatch();
    EXPECT_FALSE(q.tossPanelShown());
    EXPECT_FALSE(q.matchOver());
    f.gp().enemycurrentHealth = 0;
    f.gp().checkforWinner();
    EXPECT_TRUE(q.matchOver());
}

// A result panel counts its coins one step a frame and pays them at the end: until then
// leaving the scene would lose them. A count cut off by a scene load counts no more.
TEST(MatchStatus, ResultSettledOnceItsCoinsArePaid) {
    for (const bool cutOff : {false, true}) {
        MatchFixture f(Fighters::Rigged);
        f.play();
        const MatchQuery& q = *MatchQuery::of(f.world);
        f.gp().enemycurrentHealth = 0;
        f.gp().checkforWinner();
        ASSERT_TRUE(f.runUntil([&] { return widgets::isShown(f.hud().levelcompletePanel); }, 7.0));
        const int before = f.gm().getCoins();
        EXPECT_TRUE(f.gm().countingCoins());
        EXPECT_FALSE(q.resultSettled()) << "the coins are still being counted";
        if (cutOff) {
            f.world.loadSceneNow(0);
            EXPECT_FALSE(f.gm().countingCoins());
            continue;
        }
        ASSERT_TRUE(f.runUntil([&] { return q.resultSettled(); }, 2.0));
        EXPECT_EQ(f.gm().getCoins(), before + 100) << "settled means paid";
    }
}

}  // namespace
}  // namespace sd::test
