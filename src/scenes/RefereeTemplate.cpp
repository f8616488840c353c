/*
 * Describes the referee's look, clips and coin, and packs them into a Template whose function
 * builds the whole figure when it runs. The animator controller is made once and shared, while the
 * rig, the coin in the hand and the Refree component belong to each figure. The hidden coin is
 * built straight into the world, apart from the template, but takes its shape and mass from the
 * same sources as the coin in the hand.
 */
#include "scenes/RefereeTemplate.h"

#include "scenes/Characters.h"
#include "scenes/FighterPose.h"
#include "scenes/FighterRig.h"
#include "scenes/MatchLayout.h"
#include "scenes/StageParts.h"
#include "rules/stage/Refree.h"

namespace sd::content {

namespace {

constexpr float kRefereeYaw = -90.0f;  // faces the table (-x)

const CharacterLook kReferee{"Referee", 0xe8c0a0, 0x303030, 0xf4f4f4, 0x202020, 0x304060,
                             HairStyle::Short, 1.0f, 1.0f, false, 0};

Shape coinShape() {
    Shape s;
    s.kind = ShapeKind::Disc;
    s.size = {0.07f, 0.008f, 0.07f};
    s.color = Color::rgb(0xffd23a);
    s.accent = Color::rgb(0xc08a10);
    return s;
}

// Makes a two-pose loop: b falls at half the period, and a is keyed at both ends so the wrap back
// to zero shows no jump. The clap, with a period of 0.4 s, has its hands apart at 0.2 s and
// together again at 0.4 s.
Clip loop2(const char* name, float period, const BodyPose& a, const BodyPose& b) {
    Clip c;
    c.name = name;
    c.duration = period;
    c.loop = true;
    addPoseKey(c, 0.0f, a);
    addPoseKey(c, period * 0.5f, b);
    addPoseKey(c, period, a);
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> refereeController() {
    // Built on the first call and kept for the rest of the run. The pointer is to const because
    // every referee shares this one controller.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "referee";
        // Each clip below is filed under one of these names with the value 1, and idle alone
        // starts at that value.
        c->defaults = {{"toss", kParameterOff}, {"idle", 1}, {"clap", kParameterOff}};
        BodyPose stand;
        stand.handR = {0.08f, 0.18f, -0.08f};
        stand.handL = {-0.08f, 0.18f, -0.08f};
        BodyPose breathe = stand;
        breathe.hips = {2.0f, 0.0f, 0.0f};
        breathe.head = {-3.0f, 8.0f, 0.0f};
        Clip idle = loop2("ref_idle", 2.4f, stand, breathe);
        c->clips[{"idle", 1}] = idle;
        c->rest = idle;

        // The toss, timed to the match's steps: coin shown at 1.5 s, flicked at 2.5 s.
        Clip toss;
        toss.name = "ref_toss";
        toss.duration = 4.0f;
        BodyPose ready = stand;
        ready.handR = {0.13f, 0.36f, 0.16f};
        ready.wristR = {-60.0f, 0.0f, 0.0f};
        ready.head = {22.0f, 0.0f, 0.0f};
        BodyPose flick = ready;
        flick.handR = {0.13f, 0.45f, 0.17f};
        flick.wristR = {-100.0f, 0.0f, 0.0f};
        flick.head = {-30.0f, 0.0f, 0.0f};
        // Copied from the flick, so the wrist stays turned back while the eyes follow the coin.
        // The pointing pose starts from the standing one instead, which clears the turns of wrist
        // and head.
        BodyPose watch = flick;
        watch.head = {-40.0f, 0.0f, 0.0f};
        watch.handR = {0.14f, 0.38f, 0.15f};
        BodyPose point = stand;
        point.handR = {0.2f, 0.42f, 0.2f};
        addPoseKey(toss, 0.0f, stand);
        addPoseKey(toss, 0.9f, ready);
        // The same pose as at 0.9 s, so the hand holds still until 2.45 s. Without this key it
        // would drift towards the flick from 0.9 s on. The upward move then takes 0.15 s, and the
        // 2.5 s mark falls inside it.
        addPoseKey(toss, 2.45f, ready);
        addPoseKey(toss, 2.6f, flick);
        addPoseKey(toss, 3.4f, watch);
        addPoseKey(toss, 4.0f, point);
        c->clips[{"toss", 1}] = toss;

        BodyPose clapA = stand;
        clapA.handR = {0.02f, 0.4f, 0.16f};
        clapA.handL = {-0.02f, 0.4f, 0.16f};
        BodyPose clapB = stand;
        clapB.handR = {0.12f, 0.42f, 0.14f};
        clapB.handL = {-0.12f, 0.42f, 0.14f};
        clapB.head = {-8.0f, 0.0f, 0.0f};
        c->clips[{"clap", 1}] = loop2("ref_clap", 0.4f, clapA, clapB);
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

Template refereeTemplate() {
    return Template{"refree", [](World& w) -> SceneObject& {
                        RigParts r = buildRig(w, "refree", kReferee, kRefereePlace, kRefereeYaw, true);
                        // The scale sits on the root, so the parts hung below it follow, and their
                        // offsets are written in the rig's own units.
                        r.root->localScale = matchScale();
                        // Stripes on the shirt and a whistle, so he reads as the referee.
                        SceneObject* torso = r.root->findChild("torso");
                        // The stripes' centres come at heights 0.03, 0.085 and 0.14 in the torso's
                        // space.
                        for (int i = 0; i < 3; ++i)
                            prop(w, torso, "stripe" + std::to_string(i), ShapeKind::Box,
                                 {0.0f, 0.03f + 0.055f * static_cast<float>(i), 0.0f}, {0.185f, 0.022f, 0.125f},
                                 0x202020);
                        prop(w, torso, "whistle", ShapeKind::Cylinder, {0.03f, 0.16f, 0.065f},
                             {0.016f, 0.03f, 0.016f}, 0xffd23a);
                        r.root->addAnimator(refereeController());
                        // A child of the right hand, so the coin follows the hand through the toss
                        // clip's poses.
                        SceneObject& coin = w.create("coin", r.handR);
                        coin.localPosition = {-0.02f, -0.05f, 0.03f};
                        coin.setShape(coinShape());
                        coin.addBody().mass = kCoinMass;
                        coin.setActive(false);
                        Refree& ref = r.root->add<Refree>();
                        ref.coin = &coin;
                        return *r.root;
                    }};
}

SceneObject& buildHiddenCoin(World& w) {
    SceneObject& coin = w.create("hiddenCoin");
    // This coin has no parent to scale it, so its offset from the referee's place is multiplied by
    // the fighter scale here.
    coin.localPosition = kRefereePlace + Vec3{-0.14f, 0.75f, 0.0f} * kFighterScale;
    coin.setShape(coinShape());
    coin.addBody().mass = kCoinMass;
    coin.setActive(false);
    return coin;
}

}  // namespace sd::content
