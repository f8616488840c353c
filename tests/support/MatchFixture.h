// A small two-scene world for the progress, match and HUD tests, wired as the game's own
// scenes are: scene 0 holds the game manager and the ad manager, scene 1 the match driver
// with rosters of bare fighters (Player and Enemy on objects without rigs), the referee,
// the crowd, the sound player, the camera sway, the power meter and a HUD whose every
// element is a named widget. A wiring mistake the game reports fails the test.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "rules/fighters/Enemy.h"
#include "rules/fighters/Hand.h"
#include "rules/fighters/Player.h"
#include "rules/match/Gameplay.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "rules/progress/Gamemanager.h"
#include "rules/screens/Sounds.h"
#include "rules/screens/UI.h"
#include "rules/ads/AdManager.h"
#include "rules/ads/Analyticscall.h"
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
class Journal : public WorldObserver, public SettingsObserver, public AnalyticsClient {
public:
    explicit Journal(TestWorld& tw) : tw_(tw) {
        tw.world.setObserver(this);
        tw.settings.setObserver(this);
        Analyticscall::bind(this);
        logsSeen_ = tw.log.lines.size();
        soundsSeen_ = tw.audio.played.size();
    }
    ~Journal() override {
        tw_.world.setObserver(nullptr);
        tw_.settings.setObserver(nullptr);
        Analyticscall::unbind(this);
        Analyticscall::bind(&tw_.analytics);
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
    void logEvent(const std::string& event, const std::string& param, int value) override {
        tw_.analytics.logEvent(event, param, value);
        add("event " + event);
    }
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

class MatchFixture {
public:
    static constexpr int kCharacters = 12;
    static constexpr int kArenas = 5;

    explicit MatchFixture(std::uint64_t seed = 7)
        : ads(std::make_unique<ReadyAds>()), tw(seed, ads.get()), world(tw.world) {
        Analyticscall::bind(&tw.analytics);
        world.registerScene(0, [](World& w) { buildMenu(w); });
        world.registerScene(1, [](World& w) { buildMatch(w); });
    }
    ~MatchFixture() {
        Analyticscall::unbind(&tw.analytics);
        EXPECT_EQ(tw.log.runtimeErrors(), std::vector<std::string>{});
    }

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
    void set(const std::string& key, int value) { tw.settings.setInt(key, value); }
    int get(const std::string& key, int fallback = -999) const { return tw.settings.getInt(key, fallback); }
    void frame() { tw.frames(1); }
    // Carries out the scene load a button requested (end of this frame) and runs the new
    // scene's first frame, where its onBegin hooks run.
    void settle() { tw.frames(2); }

    Gamemanager& gm() const { return *Gamemanager::gameManager; }
    Gameplay& gp() const { return *Gameplay::gameplay; }
    UI& hud() const { return *UI::ui; }
    std::string text(SceneObject* o) const { return widgets::text(o); }

    // Which arena copy and which opponent copy the current match created.
    int arenaShown() const { return numberOf(Gameplay::gameplay->environmentClone, "arena "); }
    int opponentShown() const { return numberOf(Gameplay::gameplay->opponentcharacterClone, "opponent "); }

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

    static void buildMatch(World& w) {
        UI& u = buildHud(w, true);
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

        SceneObject& driver = w.create("gameplay");
        Gameplay& g = driver.add<Gameplay>();
        for (int i = 0; i < kArenas; ++i)
            g.environments.push_back({"arena", [i](World& ww) -> SceneObject& {
                                          return ww.create("arena " + std::to_string(i));
                                      }});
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
        g.refree = bareReferee();
        g.tossCamera = &w.create("tossCamera");
        g.mainCamera = &w.create("mainCamera");
        g.mainCamera->add<Cameramove>();
        g.mainCamera->setActive(false);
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

        SceneObject& crowd = w.create("crowd");
        crowd.addAnimator(controller());
        crowd.add<Crowd>();
        soundBoard(w);
    }
};

}  // namespace sd::test
