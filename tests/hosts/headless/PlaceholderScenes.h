// Two tiny scenes that stand in for the game when testing the driver: a menu (0) with a
// handful of buttons in every state a press can meet, and a match (1) with a toss panel,
// a bouncing meter marker and a fighter that slaps back, answering the MatchQuery.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace sd::test {

// The marker runs from -316 to 316, with the strongest slap in the middle.
constexpr float kBarHalf = 316.0f;

// Meter index 0..5: the nearer the middle, the stronger.
inline int placeholderIndex(float x) {
    // Each index covers a sixth of the half bar, about 52.7 units. At x = 60 the quotient is 1.14,
    // cut to 1, which gives 4. At the very end it is 6, which would give -1 without the clamp.
    return std::clamp(5 - static_cast<int>(std::fabs(x) / kBarHalf * 6.0f), 0, 5);
}

// The match runs in turns, driven by onTick: clickPlay starts it, a tap sets a slap that lands
// later, and the opponent answers after a pause, until one side's health reaches 0. It enters
// itself as the world's MatchQuery, through which the driver and its bot see it.
struct PlaceholderMatch : Component, MatchQuery {
    static constexpr float kTossSeconds = 1.0f;
    static constexpr float kTapDelaySeconds = 0.2f;
    static constexpr float kEnemyAnswerSeconds = 1.0f;

    float marker = 0.0f;
    float velocity = 400.0f;
    int playerHealth = 100;
    int enemyHealth = 60;
    bool endless = false;  // nobody ever falls
    // These three pointers are filled in by the builder of scene 1 after the component is added.
    // clickPlay and onTick use them unchecked, so they must be set before the first tick.
    SceneObject* tossPanel = nullptr;
    SceneObject* enemyText = nullptr;
    AudioSource* slapSound = nullptr;

    bool playing = false;
    bool playerTurn = true;
    bool tapPending = false;
    bool over = false;
    double tapAt = 0.0;
    double enemyAt = 0.0;

    // The entry is cleared only if it is still this match. A newer match may have entered itself
    // before the old one is destroyed, and must not be wiped out.
    ~PlaceholderMatch() override { if (MatchQuery::of(world()) == this) MatchQuery::of(world()) = nullptr; }
    void onCreate() override {
        MatchQuery::of(world()) = this;
        world().log().write("match started");
    }
    void clickPlay() {
        tossPanel->setActive(false);
        playing = true;
        world().settings().setInt("plays", world().settings().getInt("plays", 0) + 1);
        world().analytics().logEvent("match_start", "level", 0);
    }
    void onTick() override {
        const double now = world().time().time;
        marker += velocity * world().deltaTime();
        // The overshoot is reflected back: at 320 the marker is put at 632 - 320 = 312 and the
        // speed changes sign. The comma keeps both assignments under the one if.
        if (marker > kBarHalf) marker = 2 * kBarHalf - marker, velocity = -velocity;
        if (marker < -kBarHalf) marker = -2 * kBarHalf - marker, velocity = -velocity;
        if (!playing && !over && now >= kTossSeconds) tossPanel->setActive(true);
        // The slap is judged by where the marker is when it lands, not when the tap came. At the
        // default speed of 400 that is 80 units further on, which the bot has to reckon with.
        if (userMayTap() && world().input().pointerWentDown()) {
            tapPending = true;
            tapAt = now + kTapDelaySeconds;
        }
        if (tapPending && now >= tapAt) {
            tapPending = false;
            int index = placeholderIndex(marker);
            // Damage runs from 10 at index 0 to 60 at index 5, the opponent's whole health.
            int damage = endless ? 0 : 10 + 10 * index;
            enemyHealth -= damage;
            reportSlap(world(), {true, index, damage, enemyHealth});
            world().settings().setFloat("lastmarker", marker);
            slapSound->play();
            world().device().vibrate();
            enemyText->widget()->text.text = std::to_string(enemyHealth);
            over = enemyHealth <= 0;
            playerTurn = false;
            // The answer is set a second ahead, so the block below cannot fire in the same tick.
            // If the slap ended the match, its check of over holds the answer back.
            enemyAt = now + kEnemyAnswerSeconds;
        }
        if (!over && !playerTurn && now >= enemyAt) {
            const int damage = endless ? 0 : 5;
            playerHealth -= damage;
            reportSlap(world(), {false, 2, damage, playerHealth});
            over = playerHealth <= 0;
            playerTurn = true;
        }
    }

    bool userMayTap() const override { return playing && playerTurn && !tapPending && !over; }
    float markerX() const override { return marker; }
    float markerVelocity() const override { return velocity; }
    float tapDelaySeconds() const override { return kTapDelaySeconds; }
    bool matchOver() const override { return over; }
    // The null check covers a query made before the scene's builder has set the panel.
    bool tossPanelShown() const override { return tossPanel && World::shown(*tossPanel); }
};

// Has no behaviour; it gives the menu's buttons a component whose lifeline they can be bound to.
struct PlaceholderMenu : Component {};

inline SceneObject& placeholderCanvas(World& w, const std::string& name) {
    SceneObject& c = w.create(name);
    c.addWidget().hasCanvas = true;
    return c;
}

inline SceneObject& placeholderImage(World& w, const std::string& name, SceneObject& parent, Vec2 at, Vec2 size) {
    SceneObject& o = w.create(name, &parent);
    Widget& wd = o.addWidget();
    wd.hasImage = true;
    // With anchors and pivot at 0, the position is that of the image's own corner, measured from
    // the same corner of its parent. Overlaps can thus be read straight from the numbers.
    wd.anchorMin = wd.anchorMax = {0, 0};
    wd.pivot = {0, 0};
    wd.size = size;
    o.localPosition = {at.x, at.y, 0};
    return o;
}

inline SceneObject& placeholderButton(World& w, const std::string& name, const std::string& action,
                                      SceneObject& parent, Vec2 at, Component& target,
                                      std::function<void()> fn = [] {}) {
    SceneObject& o = placeholderImage(w, name, parent, at, {200, 100});
    o.widget()->hasButton = true;
    o.widget()->button.bind(action, target.lifeline(), std::move(fn));
    return o;
}

inline SceneObject& placeholderText(World& w, const std::string& name, SceneObject& parent, std::string text) {
    SceneObject& o = w.create(name, &parent);
    o.addWidget().hasText = true;
    o.widget()->text.text = std::move(text);
    return o;
}

// Options for the placeholder match, set by a test before the run.
struct PlaceholderSetup {
    bool endless = false;
    float velocity = 400.0f;
};

// The builders run at each load of their scene, after this function has returned, so setup is
// captured by value.
inline void registerPlaceholderScenes(World& world, PlaceholderSetup setup = {}) {
    world.registerScene(0, [](World& w) {
        auto& menu = w.create("menu").add<PlaceholderMenu>();
        SceneObject& canvas = placeholderCanvas(w, "menuCanvas");
        placeholderImage(w, "mainPanel", canvas, {0, 0}, {1080, 1920});
        placeholderText(w, "titleText", canvas, "Placeholder");
        placeholderButton(w, "careerButton", "resumeCareer", canvas, {100, 100}, menu, [&w] { w.loadScene(1); });
        placeholderButton(w, "lockedButton", "locked", canvas, {400, 100}, menu)
            .widget()->button.interactable = false;
        placeholderButton(w, "hiddenButton", "secret", canvas, {700, 100}, menu).setActive(false);
        // This button and the next share position and size. The one created later lies on top and
        // takes the press, so their order matters.
        placeholderButton(w, "coveredButton", "covered", canvas, {100, 300}, menu);
        placeholderButton(w, "coverButton", "cover", canvas, {100, 300}, menu);
        placeholderButton(w, "rateButton", "openrateUs", canvas, {400, 300}, menu,
                          [&w] { w.device().openUrl("https://example.invalid/store"); });
    });
    world.registerScene(1, [setup](World& w) {
        SceneObject& game = w.create("gameplay");
        auto& match = game.add<PlaceholderMatch>();
        match.endless = setup.endless;
        match.velocity = setup.velocity;
        SceneObject& canvas = placeholderCanvas(w, "maincanvas");
        match.enemyText = &placeholderText(w, "enemyhealthText", canvas, "60");
        placeholderText(w, "levelText", canvas, "Level 1");
        match.tossPanel = &placeholderImage(w, "tossPanel", canvas, {240, 700}, {600, 500});
        match.tossPanel->setActive(false);
        // As a child of the panel the button is shown and hidden with it. Its position adds to the
        // panel's: 240 + 200 and 700 + 300 give (440, 1000) on the canvas.
        placeholderButton(w, "playButton", "clickonplayMatch", *match.tossPanel, {200, 300}, match,
                          [&match] { match.clickPlay(); });
        placeholderButton(w, "homeButton", "goHome", canvas, {20, 20}, match, [&w] { w.loadScene(0); });
        SceneObject& sound = w.create("slapSound");
        match.slapSound = &sound.addAudio("slap");
    });
}

}  // namespace sd::test
