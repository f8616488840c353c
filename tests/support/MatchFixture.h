// A small two-scene world for the rules' tests, wired as the game's own scenes are: scene 0
// holds the game manager and the ad manager, scene 1 the match driver with its rosters, the
// referee, the crowd, the sound player, the match camera with its sway, the power meter, the
// match status and a HUD whose every element is a named widget. A wiring mistake the game
// reports fails the test.
//
// The fighters come in two kinds (Fighters): twelve bare ones for the progress, match and
// HUD tests, or two rigs a side whose slaps land by contact for the exchange tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "rules/fighters/Enemy.h"
#include "rules/fighters/Enemyslap.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/Player.h"
#include "rules/fighters/Playerslap.h"
#include "rules/match/Gameplay.h"
#include "rules/match/MatchStatus.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/Sounds.h"
#include "rules/screens/UI.h"
#include "rules/ads/AdManager.h"
#include "rules/stage/Cameramove.h"
#include "rules/stage/Crowd.h"
#include "rules/stage/Refree.h"
#include "support/MatchParts.h"
#include "support/TestWorld.h"

namespace sd::test {

// An ad client whose every ad is loaded at once; it records what is shown.
struct ReadyAds : AdClient {
    std::map<AdHandle, AdFormat> formats;
    std::vector<AdFormat> shown;
    bool rewardedLoaded = true;
    AdHandle next = 1;
    void initialize(const std::string&) override {}
    AdHandle create(AdFormat f, const std::string&, BannerPosition) override {
        formats[next] = f;
        return next++;
    }
    void subscribe(AdHandle, AdEvent, AdCallback, Lifeline) override {}
    void load(AdHandle, const AdRequest&) override {}
    bool isLoaded(AdHandle ad) const override {
        auto it = formats.find(ad);
        if (it == formats.end()) return false;
        return it->second != AdFormat::Rewarded || rewardedLoaded;
    }
    void show(AdHandle ad) override { shown.push_back(formats.at(ad)); }
    void destroy(AdHandle) override {}
    int interstitials() const {
        int n = 0;
        for (AdFormat f : shown) n += f == AdFormat::Interstitial;
        return n;
    }
};

// One ordered record of what the outside sees: stored writes, time-scale changes and
// analytics events as they happen, with the log lines and sounds that came since the
// previous entry put in front of it. Entries read "set coins 50", "timescale 0.01",
// "event health_upgraded", "log total coins50", "sound upgradeSound".
class Journal : public WorldObserver, public SettingsObserver, public AnalyticsListener {
public:
    explicit Journal(TestWorld& tw) : tw_(tw) {
        tw.world.setObserver(this);
        tw.settings.setObserver(this);
        tw.analytics.listener = this;
        logsSeen_ = tw.log.lines.size();
        soundsSeen_ = tw.audio.played.size();
    }
    ~Journal() override {
        tw_.world.setObserver(nullptr);
        tw_.settings.setObserver(nullptr);
        tw_.analytics.listener = nullptr;
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void onTimeScaleChanged(float value) override {
        std::ostringstream s;
        s << "timescale " << value;
        add(s.str());
    }
    void onSettingWritten(const std::string& key, const SettingValue& value) override {
        std::ostringstream s;
        s << "set " << key << ' ';
        std::visit([&s](auto v) { s << v; }, value);
        add(s.str());
    }
    void onEvent(const std::string& event) override { add("event " + event); }
    // Everything so far; entries of other kinds than those named by `kinds` are dropped.
    std::vector<std::string> entries(std::initializer_list<const char*> kinds = {}) {
        catchUp();
        std::vector<std::string> kept;
        for (const std::string& e : entries_) {
            bool keep = kinds.size() == 0;
            for (const char* k : kinds) keep = keep || e.rfind(std::string(k) + ' ', 0) == 0;
            if (keep) kept.push_back(e);
        }
        return kept;
    }

private:
    void catchUp() {
        for (; logsSeen_ < tw_.log.lines.size(); ++logsSeen_) entries_.push_back("log " + tw_.log.lines[logsSeen_]);
        for (; soundsSeen_ < tw_.audio.played.size(); ++soundsSeen_)
            entries_.push_back("sound " + tw_.audio.played[soundsSeen_]);
    }
    void add(std::string entry) {
        catchUp();
        entries_.push_back(std::move(entry));
    }

    TestWorld& tw_;
    std::vector<std::string> entries_;
    std::size_t logsSeen_ = 0;
    std::size_t soundsSeen_ = 0;
};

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

enum class Fighters {
    // Twelve a side, Player and Enemy on objects without rigs; the HUD's elements are buttons.
    Bare,
    // Two rigs a side, each with a slapping hand and a head carrying trigger volumes, and the
    // power meter under the HUD's canvas. The rigs have no clips: a test lands a slap by
    // putting the hand on the other head (land()), which the trigger phase then reports. The
    // fixture opens on the menu.
    Rigged,
};

class MatchFixture {
public:
    static constexpr int kCharacters = 12;
    static constexpr int kRigs = 2;
    static constexpr int kArenas = 5;
    static constexpr float kDt = TestWorld::kDt;

    explicit MatchFixture(std::uint64_t seed = 7, Fighters fighters = Fighters::Bare)
        : ads(std::make_unique<ReadyAds>()), tw(seed, fighters == Fighters::Bare ? ads.get() : nullptr),
          world(tw.world), fighters_(fighters) {
        world.registerScene(0, [](World& w) { buildMenu(w); });
        world.registerScene(1, [this](World& w) { buildMatch(w); });
        if (fighters == Fighters::Rigged) menu();
    }
    explicit MatchFixture(Fighters fighters) : MatchFixture(7, fighters) {}
    ~MatchFixture() { EXPECT_EQ(tw.log.runtimeErrors(), std::vector<std::string>{}); }
    MatchFixture(const MatchFixture&) = delete;
    MatchFixture& operator=(const MatchFixture&) = delete;

    // ---- scenes
    // The menu scene, then the manager live (its onBegin has run).
    void menu() {
        world.loadSceneNow(0);
        tw.frames(1);
    }
    // Loads the match scene and runs its first frame.
    void match() {
        world.loadSceneNow(1);
        tw.frames(1);
    }
    // How most tests begin: the menu, then these stored values, then the match.
    void startMatch(std::initializer_list<std::pair<const char*, int>> stored = {}) {
        menu();
        for (const auto& [key, value] : stored) set(key, value);
        match();
    }
    // The match running, then an empty store and log: a level rule called next reads a first
    // run's values and finds the HUD it writes to.
    void readyForRules() {
        startMatch();
        tw.settings.replaceAll({});
        tw.log.lines.clear();
    }
    // Carries out the scene load a button requested (end of this frame) and runs the new
    // scene's first frame, where its onBegin hooks run.
    void settle() { tw.frames(2); }

    // ---- the exchange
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
    // goes back to rest afterwards so the next slap starts clear. Rigged fighters only.
    void land(bool byPlayer) {
        SceneObject* hand = byPlayer ? player().playerslapcollider : enemy().enemyslapcollider;
        SceneObject* head = byPlayer ? enemy().enemyheadCollider : player().playerheadCollider;
        hand->setPosition(head->position());
        tw.frames(1);
        hand->setPosition(byPlayer ? kPlayerHandRest : kEnemyHandRest);
    }
    // A press of the pointer (its own frame), released on the next.
    void tap() { tw.tap(); }
    void frame() { tw.frames(1); }

    // ---- what the rules hold
    void set(const std::string& key, int value) { tw.settings.setInt(key, value); }
    int get(const std::string& key, int fallback = -999) const { return tw.settings.getInt(key, fallback); }
    Gamemanager& gm() const { return *Gamemanager::gameManager(world); }
    Gameplay& gp() const { return *Gameplay::gameplay(world); }
    UI& hud() const { return *UI::ui(world); }
    Hand& meter() const { return *Hand::stamnabarHand(world); }
    Player& player() const { return *Player::player(world); }
    Enemy& enemy() const { return *Enemy::enemy(world); }
    Cameramove& camera() const { return *Cameramove::cameraMove(world); }
    Playerslap& playerslap() const { return *player().playerslapcollider->get<Playerslap>(); }
    Enemyslap& enemyslap() const { return *enemy().enemyslapcollider->get<Enemyslap>(); }
    std::string text(SceneObject* o) const { return widgets::text(o); }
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

    // Which arena copy and which opponent copy the current match created.
    int arenaShown() const { return numberOf(gp().environmentClone, "arena "); }
    int opponentShown() const { return numberOf(gp().opponentcharacterClone, "opponent "); }

    std::unique_ptr<ReadyAds> ads;
    TestWorld tw;
    World& world;

private:
    static int numberOf(const SceneObject* o, const std::string& prefix) {
        if (!o || o->name.rfind(prefix, 0) != 0) return -1;
        return std::stoi(o->name.substr(prefix.size()));
    }

    static void buildMenu(World& w) {
        w.create("gamemanager").add<Gamemanager>();
        w.create("admanager").add<AdManager>();
    }

    static SceneObject* element(World& w, SceneObject& parent, const std::string& name, bool shown = true) {
        return hudElement(w, parent, name, shown, true);
    }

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

    static void bareFighters(World& w, Gameplay& g) {
        for (int i = 0; i < kCharacters; ++i) {
            g.enemycharacter.push_back({"opponent", [i](World& ww) -> SceneObject& {
                                            SceneObject& o = ww.create("opponent " + std::to_string(i));
                                            o.addAnimator(controller());
                                            o.add<Enemy>();
                                            return o;
                                        }});
            SceneObject& fighter = w.create("fighter " + std::to_string(i));
            fighter.addAnimator(controller());
            fighter.add<Player>();
            fighter.setActive(false);
            g.playercharacters.push_back(&fighter);
        }
    }

    static void riggedFighters(World& w, Gameplay& g) {
        for (int i = 0; i < kRigs; ++i) {
            SceneObject& f = rig<Player, Playerslap>(w, "fighter " + std::to_string(i), kPlayerHead,
                                                     kPlayerHandRest, "playerhead");
            f.setActive(false);
            g.playercharacters.push_back(&f);
            g.enemycharacter.push_back({"opponent", [i](World& ww) -> SceneObject& {
                                            return rig<Enemy, Enemyslap>(ww, "opponent " + std::to_string(i),
                                                                         kEnemyHead, kEnemyHandRest, "enemyhead");
                                        }});
        }
    }

    void buildMatch(World& w) const {
        const bool rigged = fighters_ == Fighters::Rigged;
        UI& u = buildHud(w, !rigged);
        if (rigged) {
            SceneObject& marker = w.create("hand", u.stamnabarPnael);
            marker.addWidget().hasImage = true;
            Hand& meter = w.create("meter", u.maincanvas).add<Hand>();
            meter.hand = &marker;
        } else {
            Hand& meter = w.create("powerMeter").add<Hand>();
            meter.hand = element(w, *u.stamnabarPnael, "hand");
            u.youwintoss = {"youwintoss"};
            u.youlosetoss = {"youlosetoss"};
            u.headside = {"headside"};
            u.taleside = {"taleside"};
            for (int i = 0; i < kCharacters; ++i) {
                u.avatars.push_back({"portrait/" + std::to_string(i)});
                u.avatarsforchamionShip.push_back({"vs/" + std::to_string(i)});
                u.namesArray.push_back("name" + std::to_string(i));
            }
        }

        SceneObject& driver = w.create("gameplay");
        Gameplay& g = driver.add<Gameplay>();
        driver.add<MatchStatus>();
        for (int i = 0; i < kArenas && !rigged; ++i)
            g.environments.push_back({"arena", [i](World& ww) -> SceneObject& {
                                          return ww.create("arena " + std::to_string(i));
                                      }});
        if (rigged)
            riggedFighters(w, g);
        else
            bareFighters(w, g);
        g.refree = bareReferee();
        g.tossCamera = &w.create("tossCamera");
        g.mainCamera = &w.create("mainCamera");
        g.mainCamera->setPosition({0.0f, 0.9f, 1.2f});
        g.mainCamera->add<Cameramove>();
        g.mainCamera->setActive(false);
        if (!rigged) {
            g.hiddenCoin = &w.create("hiddenCoin");
            g.hiddenCoin->addBody();
            g.hiddenCoin->setActive(false);
            auto hidden = [&w](const char* name) {
                SceneObject& o = w.create(name);
                o.setActive(false);
                return &o;
            };
            g.levelcompleteVfx = hidden("levelcompleteVfx");
            g.upgradehealthEffect = hidden("upgradehealthEffect");
            g.upgradeSlapEffect = hidden("upgradeSlapEffect");
            g.coinspuff = hidden("coinspuff");
        }

        SceneObject& crowd = w.create("crowd");
        crowd.addAnimator(controller());
        crowd.add<Crowd>();
        soundBoard(w);
    }

    Fighters fighters_;
};

}  // namespace sd::test
