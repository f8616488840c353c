// A small match scene for the exchange tests: the game and ad managers (scene 0) and, in
// scene 1, the match driver with two bare fighter rigs on each side, the referee, the HUD,
// the sound player, the crowd, the match camera with its sway, the power meter and the
// match status. A wiring mistake the game reports fails the test. The rigs have no clips:
// a test lands a slap by putting the slapping hand on the other fighter's head (land()),
// which the trigger phase then reports.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Enemyslap.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/Player.h"
#include "rules/fighters/Playerslap.h"
#include "rules/match/Gameplay.h"
#include "rules/match/MatchStatus.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/Sounds.h"
#include "rules/screens/UI.h"
#include "rules/ads/AdManager.h"
#include "rules/stage/Cameramove.h"
#include "rules/stage/Crowd.h"
#include "support/MatchParts.h"
#include "support/TestWorld.h"

namespace sd::test {

inline constexpr Vec3 kPlayerHead{0.0f, 1.2f, 0.45f};
inline constexpr Vec3 kEnemyHead{0.0f, 1.2f, -0.45f};
inline constexpr Vec3 kPlayerHandRest{0.35f, 0.9f, 0.45f};
inline constexpr Vec3 kEnemyHandRest{-0.35f, 0.9f, -0.45f};

// A seed whose first integer draw in [0, n) is `want`: lets a test pick the next draw.
inline std::uint64_t seedDrawing(int want, int n) {
    for (std::uint64_t s = 1;; ++s) {
        Random r(s);
        if (r.range(0, n) == want) return s;
    }
}

class ExchangeFixture {
public:
    static constexpr float kDt = TestWorld::kDt;

    explicit ExchangeFixture(std::uint64_t seed = 7) : tw(seed), world(tw.world) {
        world.registerScene(0, [](World& w) {
            w.create("gamemanager").add<Gamemanager>();
            w.create("admanager").add<AdManager>();
        });
        world.registerScene(1, [this](World& w) { buildMatch(w); });
        world.loadSceneNow(0);
        tw.frames(1);
    }
    ~ExchangeFixture() { EXPECT_EQ(tw.log.runtimeErrors(), std::vector<std::string>{}); }

    // Loads the match scene and runs its first frame.
    void match() {
        world.loadSceneNow(1);
        tw.frames(1);
    }
    // Through the toss to the moment play is pressed.
    void play(bool userFirst = true) {
        match();
        tw.advance(4.1f);
        gp().isplayerTurn = userFirst;
        gp().clickonplayMatch();
    }
    // Play, then frames until the camera has opened the user's turn.
    void ready() {
        play(true);
        ASSERT_TRUE(runUntil([this] { return gp().playerReady; }, 5.0)) << "camera never arrived";
    }
    bool runUntil(const std::function<bool()>& cond, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) + 1; ++i) {
            if (cond()) return true;
            tw.frames(1);
        }
        return cond();
    }
    double now() const { return tw.now(); }
    void runTo(double t) { tw.runTo(t); }
    // Puts the slapping hand on the other head and runs the frame that reports it; the hand
    // goes back to rest afterwards so the next slap starts clear.
    void land(bool byPlayer) {
        SceneObject* hand = byPlayer ? player().playerslapcollider : enemy().enemyslapcollider;
        SceneObject* head = byPlayer ? enemy().enemyheadCollider : player().playerheadCollider;
        hand->setPosition(head->position());
        tw.frames(1);
        hand->setPosition(byPlayer ? kPlayerHandRest : kEnemyHandRest);
    }
    // A press of the pointer (its own frame), released on the next.
    void tap() { tw.tap(); }

    Gamemanager& gm() const { return *Gamemanager::gameManager; }
    Gameplay& gp() const { return *Gameplay::gameplay; }
    UI& hud() const { return *UI::ui; }
    Hand& meter() const { return *Hand::stamnabarHand; }
    Player& player() const { return *Player::player; }
    Enemy& enemy() const { return *Enemy::enemy; }
    Cameramove& camera() const { return *Cameramove::cameraMove; }
    Playerslap& playerslap() const { return *player().playerslapcollider->get<Playerslap>(); }
    Enemyslap& enemyslap() const { return *enemy().enemyslapcollider->get<Enemyslap>(); }
    int param(Animator* a, const char* name) const { return a->getInteger(name); }
    int p(const char* name) const { return player().playerAnimator->getInteger(name); }
    int e(const char* name) const { return enemy().enemyAnimator->getInteger(name); }
    static bool on(SceneObject* o) { return o && o->trigger() && o->trigger()->enabled; }
    int volumesOn() const {
        return on(player().playerslapcollider) + on(player().playerheadCollider) + on(enemy().enemyslapcollider) +
               on(enemy().enemyheadCollider);
    }
    int played(const std::string& name) const {
        int n = 0;
        for (auto& s : tw.audio.played) n += s == name;
        return n;
    }

    TestWorld tw;
    World& world;

private:
    static std::shared_ptr<const AnimatorController> controller() {
        return std::make_shared<AnimatorController>();
    }

    // The rig both sides share; T is Player or Enemy, S its slap trigger.
    template <class T, class S>
    static SceneObject& rig(World& w, const std::string& name, Vec3 head, Vec3 handRest, const char* headTag) {
        SceneObject& root = w.create(name);
        root.addAnimator(controller());
        T& f = root.add<T>();
        SceneObject& h = w.create("hand", &root);
        h.setPosition(handRest);
        h.addTrigger({0.08f, 0.08f, 0.08f}).enabled = false;
        h.add<S>();
        SceneObject& hd = w.create("head", &root);
        hd.setPosition(head);
        hd.tag = headTag;
        hd.addTrigger({0.2f, 0.2f, 0.2f}).enabled = false;
        SceneObject* fx[6];
        const char* names[6] = {"slapEffect", "boomEffect", "circlestars", "kapow", "zap", "pow"};
        for (int i = 0; i < 6; ++i) {
            fx[i] = &w.create(names[i], &root);
            fx[i]->setActive(false);
        }
        if constexpr (std::is_same_v<T, Player>) {
            f.playerslapcollider = &h;
            f.playerheadCollider = &hd;
        } else {
            f.enemyslapcollider = &h;
            f.enemyheadCollider = &hd;
        }
        f.slapEffect = fx[0];
        f.boomEffect = fx[1];
        f.circlestars = fx[2];
        f.kapow = fx[3];
        f.zap = fx[4];
        f.pow = fx[5];
        return root;
    }

    void buildMatch(World& w) {
        UI& u = buildHud(w, false);

        SceneObject& marker = w.create("hand", u.stamnabarPnael);
        marker.addWidget().hasImage = true;
        Hand& meter = w.create("meter", u.maincanvas).add<Hand>();
        meter.hand = &marker;

        SceneObject& driver = w.create("gameplay");
        Gameplay& g = driver.add<Gameplay>();
        driver.add<MatchStatus>();
        for (int i = 0; i < 2; ++i) {
            SceneObject& f = rig<Player, Playerslap>(w, "fighter " + std::to_string(i), kPlayerHead,
                                                     kPlayerHandRest, "playerhead");
            f.setActive(false);
            g.playercharacters.push_back(&f);
            g.enemycharacter.push_back({"opponent", [i](World& ww) -> SceneObject& {
                                            return rig<Enemy, Enemyslap>(ww, "opponent " + std::to_string(i),
                                                                         kEnemyHead, kEnemyHandRest, "enemyhead");
                                        }});
        }
        g.refree = bareReferee();
        SceneObject& cam = w.create("mainCamera");
        cam.setPosition({0.0f, 0.9f, 1.2f});
        cam.add<Cameramove>();
        cam.setActive(false);
        g.mainCamera = &cam;
        g.tossCamera = &w.create("tossCamera");

        soundBoard(w);
        SceneObject& crowd = w.create("crowd");
        crowd.addAnimator(controller());
        crowd.add<Crowd>();
    }
};

}  // namespace sd::test
