// Slap contact, both triggers: what a landing does, and the exchange timeline it drives.
#include "rules/fighters/Playerslap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rules/fighters/Enemyslap.h"
#include "support/MatchFixture.h"
#include "support/Timeline.h"

namespace sd::test {
namespace {

// Ready for the user's slap: play pressed, the camera arrived, healths high.
void readyToSlap(MatchFixture& f) {
    f.ready();
    // 1000 is far more than one slap takes, so a landing cannot end the match by accident; tests
    // that want a knockout lower one health afterwards.
    f.gp().enemycurrentHealth = 1000;
    f.gp().playercurrentHealth = 1000;
    f.gm().enemyHealth = 1000;
}

TEST(Slapcontact, OtherTagsChangeNothing) {
    MatchFixture f(Fighters::Rigged);
    readyToSlap(f);
    SceneObject& other = f.world.create("table");
    other.tag = "untagged";
    // Each trigger reacts only to the other fighter's head. These three contacts, an unrelated
    // object and both own heads, must leave count, turn, healths and vibration alone.
    f.playerslap().onContact(other);
    f.playerslap().onContact(*f.player().playerheadCollider);  // its own head
    f.enemyslap().onContact(*f.enemy().enemyheadCollider);
    EXPECT_EQ(f.gm().totlaslaptoknockdownEnemy, 0);
    EXPECT_TRUE(f.gp().playerReady);
    EXPECT_EQ(f.gp().enemycurrentHealth, 1000);
    EXPECT_EQ(f.gp().playercurrentHealth, 1000);
    // The crowd's cheer may already have played while getting ready, so it is the one sound
    // allowed here; a contact that counted would add slap sounds.
    EXPECT_TRUE(f.tw.audio.played.empty() || f.tw.audio.played == std::vector<std::string>{"croudcheersSound"});
    EXPECT_EQ(f.tw.device.vibrations, 0);
}

TEST(Slapcontact, SoundsFollowTheSlapIndexForEitherFighter) {
    const std::vector<std::string> slow{"slowslapsound", "awwsound"}, amazed{"slapSound", "amazedSound"},
        oo{"slapSound", "ooSound"};
    // Indexed by slap index: 0 and 1 are slow, 4 alone is amazed, and 5 shares the sounds of 2 and
    // 3 instead of continuing upward from 4.
    const std::vector<std::string>* byIndex[] = {&slow, &slow, &oo, &oo, &amazed, &oo};
    for (bool user : {true, false}) {
        for (int index = 0; index < 6; ++index) {
            MatchFixture f(Fighters::Rigged);
            readyToSlap(f);
            // Getting ready can leave sounds in the list, and the check compares the whole list in
            // order, so it must start empty.
            f.tw.audio.played.clear();
            if (user) {
                f.meter().slapIndex = index;
                f.playerslap().onContact(*f.enemy().enemyheadCollider);
            } else {
                // The opponent's strength index lives on the fighter itself, while the user's is
                // read from the power meter.
                f.enemy().cyrrentslapIndex = index;
                f.enemyslap().onContact(*f.player().playerheadCollider);
            }
            EXPECT_EQ(f.tw.audio.played, *byIndex[index]) << "user " << user << " index " << index;
        }
    }
}

TEST(Slapcontact, VibratesOnlyWhileTheStoredValueIsZero) {
    struct Case {
        bool stored;
        int value;
        int vibrations;
    } cases[] = {{false, 0, 1}, {true, 0, 1}, {true, 1, 0}, {true, -3, 0}};
    for (const Case& c : cases) {
        MatchFixture f(Fighters::Rigged);
        readyToSlap(f);
        // Without a stored value the setting counts as 0 and the phone vibrates. The -3 case shows
        // that any value other than zero turns it off, not just positive ones.
        if (c.stored) f.tw.settings.setInt("vibrate", c.value);
        f.playerslap().onContact(*f.enemy().enemyheadCollider);
        EXPECT_EQ(f.tw.device.vibrations, c.vibrations) << c.value;
    }
}

TEST(Slapcontact, EffectRowsShowTheirObjectsAndHideAllSixAfterTheTurn) {
    const std::vector<std::string> rows[] = {{"slapEffect"},         {"slapEffect", "circlestars"},
                                             {"kapow", "slapEffect"}, {"zap", "slapEffect"},
                                             {"pow", "slapEffect"},   {"boomEffect"}};
    for (int e = 0; e < 6; ++e) {
        MatchFixture f(Fighters::Rigged);
        readyToSlap(f);
        Enemy& en = f.enemy();
        SceneObject* all[] = {en.slapEffect, en.boomEffect, en.circlestars, en.kapow, en.zap, en.pow};
        f.world.random().reseed(seedDrawing(e, 6));  // the user's landing draws the row first
        f.playerslap().onContact(*en.enemyheadCollider);
        std::vector<std::string> shown;
        for (SceneObject* o : all)
            if (o->activeSelf()) shown.push_back(o->name);
        std::vector<std::string> want = rows[e];
        // Both lists are sorted because a row says which objects show, not in what order.
        std::sort(want.begin(), want.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, want) << "row " << e;
        // The effects are hidden by the turn change 1.5 s after the landing, so 1.55 s is just
        // past it. All six are checked, not only those the row showed.
        f.tw.advance(1.55f);
        for (SceneObject* o : all) EXPECT_FALSE(o->activeSelf()) << o->name;
    }
}

TEST(Slapcontact, HitReactionNeverRepeatsAcrossFightersAndMatches) {
    MatchFixture f(Fighters::Rigged);
    int last = f.gm().previousslapIndex;
    EXPECT_EQ(last, 0);
    bool first = true;
    for (int matchNo = 0; matchNo < 3; ++matchNo) {
        f.match();  // a new match scene; the game manager and its last reaction carry on
        // High enough that 40 slaps cannot knock anyone out, which would end the match in the
        // middle of the loop.
        f.gp().enemycurrentHealth = f.gp().playercurrentHealth = 100000;
        f.gm().enemyHealth = 100000;
        for (int i = 0; i < 40; ++i) {
            // i = 0, 3, 6 and so on are the opponent's slaps and the two after each are the
            // user's, so the last reaction is compared both across fighters and on the same one.
            const bool user = i % 3 != 0;  // also two in a row on the same fighter
            if (user)
                f.playerslap().onContact(*f.enemy().enemyheadCollider);
            else
                f.enemyslap().onContact(*f.player().playerheadCollider);
            // The reaction plays on the fighter that was struck, so it is read from the side
            // opposite the slapper.
            const int r = user ? f.e("effect") : f.p("effect");
            EXPECT_NE(r, last) << "match " << matchNo << " slap " << i;
            if (first) {
                EXPECT_NE(r, 0) << "the first reaction after the manager is created";
            }
            EXPECT_GE(r, 0);
            EXPECT_LE(r, 6);
            EXPECT_EQ(f.gm().previousslapIndex, r);
            EXPECT_EQ(user ? f.e("beforgettingslap") : f.p("beforgettingslap"), 10);
            last = r;
            first = false;
        }
    }
}

TEST(Slapcontact, FirstReactionAfterANewManagerIsNeverZero) {
    // One seed could miss 0 by luck, as there are seven reactions, 0 to 6. Forty fresh managers,
    // each starting with 0 as its last reaction, make a wrongly allowed 0 likely to show.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        MatchFixture f(seed, Fighters::Rigged);
        readyToSlap(f);
        f.playerslap().onContact(*f.enemy().enemyheadCollider);
        EXPECT_NE(f.e("effect"), 0) << "seed " << seed;
    }
}

TEST(Slapcontact, OneFullExchangeFollowsTheTimeline) {
    MatchFixture f(Fighters::Rigged);
    readyToSlap(f);
    Timeline tl(f.tw);
    const int before = f.gp().enemycurrentHealth;

    // Tap T: launched at T + 0.2, the user's hand on at T + 0.45.
    f.tap();
    tl.mark();
    // The tap runs two frames, press and release, so the mark falls one frame after the press.
    // Times counted from the press are therefore shortened by one frame.
    tl.expectAt(0.2 - MatchFixture::kDt, [&] { return !f.gp().isplayerTurn; }, "slap launched");
    EXPECT_TRUE(MatchFixture::on(f.enemy().enemyheadCollider));
    tl.expectAt(0.45 - MatchFixture::kDt, [&] { return MatchFixture::on(f.player().playerslapcollider); },
                "user's hand volume");
    // The two volumes are the slapping hand and the head it aims at; the other pair stays off so
    // that only the current slap can register.
    EXPECT_EQ(f.volumesOn(), 2);

    // Landing L.
    f.land(true);
    tl.mark();
    EXPECT_EQ(f.gm().totlaslaptoknockdownEnemy, 1);
    // The landing closes the user's turn at once, before the turn itself changes at 1.5 s, and
    // switches off both volumes so the same slap cannot count twice.
    EXPECT_FALSE(f.gp().playerReady);
    EXPECT_EQ(f.volumesOn(), 0);
    EXPECT_LT(f.gp().enemycurrentHealth, before);
    EXPECT_EQ(f.tw.device.vibrations, 1);
    tl.expectAt(0.05, [&] { return f.p("cheers") != 10; }, "user's cheer");
    tl.expectAt(1.0, [&] { return f.p("beforgettingslap") == 0 || f.p("beforgettingslap") == 1; },
                "user's pose before being slapped");
    tl.expectAt(1.5, [&] { return f.camera().ismoveRight; }, "camera to the opponent");
    EXPECT_FALSE(f.gp().isplayerTurn);
    EXPECT_FALSE(f.gp().playerReady);
    EXPECT_EQ(f.e("idleforslap"), 0);
    tl.expectAt(2.0, [&] { return f.p("handsontable") == 0; }, "user's hands on the table");
    EXPECT_FALSE(widgets::isShown(f.hud().stamnabarPnael));
    // The opponent slaps 4.5 s after the turn change (1.5 + 4.5), and its volumes follow the usual
    // quarter second later, at 6.25.
    tl.expectAt(6.0, [&] { return f.e("slap") != 10; }, "opponent's slap");
    tl.expectAt(6.25, [&] { return MatchFixture::on(f.player().playerheadCollider); }, "user's head volume");
    EXPECT_TRUE(MatchFixture::on(f.enemy().enemyslapcollider));
    EXPECT_EQ(f.volumesOn(), 2);

    // Landing M.
    const int userBefore = f.gp().playercurrentHealth;
    f.land(false);
    tl.mark();
    EXPECT_EQ(f.volumesOn(), 0);
    EXPECT_LT(f.gp().playercurrentHealth, userBefore);
    EXPECT_EQ(f.gm().totlaslaptoknockdownEnemy, 1) << "only the user's slaps count";
    tl.expectAt(0.05, [&] { return f.e("cheers") != 10; }, "opponent's cheer");
    tl.expectAt(1.0, [&] { return f.e("beforgettingslap") == 0 || f.e("beforgettingslap") == 1; },
                "opponent's pose before being slapped");
    tl.expectAt(1.5, [&] { return f.gp().isplayerTurn; }, "turn back to the user");
    EXPECT_TRUE(f.camera().ismoveLeft);
    EXPECT_EQ(f.p("idleforslap"), 0);
    EXPECT_FALSE(f.gp().playerReady);
    tl.expectAt(2.0, [&] { return f.e("handsontable") == 0; }, "opponent's hands on the table");
    // The turn is the user's from 1.5 s on, but taps count only once the camera has arrived, which
    // is also when the meter appears.
    ASSERT_TRUE(f.runUntil([&] { return f.gp().playerReady; }, 5.0));
    EXPECT_TRUE(widgets::isShown(f.hud().stamnabarPnael));
    // The opponent's slap started by itself 4.5 s after its turn began; waiting 6 s shows that the
    // user's turn has no such timer and stays open until a tap.
    f.runTo(f.now() + 6.0);
    EXPECT_EQ(f.p("slap"), 10) << "nothing schedules the user's next slap";
    EXPECT_TRUE(f.gp().isplayerTurn);
}

TEST(Slapcontact, KnockoutEndsTheCycle) {
    for (bool user : {true, false}) {
        MatchFixture f(Fighters::Rigged);
        readyToSlap(f);
        if (user) {
            f.gp().enemycurrentHealth = 1;
            f.playerslap().onContact(*f.enemy().enemyheadCollider);
        } else {
            // Hands the turn to the opponent as the real exchange would have done, because
            // readyToSlap leaves it with the user.
            f.gp().isplayerTurn = false;
            f.gp().playerReady = false;
            f.gp().playercurrentHealth = 1;
            f.enemyslap().onContact(*f.player().playerheadCollider);
        }
        ASSERT_TRUE(f.gm().matchEnd);
        const bool turn = f.gp().isplayerTurn;
        const int enemySlap = f.e("slap");
        // 7 s runs past every step of a normal exchange: taunt at 1.0, turn change at 1.5, next
        // slap at 6.0 and its volumes at 6.25.
        f.tw.advance(7.0f);
        EXPECT_EQ(f.gp().isplayerTurn, turn) << "no turn change";
        EXPECT_FALSE(f.camera().ismoveRight);
        EXPECT_EQ(f.e("slap"), enemySlap) << "no next slap";
        EXPECT_EQ(f.tw.log.count("collider enabled in invoke"), 0);
        // The taunt would come from the winner, the side that landed the slap, so its animator is
        // the one checked.
        EXPECT_EQ((user ? f.p("beforgettingslap") : f.e("beforgettingslap")), 10) << "no taunt";
        EXPECT_EQ(f.volumesOn(), 0);
    }
}

TEST(Slapcontact, DoubleKnockoutRunsBothBranches) {
    MatchFixture f(Fighters::Rigged);
    readyToSlap(f);
    f.gp().playercurrentHealth = -4;  // already gone when the user's slap finishes the opponent
    f.gp().enemycurrentHealth = 1;
    f.playerslap().onContact(*f.enemy().enemyheadCollider);
    EXPECT_TRUE(f.gm().matchEnd);
    // The default of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(f.tw.settings.getInt("failed", -1), 0);
    EXPECT_EQ(f.tw.settings.getInt("replay", -1), 0);
    f.tw.advance(7.0f);
    EXPECT_EQ(f.tw.log.count("collider enabled in invoke"), 0);
    EXPECT_EQ(f.e("beforgettingslap"), 10);
    EXPECT_FALSE(f.camera().ismoveRight);
}

}  // namespace
}  // namespace sd::test
