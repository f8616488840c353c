// What the picture makes of a landed slap, on the renderer's own terms: a weak and a strong
// slap that land on the same frame, with the same effects and the same reaction drawn by
// the rules, draw differently at their contact frame; after any slap lands, no hand is
// drawn inside the head it hit; reduced motion keeps the additions still.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hosts/headless/Driver.h"
#include "render/DrawnPose.h"
#include "render/Moments.h"
#include "render/OffscreenGl.h"
#include "render/Renderer.h"
#include "render/SceneBatch.h"

namespace sd::render {
namespace {

struct QuietLog : Log {
    void write(const std::string&) override {}
};

const char* const kToTheMatch[] = {"until shown mainPanel 10", "press openCareer", "press resumeCareer",
                                   "until shown characterselectionPanel 5", "press chooseCharacters",
                                   "until scene 1 10"};
const char* const kToTheFirstTurn[] = {"until shown tossPanel 15", "press clickonplayMatch", "until ready 20"};

// From the menu to the match, then the bot plays it to its end.
bool playMatch(headless::Driver& d, const char* bot) {
    d.start("moments");
    for (const char* line : kToTheMatch)
        if (!d.perform(line)) return false;
    return d.perform(bot);
}

// The meter's speed decides where its marker is read: with a tap at the first moment one
// counts, these give the weakest and a strong slap, landing on the same frame (seed 3).
constexpr float kWeakSpeed = 370.0f;
constexpr float kStrongSpeed = 300.0f;

headless::DriverOptions options(float handspeed, bool reduced = false) {
    headless::DriverOptions o;
    o.seed = 3;
    o.initialSettings["handspeed"] = handspeed;
    if (reduced) o.initialSettings["reducedmotion"] = 1;
    return o;
}

struct Landed {
    std::vector<std::string> trace;  // up to a second after the landing
    int strength = -1;
    std::uint64_t frame = 0;
    Moments::Look look;       // as the contact frame was drawn
    double brightness = 0.0;  // of the contact frame, 0..1
};

Landed landFirstSlap(float handspeed, Renderer& renderer, test::OffscreenGl& gl) {
    headless::Driver d(options(handspeed));
    d.start("moments");
    for (const char* line : kToTheMatch) d.perform(line);
    for (const char* line : kToTheFirstTurn) d.perform(line);
    d.perform("tap");
    Landed out;
    World& w = *d.world();
    for (int i = 0; i < 180 && w.presentation().cues.slap.count == 0; ++i) d.perform("frames 1");
    const SlapCue& cue = w.presentation().cues.slap;
    out.strength = cue.strength;
    out.frame = w.time().frame;
    renderer.drawFrame(w, gl.width(), gl.height());
    out.look = renderer.moment();
    std::vector<std::uint8_t> rgba;
    int fw = 0, fh = 0;
    if (renderer.readLastFrame(rgba, fw, fh)) {
        double sum = 0.0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        out.brightness = sum / (3.0 * 255.0 * static_cast<double>(rgba.size() / 4));
    }
    d.perform("wait 1");
    out.trace = d.traceLines();
    return out;
}

// The trace without what a slap's own strength decides: its figures, the sounds its index
// chooses and what is said about it.
std::vector<std::string> apartFromTheStrength(const std::vector<std::string>& trace) {
    std::vector<std::string> kept;
    for (const std::string& l : trace)
        if (l.find("\"kind\":\"slap\"") == std::string::npos && l.find("\"kind\":\"sound\"") == std::string::npos &&
            l.find("\"kind\":\"say\"") == std::string::npos)
            kept.push_back(l.substr(l.find("\"kind\"")));  // times are the same anyway
    return kept;
}

TEST(Moments, AStrongAndAWeakSlapDrawDifferentlyAtTheirContactFrameWhileTheirTracesAreTheSame) {
    test::OffscreenGl gl(270, 480);
    ASSERT_TRUE(gl.ok()) << gl.error();
    QuietLog log;
    Renderer renderer;
    ASSERT_TRUE(renderer.init(&log, 0, QualityPolicy::Full));
    renderer.keepFrames(true);
    const Landed weak = landFirstSlap(kWeakSpeed, renderer, gl);
    const Landed strong = landFirstSlap(kStrongSpeed, renderer, gl);
    ASSERT_EQ(weak.strength, 0);
    ASSERT_EQ(strong.strength, 4);
    EXPECT_EQ(weak.frame, strong.frame) << "the same landing";
    EXPECT_EQ(apartFromTheStrength(weak.trace), apartFromTheStrength(strong.trace));

    EXPECT_TRUE(weak.look.active && strong.look.active) << "drawn on the contact frame itself";
    EXPECT_GT(strong.look.burstScale, weak.look.burstScale * 1.5f);
    EXPECT_GT(strong.look.hitFlash, weak.look.hitFlash);
    EXPECT_GT(strong.look.screenFlash, 0.0f);
    EXPECT_EQ(weak.look.screenFlash, 0.0f) << "a weak slap does not flash the screen";
    EXPECT_GT(strong.look.sparks, 0);
    EXPECT_EQ(weak.look.sparks, 0);
    EXPECT_GT(strong.brightness, weak.brightness + 0.05) << "the strong frame flashes";
}

// ---- the hand and the head

// A shape's ball as drawn: its centre, and its reach toward a direction (an ellipsoid's
// support: the unit mesh scaled, turned and changed by the drawn pose).
struct Ball {
    Vec3 centre;
    Mat4 linear;
    float reach(Vec3 d) const {
        const Vec3 t{linear.at(0, 0) * d.x + linear.at(1, 0) * d.y + linear.at(2, 0) * d.z,
                     linear.at(0, 1) * d.x + linear.at(1, 1) * d.y + linear.at(2, 1) * d.z,
                     linear.at(0, 2) * d.x + linear.at(1, 2) * d.y + linear.at(2, 2) * d.z};
        return 0.5f * length(t);
    }
};
Ball ballOf(const SceneObject& o, const DrawnPose* pose) {
    const Vec3 size = o.shape()->size, l = o.lossyScale();
    Mat4 m = worldTurn({}, o.rotation());
    for (int r = 0; r < 3; ++r) {
        m.at(r, 0) *= size.x * l.x;
        m.at(r, 1) *= size.y * l.y;
        m.at(r, 2) *= size.z * l.z;
    }
    const DrawnPose::Change* c = pose ? pose->find(o.id()) : nullptr;
    if (c && c->moves) {
        m = c->move * m;
        return {c->move.transformPoint(o.position()), m};
    }
    return {o.position(), m};
}
// How deep two balls overlap (0 when apart).
float overlap(const Ball& a, const Ball& b) {
    const Vec3 d = b.centre - a.centre;
    const float gap = length(d);
    if (gap < 1e-6f) return 1.0f;
    const Vec3 u = d / gap;
    return std::max(0.0f, a.reach(u) + b.reach(u) - gap);
}
const SceneObject* handMesh(const SceneObject& hand) {
    for (const SceneObject* c : hand.children())
        if (c->shape() && c->shape()->kind == ShapeKind::Sphere) return c;
    return nullptr;
}

// Checks every frame of a match as it is about to be drawn.
struct HandsAndHeads : FrameHook {
    Moments moments;
    DrawnPose pose;
    int checked = 0, rawOverlaps = 0, drawnOverlaps = 0;
    float deepest = 0.0f;
    void onFrame(World& world) override {
        moments.update(world, pose);
        const SlapCue& s = world.presentation().cues.slap;
        const double age = world.time().unscaledTime - s.at;
        if (s.count == 0 || age <= 0.0 || age > 1.5) return;
        const SceneObject* hand = world.find(s.hand);
        const SceneObject* head = world.find(s.head);
        const SceneObject* mesh = hand ? handMesh(*hand) : nullptr;
        if (!mesh || !head || !head->shape()) return;
        ++checked;
        if (overlap(ballOf(*mesh, nullptr), ballOf(*head, nullptr)) > kSkin) ++rawOverlaps;
        const float drawn = overlap(ballOf(*mesh, &pose), ballOf(*head, &pose));
        deepest = std::max(deepest, drawn);
        if (drawn > kSkin) ++drawnOverlaps;
    }
    static constexpr float kSkin = 0.004f;  // a tenth of a head's radius
};

TEST(Moments, NoHandIsDrawnInsideAHeadAfterItsSlapLands) {
    for (std::uint64_t seed : {3u, 11u}) {
        headless::DriverOptions o;
        o.seed = seed;
        HandsAndHeads watch;
        o.afterBoot = [&watch](World& w) { w.addFrameHook(&watch); };
        headless::Driver d(o);
        ASSERT_TRUE(playMatch(d, "autoplay 0.8"));
        d.world()->removeFrameHook(&watch);
        EXPECT_GT(watch.checked, 200) << "frames after landings were looked at";
        EXPECT_GT(watch.rawOverlaps, 0) << "the world's own pose passes the hand through the head";
        EXPECT_EQ(watch.drawnOverlaps, 0) << "deepest " << watch.deepest << ", seed " << seed;
    }
}

// Seen from the match camera: a part of an arm from the elbow on (the upper arm keeps by
// the shoulder) in front of the beaten head and over it.
struct Sightline {
    int looked = 0, rawBlocked = 0, drawnBlocked = 0;
    bool blocked(World& world, const SlapCue& s, const DrawnPose* pose) {
        SceneFrame frame;
        buildSceneFrame(world, SceneView{}, frame, pose);
        const SceneObject* head = world.find(s.head);
        if (!frame.hasCamera || !head) return false;
        auto drawn = [&](const SceneObject& o) { return pose ? pose->drawnPoint(o, o.position()) : o.position(); };
        const Vec3 h = drawn(*head);
        const OnScreen at = project(frame, h);
        const Vec3 up = world.activeCamera()->rotation() * Vec3::up();
        const float headRadius = std::fabs(project(frame, h + up * 0.5f * head->shape()->size.y * head->lossyScale().y).at.y - at.at.y);
        for (std::uint64_t arm : {s.arm, s.otherArm}) {
            std::vector<const SceneObject*> todo{world.find(arm)};
            while (!todo.empty()) {
                const SceneObject* o = todo.back();
                todo.pop_back();
                if (!o) continue;
                for (const SceneObject* c : o->children()) todo.push_back(c);
                if (!o->shape() || o->parent()->id() == arm) continue;
                const Vec3 p = drawn(*o);
                const OnScreen part = project(frame, p);
                if (!part.visible || part.depth >= at.depth) continue;
                const float r = std::fabs(project(frame, p + up * 0.5f * o->shape()->size.x * o->lossyScale().x).at.y - part.at.y);
                if (std::hypot(part.at.x - at.at.x, part.at.y - at.at.y) < r + headRadius) return true;
            }
        }
        return false;
    }
};

TEST(Moments, TheWinnersCheeringArmsLeaveTheBeatenOpponentInSight) {
    int rawBlocked = 0, looked = 0;
    for (std::uint64_t seed : {3u, 5u, 8u}) {
        headless::DriverOptions o;
        o.seed = seed;
        o.initialSettings["playerslapstrength"] = 1000;  // one slap of 5 knocks the opponent out
        headless::Driver d(o);
        ASSERT_TRUE(playMatch(d, "autoplay 1.0"));
        World& w = *d.world();
        const SlapCue& s = w.presentation().cues.slap;
        ASSERT_TRUE(s.knockout && !s.onUser);
        Moments moments;
        DrawnPose pose;
        Sightline sight;
        // Up to the result panel, once the winner's arms have had a moment to swing clear.
        for (int i = 0; i < 60 * 4; ++i, d.perform("frames 1")) {
            moments.update(w, pose);
            if (w.time().unscaledTime - s.at < 0.4) continue;
            ++looked;
            rawBlocked += sight.blocked(w, s, nullptr) ? 1 : 0;
            EXPECT_FALSE(sight.blocked(w, s, &pose)) << "seed " << seed << ", " << w.time().unscaledTime - s.at << " s";
        }
    }
    EXPECT_GT(looked, 0);
    EXPECT_GT(rawBlocked, 0) << "the world's own pose raises an arm over the beaten head";
}

TEST(Moments, ReducedMotionKeepsTheAdditionsBriefAndStill) {
    headless::Driver d(options(kStrongSpeed, true));
    d.start("moments");
    for (const char* line : kToTheMatch) d.perform(line);
    for (const char* line : kToTheFirstTurn) d.perform(line);
    d.perform("tap");
    World& w = *d.world();
    for (int i = 0; i < 180 && w.presentation().cues.slap.count == 0; ++i) d.perform("frames 1");
    ASSERT_EQ(w.presentation().cues.slap.strength, 4);
    Moments moments;
    DrawnPose pose;
    float squash = 0.0f;
    bool flashed = false;
    for (int i = 0; i < 30; ++i) {
        moments.update(w, pose);
        const Moments::Look& look = moments.look();
        flashed = flashed || look.screenFlash > 0.0f;
        EXPECT_EQ(look.shake.x, 0.0f);
        EXPECT_EQ(look.shake.y, 0.0f);
        EXPECT_EQ(look.sparks, 0);
        EXPECT_LE(look.screenFlash, 0.25f) << "softer";
        squash = std::max(squash, std::fabs(look.headSquash));
        d.perform("frames 1");
    }
    EXPECT_TRUE(flashed) << "brief, not gone";
    EXPECT_EQ(squash, 0.0f);
}

}  // namespace
}  // namespace sd::render
