/*
 * Builds the crowd as plain objects and one animator controller that moves them all. Fans and
 * animation tracks are created by separate loops that meet only through shared helpers: fanName
 * gives an object and its track the same name, and fanPlace gives both the same position. Each
 * move becomes one looping clip with three tracks per fan, for the body and the two arms. The
 * controller is built once and shared by any crowds made later.
 */
#include "scenes/CrowdStand.h"

#include <string>

#include "scenes/StageParts.h"
#include "rules/stage/Crowd.h"

namespace sd::content {

namespace {

struct FanMove {
    const char* param;
    float period;
    // Swapped between neighbouring fans, so half the crowd starts at armB.
    Vec3 armA, armB;  // right arm Euler at the two ends of the loop (the left arm mirrors)
    float bounce;     // body lift at the second end
    float sway;       // body roll, degrees
};

// Each param is both an animator parameter and the name of its clip, so it must match the name the
// Crowd component sets.
const FanMove kMoves[] = {
    {"clap", 0.4f, {-70.0f, 0.0f, -20.0f}, {-70.0f, 0.0f, 10.0f}, 0.0f, 0.0f},
    {"waving", 1.0f, {0.0f, 0.0f, 150.0f}, {0.0f, 0.0f, 120.0f}, 0.0f, 6.0f},
    {"victory", 0.5f, {0.0f, 0.0f, 165.0f}, {0.0f, 0.0f, 150.0f}, 0.04f, 0.0f},
    {"cheering", 0.6f, {-20.0f, 0.0f, 150.0f}, {-40.0f, 0.0f, 100.0f}, 0.02f, 3.0f},
    {"idle", 2.0f, {0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 3.0f}, 0.004f, 1.0f},
};

const unsigned kShirts[] = {0xd83a2e, 0x2f8cff, 0x3ccf4e, 0xffb020, 0x8a4fff, 0xff4f9a, 0x40b0a0, 0xf0f040};
const unsigned kSkins[] = {0xf2c8a0, 0xc88a60, 0x8a5a3a, 0xe0ac84, 0x6a4028};

// Fans are a size smaller than the menu's figures, like the fighters in the match, and the
// rows are wide enough to fill the back of both turn views (one looks left of the table, the
// other right of it).
constexpr float kFanScale = 0.75f;
constexpr float kFanSpacing = 0.24f;
constexpr float kRowDepth = 0.25f;
constexpr float kRowRise = 0.09f;
constexpr float kFrontRowZ = -1.2f;
constexpr float kCrowdCentreX = -0.25f;

float rowZ(int row) { return kFrontRowZ - kRowDepth * static_cast<float>(row); }

// Centres a row on kCrowdCentreX: with 11 fans, column 5 lands at x = -0.25, column 0 at -1.45 and
// column 10 at 0.95. Odd rows shift by half a space, 0.12, so their fans look between the heads in
// front. The y is the top of the row's stand.
Vec3 fanPlace(int row, int col) {
    float x = kCrowdCentreX + kFanSpacing * (static_cast<float>(col) - 0.5f * static_cast<float>(kFansPerRow - 1)) +
              (row % 2 ? kFanSpacing * 0.5f : 0.0f);
    return {x, kRowRise * static_cast<float>(row + 1), rowZ(row)};
}

std::string fanName(int k) { return "fan" + std::to_string(k); }

// Reflecting left to right keeps the pitch about x and reverses the turns about y and z.
Vec3 mirrored(Vec3 e) { return {e.x, -e.y, -e.z}; }

std::shared_ptr<const AnimatorController> crowdController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "crowd";
        for (const FanMove& m : kMoves) {
            // All moves start switched off; each clip is filed under value 0 of its parameter, so
            // 0 turns a move on.
            c->defaults[m.param] = kParameterOff;
            Clip clip;
            clip.name = m.param;
            clip.duration = m.period;
            clip.loop = true;
            for (int row = 0; row < kCrowdRows; ++row)
                for (int col = 0; col < kFansPerRow; ++col) {
                    int k = row * kFansPerRow + col;
                    bool odd = (k % 2) != 0;  // neighbours move out of step
                    // Body keys hold the fan's full place, not an offset from it, so they must
                    // agree with the localPosition set in buildCrowd.
                    Vec3 base = fanPlace(row, col);
                    Vec3 lift = base + Vec3{0.0f, m.bounce, 0.0f};
                    Vec3 rollA{0.0f, 0.0f, m.sway}, rollB{0.0f, 0.0f, -m.sway};
                    Vec3 a = odd ? m.armB : m.armA, b = odd ? m.armA : m.armB;
                    const float half = m.period * 0.5f;
                    // The last key repeats the first, so the loop closes without a jump. Even fans
                    // start on the stand and rise at half time; odd fans do the reverse.
                    Track body{fanName(k), true, true,
                               {Keyframe::euler(0.0f, rollA, odd ? lift : base),
                                Keyframe::euler(half, rollB, odd ? base : lift),
                                Keyframe::euler(m.period, rollA, odd ? lift : base)}};
                    Track armR{fanName(k) + ".armR", false, true,
                               {Keyframe::euler(0.0f, a), Keyframe::euler(half, b), Keyframe::euler(m.period, a)}};
                    // The left arm starts from the other end of the move: in "waving", an even fan
                    // begins with the right arm at 150 degrees and the left at -120.
                    Track armL{fanName(k) + ".armL", false, true,
                               {Keyframe::euler(0.0f, mirrored(b)), Keyframe::euler(half, mirrored(a)),
                                Keyframe::euler(m.period, mirrored(b))}};
                    clip.tracks.push_back(body);
                    clip.tracks.push_back(armR);
                    clip.tracks.push_back(armL);
                }
            c->clips[{m.param, 0}] = clip;
        }
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

}  // namespace

SceneObject& buildCrowd(World& w) {
    SceneObject& root = w.create("crowd");
    // Each stand is a solid box from the floor up to its fans' feet: 0.09, 0.18 and 0.27 high.
    for (int row = 0; row < kCrowdRows; ++row)
        prop(w, &root, "stand" + std::to_string(row), ShapeKind::Box,
             {kCrowdCentreX, 0.5f * kRowRise * static_cast<float>(row + 1), rowZ(row)},
             {kFanSpacing * static_cast<float>(kFansPerRow + 1), kRowRise * static_cast<float>(row + 1), kRowDepth},
             0x3a3a4a);
    for (int row = 0; row < kCrowdRows; ++row)
        for (int col = 0; col < kFansPerRow; ++col) {
            int k = row * kFansPerRow + col;
            // Steps of 3 through 8 shirts and 7 through 5 skins share no factor with the list
            // lengths, so neighbours in a row differ and every colour comes up.
            unsigned shirt = kShirts[(k * 3 + row) % 8];
            unsigned skin = kSkins[(k * 7) % 5];
            SceneObject& fan = w.create(fanName(k), &root);
            fan.localPosition = fanPlace(row, col);
            fan.localScale = {kFanScale, kFanScale, kFanScale};
            prop(w, &fan, fanName(k) + ".body", ShapeKind::Capsule, {0.0f, 0.09f, 0.0f}, {0.15f, 0.2f, 0.1f}, shirt);
            prop(w, &fan, fanName(k) + ".head", ShapeKind::Sphere, {0.0f, 0.24f, 0.0f}, {0.11f, 0.12f, 0.11f}, skin);
            for (int side = -1; side <= 1; side += 2) {
                SceneObject& arm = w.create(fanName(k) + (side > 0 ? ".armR" : ".armL"), &fan);
                // The arm object sits at the shoulder and its mesh hangs below it, so turning the
                // object swings the arm from the shoulder.
                arm.localPosition = {0.085f * static_cast<float>(side), 0.16f, 0.0f};
                prop(w, &arm, arm.name + ".mesh", ShapeKind::Capsule, {0.0f, -0.07f, 0.0f}, {0.04f, 0.15f, 0.04f},
                     skin);
            }
        }
    root.addAnimator(crowdController());
    root.add<Crowd>();
    return root;
}

}  // namespace sd::content
