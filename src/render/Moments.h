// The moments a player judges the game by, drawn from the presentation's cues
// (engine/Presentation.h); the rules pick reactions and effects at random, so only the
// picture can say how hard a slap was.
//
//   a landed slap   by its own index (0 weak .. 5 strongest): its bursts small and pale or
//                   large and hot, a star where the hand met the cheek, sparks from 3 up,
//                   the damage floating from the cheek, a white flash on the struck
//                   fighter (80 ms), the head squashed and knocked back on top of its clip,
//                   and from 4 up a short shake and a flash of the screen (3 frames)
//   contact         the striking arm is turned back about its shoulder after the landing,
//                   so its hand rests against the cheek instead of passing through the
//                   head (the landing frame itself is drawn as the world holds it)
//   the knockout    a bigger flash and shake, a "K.O.!" banner, and the winner's cheering
//                   arms swung clear of the beaten opponent as the camera sees them
//   the coin toss   a coin a phone can see, following the real one through the air
//   a new scene     before its stage is up (the frame a scene is built, before its parts
//                   have begun: no camera, or no lights yet) a backdrop in the game's
//                   colours, which the scene fades in over
//
// With reduced motion every addition is brief and still: no shake, recoil or sparks, the
// figure and banner hold still for a moment, the flashes are softer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/DrawnPose.h"

namespace sd::render {

class Painter;
struct SceneFrame;

// How long each addition lasts, in unscaled seconds from its slap's landing.
constexpr double kHitFlashSeconds = 0.08;
constexpr double kScreenFlashSeconds = 0.045;     // three frames at 60 a second
constexpr double kKnockoutFlashSeconds = 0.065;
constexpr double kFigureSeconds = 1.0;
constexpr double kBannerSeconds = 1.5;
constexpr double kStillSeconds = 0.7;             // a still figure or banner, reduced motion
constexpr double kSceneFadeSeconds = 0.2;

// A burst of the scene as the latest slap draws it.
struct BurstStyle {
    float scale = 1.0f;
    float pale = 0.0f;  // toward white
    float hot = 0.0f;   // toward orange-red
    std::optional<Vec3> at;  // drawn here (world) instead of at its object
};
// The style of a slap's bursts by its strength index.
BurstStyle burstStyleFor(int strength);

class Moments {
public:
    // What the latest slap shows this frame (for tests and the frame's figures).
    struct Look {
        bool active = false;
        int strength = 0;
        float burstScale = 1.0f;
        float hitFlash = 0.0f;     // on the struck fighter
        float screenFlash = 0.0f;  // over the scene
        Vec2 shake{};
        int sparks = 0;
        float headSquash = 0.0f;   // 0 none
        float armTurn = 0.0f;      // radians the striking arm is turned back
        bool banner = false;
    };

    // Before the 3D pass: what the picture moves and flashes this frame.
    void update(const World& world, DrawnPose& pose);
    // Over the scene, under its bursts: the backdrop of a scene whose stage is not up yet
    // (`lit`: the scene has its lights), the star where the hand met the cheek, the sparks.
    void drawUnderBursts(Painter& p, const World& world, const SceneFrame& frame, bool lit = true);
    // Over the scene and its bursts, under the UI: the damage figure, the toss coin, the
    // flash of the screen.
    void drawOverScene(Painter& p, const World& world, const SceneFrame& frame);
    // Over the UI: the knockout banner, over the level's label, under the top bar.
    void drawOverUi(Painter& p, const World& world);
    // The style of a burst object of the scene (its slap's, if it is one of the latest).
    BurstStyle burstStyle(const SceneObject& burst) const;
    const Look& look() const { return look_; }

private:
    struct Slap {
        std::uint32_t count = 0;
        bool axisKnown = false;
        Vec3 axis{};      // the striking arm's sweep turns about this, toward the head
        Vec3 push{};      // from the contact into the head
        bool latched = false;
        float held = 0.0f;  // the arm's drawn angle when the head no longer stands in the way
        std::array<float, 2> cheer{};  // the winner's arms, swung out (radians)
        int figureOverBurst = -1;      // the damage figure stands over the burst (1) or off the far cheek (0)
    };
    void recoilHead(const World& world, DrawnPose& pose, double age, bool still);
    void keepArmOut(const World& world, DrawnPose& pose, double age, bool still);
    void clearCheeringArms(const World& world, DrawnPose& pose, double age, bool still);
    // The latest slap's age, if it is still drawn.
    std::optional<double> slapAge(const World& world) const;
    void drawContact(Painter& p, const World& world, const SceneFrame& frame, double age, bool still);
    void drawFigures(Painter& p, const World& world, const SceneFrame& frame, double age, bool still);
    void drawToss(Painter& p, const World& world, const SceneFrame& frame);

    Slap slap_;
    Look look_;
    double cameraSince_ = -1.0;  // when the scene's camera came up after a frame without one
    bool waitedForCamera_ = false;
    std::uint64_t tossCoin_ = 0;
    std::vector<Vec2> trail_;
    // Set by update for the frame's 2D pass: the drawn head centre and contact point.
    Vec3 headAt_{}, contactAt_{};
};

}  // namespace sd::render
