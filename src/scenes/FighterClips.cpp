/*
 * Builds the animation clips for the fighters and packs them into two controllers, one for the
 * match and one for the menu. A clip is a short list of timed body poses; a pose is usually made
 * by copying a base pose and changing a few fields, and addPoseKey turns it into track keys. The
 * controllers file each clip under a parameter name and a value, so the order in which slaps,
 * reactions, cheers and knockouts are listed is the numbering callers select by. Each controller
 * is built on first use and shared from then on.
 */
#include "scenes/FighterClips.h"

#include <string>
#include <utility>
#include <vector>

namespace sd::content {

namespace {

using Keys = std::vector<std::pair<float, BodyPose>>;

// Duration is given separately from the key times, so a clip may run on after its last key, as
// ko_back does (last key 0.9, duration 1.2). Callers list their keys in rising time order.
Clip makeClip(const std::string& name, float duration, bool loop, const Keys& keys) {
    Clip c;
    c.name = name;
    c.duration = duration;
    c.loop = loop;
    for (const auto& [t, p] : keys) addPoseKey(c, t, p);
    return c;
}

// A template rather than a std::function: each edit inlines to its few stores instead of
// bringing a wrapper class of its own into the build.
template <typename Edit>
BodyPose with(BodyPose p, const Edit& edit) {
    // The pose arrives by value, so the edit changes a copy and one base can seed many variants.
    edit(p);
    return p;
}

// ---- slaps --------------------------------------------------------------------------
// Every slap: from the ready stance, a wind-up, a key just before the face and one just
// past it (the sweep between them crosses the head), a follow-through and a settle.
struct Slap {
    const char* name;
    // Seconds from the start of the clip, which must rise from left to right. settleAt is also the
    // clip's duration.
    float windupAt, preAt, postAt, followAt, settleAt;
    // Right-hand positions, with positive x on the fighter's right and positive z forward. The x
    // changes sign between preHand and postHand, which is what carries the palm across the face.
    Vec3 windupHand, preHand, postHand, followHand;
    // Torso turns in degrees about y. The two have opposite signs, so the shoulders unwind through
    // the strike; the backhand has both reversed.
    float windupTwist, strikeTwist;
    // Forward hips pitch at the strike, in degrees; the key before it uses 0.7 of this and the
    // follow-through half.
    float lean;
    Vec3 extraHips;  // hips turn of the wind-up (spinning slaps)
};

Clip slapClip(const Slap& s) {
    // All poses up to the follow-through derive from this one, so any field an edit leaves out
    // keeps its ready value. None of the edits touches the left hand, which therefore stays
    // planted on the table for the whole slap.
    BodyPose ready = poses::readyToSlap();
    BodyPose windup = with(ready, [&](BodyPose& p) {
        p.torso = {0.0f, s.windupTwist, 0.0f};
        // Every wind-up leans back 2 degrees. slap_spin adds a 20 degree turn, giving {-2, 20, 0};
        // the others add nothing.
        p.hips = Vec3{-2.0f, 0.0f, 0.0f} + s.extraHips;
        p.head = {0.0f, -8.0f, 0.0f};
        p.handR = s.windupHand;
        p.wristR = {0.0f, 0.0f, -20.0f};
    });
    BodyPose pre = with(ready, [&](BodyPose& p) {
        // Only a fifth of the twist is used before contact, so most of the turn falls between the
        // pre and post keys. The forehand goes from 35 at the wind-up to -6, then -30.
        p.torso = {0.0f, s.strikeTwist * 0.2f, 0.0f};
        p.hips = {s.lean * 0.7f, 0.0f, 0.0f};
        p.handR = s.preHand;
    });
    BodyPose post = with(ready, [&](BodyPose& p) {
        p.torso = {0.0f, s.strikeTwist, 0.0f};
        p.hips = {s.lean, 0.0f, 0.0f};
        p.head = {0.0f, 6.0f, 0.0f};
        p.handR = s.postHand;
        p.wristR = {0.0f, 0.0f, 15.0f};
    });
    // Starts from post rather than ready, so the head and wrist hold their strike angles while the
    // body carries on: the forehand's twist grows from -30 to -34.5 as its lean drops from 15 to
    // 7.5.
    BodyPose follow = with(post, [&](BodyPose& p) {
        p.torso = {0.0f, s.strikeTwist * 1.15f, 0.0f};
        p.hips = {s.lean * 0.5f, 0.0f, 0.0f};
        p.handR = s.followHand;
    });
    // The clip ends near the table pose with the right hand still slightly raised, at 0.32 against
    // 0.275 when resting.
    BodyPose settle = with(poses::handsOnTable(), [](BodyPose& p) { p.handR = {0.15f, 0.32f, 0.14f}; });
    return makeClip(s.name, s.settleAt, false,
                    {{0.0f, ready}, {s.windupAt, windup}, {s.preAt, pre}, {s.postAt, post}, {s.followAt, follow},
                     {s.settleAt, settle}});
}

// An entry's position is the value of the "slap" parameter that plays it. fighterController reads
// kSlapClips entries without a bounds check and treats entry 3 as the feint, so keep the feint
// there and the list at least that long.
std::vector<Slap> slaps() {
    return {
        // A flat forehand at cheek height.
        {"slap_forehand", 0.25f, 0.40f, 0.50f, 0.66f, 1.2f, {0.30f, 0.52f, -0.06f}, {0.22f, 0.47f, 0.34f},
         {-0.13f, 0.43f, 0.36f}, {-0.22f, 0.34f, 0.22f}, 35.0f, -30.0f, 15.0f, {}},
        // Overhead: from above the head, chopping down across the face.
        {"slap_overhead", 0.30f, 0.48f, 0.58f, 0.74f, 1.3f, {0.18f, 0.70f, 0.0f}, {0.15f, 0.58f, 0.34f},
         {-0.07f, 0.33f, 0.37f}, {-0.14f, 0.24f, 0.22f}, 20.0f, -20.0f, 18.0f, {}},
        // Backhand: the arm folds across the chest, then sweeps outward.
        {"slap_backhand", 0.28f, 0.44f, 0.54f, 0.70f, 1.25f, {-0.16f, 0.48f, 0.12f}, {-0.16f, 0.46f, 0.34f},
         {0.18f, 0.44f, 0.34f}, {0.28f, 0.46f, 0.16f}, -40.0f, 25.0f, 14.0f, {}},
        // Double pump: a feint forward, back again, then the real thing.
        {"slap_feint", 0.46f, 0.58f, 0.68f, 0.84f, 1.4f, {0.32f, 0.54f, -0.08f}, {0.22f, 0.46f, 0.34f},
         {-0.13f, 0.42f, 0.36f}, {-0.22f, 0.33f, 0.22f}, 38.0f, -32.0f, 15.0f, {}},
        // Spinning haymaker: hips and shoulders wound far back.
        {"slap_spin", 0.36f, 0.55f, 0.65f, 0.82f, 1.4f, {0.24f, 0.50f, -0.16f}, {0.22f, 0.48f, 0.34f},
         {-0.14f, 0.42f, 0.36f}, {-0.26f, 0.36f, 0.18f}, 55.0f, -38.0f, 16.0f, {0.0f, 20.0f, 0.0f}},
        // Quick snap with little wind-up.
        {"slap_snap", 0.16f, 0.33f, 0.42f, 0.56f, 1.0f, {0.28f, 0.50f, 0.04f}, {0.22f, 0.46f, 0.34f},
         {-0.13f, 0.43f, 0.36f}, {-0.2f, 0.36f, 0.24f}, 25.0f, -28.0f, 14.0f, {}},
    };
}

// The feint gets its extra pump between the ready pose and the real wind-up.
Clip feintClip(const Slap& s) {
    Clip c = slapClip(s);
    // The pump pushes the hand forward to z = 0.14 from 0.02 and turns the shoulders most of the
    // way to square, so it looks like a slap starting.
    BodyPose pump = with(poses::readyToSlap(), [](BodyPose& p) {
        p.torso = {0.0f, 5.0f, 0.0f};
        p.hips = {6.0f, 0.0f, 0.0f};
        p.handR = {0.26f, 0.48f, 0.14f};
    });
    // A scratch clip lets addPoseKey split the pose into tracks in the usual way; each track then
    // holds the single key to be copied over.
    Clip extra;
    // Must fall between the ready key at 0 and the feint's wind-up at 0.46.
    addPoseKey(extra, 0.26f, pump);
    // Tracks are matched by bone. Inserting at position 1, straight after the ready key, keeps the
    // times in order: 0, 0.26, 0.46, 0.58 and so on. Appending instead would put 0.26 after 1.4.
    for (Track& t : c.tracks)
        for (const Track& e : extra.tracks)
            if (e.bone == t.bone) t.keys.insert(t.keys.begin() + 1, e.keys.front());
    return c;
}

// ---- hit reactions -------------------------------------------------------------------
Clip reaction(const std::string& name, const BodyPose& hit, const BodyPose& mid) {
    // All reactions made here share one rhythm: from the table pose to the full hit in 0.09 s,
    // then a slower recovery through mid at 0.45 to the end at 1.3.
    BodyPose table = poses::handsOnTable();
    // The fighter doesn't come back quite straight: the head stays a few degrees off as an
    // after-effect.
    BodyPose end = with(table, [](BodyPose& p) { p.head = {4.0f, -4.0f, 3.0f}; });
    return makeClip(name, 1.3f, false, {{0.0f, table}, {0.09f, hit}, {0.45f, mid}, {1.3f, end}});
}

// List position is the value of the "effect" parameter, and at least kHitReactions entries are
// needed.
std::vector<Clip> reactions() {
    const BodyPose t = poses::handsOnTable();
    std::vector<Clip> out;
    // 0, 1: the head snaps to one side or the other.
    auto snap = [&](float side) {
        return reaction("hit_snap", with(t, [&](BodyPose& p) {
                            // The sign of side flips the turn and the roll but not the backward
                            // tilt: 1 gives {-10, -45, 22} and -1 gives {-10, 45, -22}.
                            p.head = {-10.0f, -45.0f * side, 22.0f * side};
                            p.torso = {0.0f, -15.0f * side, 0.0f};
                            p.hips = {-6.0f, 0.0f, 0.0f};
                        }),
                        with(t, [&](BodyPose& p) {
                            p.head = {0.0f, -20.0f * side, 10.0f * side};
                            p.torso = {0.0f, -6.0f * side, 0.0f};
                        }));
    };
    // Both clips carry the name hit_snap; the controller tells them apart by index, not by name.
    out.push_back(snap(1.0f));
    out.push_back(snap(-1.0f));
    // 2: knocked back with the arms flung up.
    out.push_back(reaction("hit_back", with(t, [](BodyPose& p) {
                               p.hips = {-18.0f, 0.0f, 0.0f};
                               p.head = {-25.0f, 0.0f, 0.0f};
                               p.handR = {0.24f, 0.52f, 0.02f};
                               p.handL = {-0.24f, 0.52f, 0.02f};
                           }),
                           with(t, [](BodyPose& p) {
                               // Built from the table pose, not from the hit, so the hands are
                               // already back down by 0.45 while the body still leans away.
                               p.hips = {-6.0f, 0.0f, 0.0f};
                               p.head = {-8.0f, 0.0f, 0.0f};
                           })));
    // 3: spun round by the blow.
    out.push_back(reaction("hit_spin", with(t, [](BodyPose& p) {
                               // The torso's 60 degrees and the head's 35 add up, so the face
                               // turns further than the shoulders. The left hand is pulled off the
                               // table and behind the body.
                               p.torso = {0.0f, 60.0f, 0.0f};
                               p.head = {0.0f, 35.0f, -10.0f};
                               p.handL = {-0.2f, 0.35f, -0.05f};
                           }),
                           with(t, [](BodyPose& p) {
                               p.torso = {0.0f, 20.0f, 0.0f};
                               p.head = {0.0f, 10.0f, 0.0f};
                           })));
    // 4: wobbling head.
    {
        // Swings that change side need more keys than reaction() offers, so this clip is keyed
        // directly. The roll goes 28, -24, 12, -24 and then back to rest, with the hips tipping
        // the same way on the larger swings.
        BodyPose a = with(t, [](BodyPose& p) { p.head = {0.0f, 0.0f, 28.0f}; p.hips = {-4.0f, 0.0f, 5.0f}; });
        BodyPose b = with(t, [](BodyPose& p) { p.head = {0.0f, 0.0f, -24.0f}; p.hips = {-4.0f, 0.0f, -5.0f}; });
        BodyPose c = with(t, [](BodyPose& p) { p.head = {0.0f, 0.0f, 12.0f}; });
        out.push_back(makeClip("hit_wobble", 1.3f, false,
                               {{0.0f, t}, {0.08f, a}, {0.25f, b}, {0.42f, c}, {0.6f, b}, {1.3f, t}}));
    }
    // 5: dazed, eyes rolling with the head.
    {
        // The two poses oppose each other on every axis they set, so playing a, b, a rolls the
        // head around rather than just nodding it.
        BodyPose a = with(t, [](BodyPose& p) { p.head = {15.0f, 20.0f, 10.0f}; p.hips = {4.0f, 0.0f, 6.0f}; });
        BodyPose b = with(t, [](BodyPose& p) { p.head = {-10.0f, -15.0f, -12.0f}; p.hips = {-3.0f, 0.0f, -6.0f}; });
        out.push_back(makeClip("hit_dazed", 1.3f, false, {{0.0f, t}, {0.1f, a}, {0.4f, b}, {0.7f, a}, {1.3f, t}}));
    }
    // 6: a hand flies to the stinging cheek.
    out.push_back(reaction("hit_cheek", with(t, [](BodyPose& p) {
                               p.head = {5.0f, -35.0f, 18.0f};
                               p.handL = {-0.06f, 0.44f, 0.1f};
                               p.hips = {-5.0f, 0.0f, 0.0f};
                           }),
                           with(t, [](BodyPose& p) {
                               p.head = {5.0f, -20.0f, 10.0f};
                               // The hand stays almost where it was in the hit pose while the head
                               // eases back from -35 to -20, so the cheek looks held for a moment
                               // before the hand returns to the table.
                               p.handL = {-0.07f, 0.43f, 0.09f};
                           })));
    return out;
}

// ---- cheers, knockouts, poses -----------------------------------------------------------
Clip loopOf(const std::string& name, float period, const BodyPose& a, const BodyPose& b) {
    // The pose a is keyed at both ends and b halfway, so the loop has no seam. The period covers
    // the full there-and-back movement.
    return makeClip(name, period, true, {{0.0f, a}, {period * 0.5f, b}, {period, a}});
}

// List position is the value of the "cheers" parameter. menuIdleController also picks entries 0, 2
// and 3 by number, so reordering this list changes the menu as well as the match.
std::vector<Clip> cheers() {
    const BodyPose s = poses::stand();
    std::vector<Clip> out;
    out.push_back(loopOf("cheer_armsup", 0.6f, with(s, [](BodyPose& p) {
                             p.handR = {0.16f, 0.72f, 0.05f};
                             p.handL = {-0.16f, 0.72f, 0.05f};
                             p.head = {-15.0f, 0.0f, 0.0f};
                         }),
                         with(s, [](BodyPose& p) {
                             p.handR = {0.2f, 0.62f, 0.02f};
                             p.handL = {-0.2f, 0.62f, 0.02f};
                             // The body rises as the hands dip, which gives the cheer its bounce.
                             p.hipsShift = {0.0f, 0.012f, 0.0f};
                         })));
    out.push_back(loopOf("cheer_fistpump", 0.5f, with(s, [](BodyPose& p) {
                             // Only the right hand is set; the left keeps its place from the
                             // standing pose.
                             p.handR = {0.12f, 0.72f, 0.05f};
                             p.head = {-10.0f, 10.0f, 0.0f};
                         }),
                         with(s, [](BodyPose& p) {
                             p.handR = {0.18f, 0.5f, 0.08f};
                             p.torso = {0.0f, 10.0f, 0.0f};
                         })));
    out.push_back(loopOf("cheer_flex", 0.9f, with(s, [](BodyPose& p) {
                             p.handR = {0.2f, 0.5f, 0.0f};
                             p.handL = {-0.2f, 0.5f, 0.0f};
                             p.torso = {0.0f, 12.0f, 0.0f};
                         }),
                         with(s, [](BodyPose& p) {
                             p.handR = {0.2f, 0.48f, 0.02f};
                             p.handL = {-0.2f, 0.48f, 0.02f};
                             // The fists barely move between the two poses; the show comes from
                             // the torso swinging 12 degrees each way.
                             p.torso = {0.0f, -12.0f, 0.0f};
                         })));
    out.push_back(loopOf("cheer_clap", 0.36f, with(s, [](BodyPose& p) {
                             // The hands are 0.04 apart here and 0.22 apart in the other pose, so
                             // they meet once per 0.36 s loop.
                             p.handR = {0.02f, 0.44f, 0.18f};
                             p.handL = {-0.02f, 0.44f, 0.18f};
                         }),
                         with(s, [](BodyPose& p) {
                             p.handR = {0.11f, 0.45f, 0.16f};
                             p.handL = {-0.11f, 0.45f, 0.16f};
                         })));
    out.push_back(loopOf("cheer_dance", 0.8f, with(s, [](BodyPose& p) {
                             // The second pose mirrors this one: hips roll the other way and the
                             // hands swap their high and low places.
                             p.hips = {0.0f, 0.0f, 8.0f};
                             p.handR = {0.14f, 0.7f, 0.0f};
                             p.handL = {-0.2f, 0.3f, 0.05f};
                         }),
                         with(s, [](BodyPose& p) {
                             p.hips = {0.0f, 0.0f, -8.0f};
                             p.handR = {0.2f, 0.3f, 0.05f};
                             p.handL = {-0.14f, 0.7f, 0.0f};
                         })));
    return out;
}

// List position is the value of the "death" parameter. These clips don't loop and their last key
// is the fallen pose, with no key that brings the fighter back up.
std::vector<Clip> knockouts() {
    const BodyPose t = poses::handsOnTable();
    std::vector<Clip> out;
    // 0: toppling backward (a push throws the whole body too).
    out.push_back(makeClip("ko_back", 1.2f, false,
                           {{0.0f, t},
                            {0.25f, with(t, [](BodyPose& p) {
                                 p.hips = {-30.0f, 0.0f, 0.0f};
                                 p.head = {-30.0f, 0.0f, 0.0f};
                                 p.handR = {0.26f, 0.55f, 0.0f};
                                 p.handL = {-0.26f, 0.55f, 0.0f};
                             })},
                            {0.9f, with(t, [](BodyPose& p) {
                                 p.hips = {-80.0f, 0.0f, 0.0f};
                                 // Pitching the hips only turns the body where it stands; this
                                 // shift is what lowers it and carries it backward.
                                 p.hipsShift = {0.0f, -0.13f, -0.1f};
                                 p.head = {-15.0f, 20.0f, 0.0f};
                                 p.handR = {0.3f, 0.25f, -0.2f};
                                 p.handL = {-0.3f, 0.25f, -0.2f};
                             })}}));
    // 1: slumping face down onto the table.
    out.push_back(makeClip("ko_slump", 1.4f, false,
                           {{0.0f, t},
                            {0.4f, with(t, [](BodyPose& p) {
                                 // A small recoil first: negative pitch leans back, and the next
                                 // key swings it to 55 forward.
                                 p.hips = {-8.0f, 0.0f, 0.0f};
                                 p.head = {-20.0f, 0.0f, 20.0f};
                             })},
                            {1.1f, with(t, [](BodyPose& p) {
                                 p.hips = {55.0f, 0.0f, 0.0f};
                                 p.hipsShift = {0.0f, -0.03f, 0.0f};
                                 p.head = {25.0f, 0.0f, 35.0f};
                                 // The hands slide out to 0.27 on either side, clear of the head
                                 // as it comes down between them.
                                 p.handR = {0.27f, 0.28f, 0.26f};
                                 p.handL = {-0.27f, 0.28f, 0.26f};
                             })}}));
    // 2: spinning round and collapsing sideways across the table (on the floor behind it
    // the table would hide the whole fall from the user's view).
    out.push_back(makeClip("ko_spin", 1.4f, false,
                           {{0.0f, t},
                            {0.35f, with(t, [](BodyPose& p) {
                                 // The spin begins in the torso alone. By the next key the hips
                                 // have taken over 50 degrees of turn and the torso has dropped to
                                 // 30, so the feet seem to follow the shoulders.
                                 p.torso = {0.0f, 90.0f, 0.0f};
                                 p.head = {0.0f, 40.0f, 0.0f};
                                 p.handR = {0.3f, 0.45f, 0.0f};
                             })},
                            {0.7f, with(t, [](BodyPose& p) {
                                 p.hips = {10.0f, 50.0f, 25.0f};
                                 p.torso = {0.0f, 30.0f, 0.0f};
                                 p.head = {0.0f, 30.0f, 30.0f};
                                 p.handR = {0.32f, 0.4f, 0.05f};
                                 p.handL = {-0.25f, 0.35f, 0.15f};
                             })},
                            {1.1f, with(t, [](BodyPose& p) {
                                 p.hips = {45.0f, 25.0f, 35.0f};
                                 // The shift is small, 0.04 down and 0.03 forward, because the
                                 // body ends up on the table rather than sinking to the floor.
                                 p.hipsShift = {0.04f, -0.04f, 0.03f};
                                 p.head = {10.0f, 20.0f, 45.0f};
                                 p.handR = {0.32f, 0.27f, 0.16f};
                                 p.handL = {-0.12f, 0.27f, 0.3f};
                             })}}));
    return out;
}

}  // namespace

namespace poses {

// The default pose, used as the base for cheers and menu idles, where the hands are free of the
// table.
BodyPose stand() { return BodyPose{}; }

BodyPose handsOnTable() {
    BodyPose p;
    p.hips = {8.0f, 0.0f, 0.0f};
    // The height 0.275 is a hair above kTableTop, 0.26, so the palms rest on the surface. The
    // brace poses in fighterController repeat this height as a literal and must be changed along
    // with it.
    p.handR = {0.12f, 0.275f, 0.19f};
    p.handL = {-0.12f, 0.275f, 0.19f};
    return p;
}

BodyPose readyToSlap() {
    // Starting from the table pose keeps the left hand planted. This pose is both the first key of
    // the slaps and the start of the idleforslap loop, so a slap can follow the idle without a
    // large jump.
    BodyPose p = handsOnTable();
    p.hips = {5.0f, 0.0f, 0.0f};
    p.torso = {0.0f, 20.0f, 0.0f};
    p.head = {0.0f, -6.0f, 0.0f};
    p.handR = {0.24f, 0.5f, 0.02f};
    p.wristR = {0.0f, 0.0f, -15.0f};
    return p;
}

}  // namespace poses

std::shared_ptr<const AnimatorController> fighterController() {
    // A function-local static is built once, on the first call, and its initialisation is
    // thread-safe. The controller is handed out as const because all its users share it.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "fighter";
        // These parameters start switched off, so none of their clips is selected until a caller
        // sets a value. initialidle starts at 0 instead, which picks the standing idle straight
        // away.
        for (const char* p : {"slap", "effect", "cheers", "handsontable", "idleforslap", "beforgettingslap", "death"})
            c->defaults[p] = kParameterOff;
        c->defaults["initialidle"] = 0;

        std::vector<Slap> s = slaps();
        // Entry 3 takes the feint's route to gain its extra key; the others are built directly.
        for (int i = 0; i < kSlapClips; ++i)
            c->clips[{"slap", i}] = i == 3 ? feintClip(s[3]) : slapClip(s[static_cast<std::size_t>(i)]);
        std::vector<Clip> r = reactions();
        // The index is not checked here or in the two loops below: each count constant must be no
        // larger than the list it reads, which now hold 7 reactions, 5 cheers and 3 knockouts.
        for (int i = 0; i < kHitReactions; ++i) c->clips[{"effect", i}] = r[static_cast<std::size_t>(i)];
        std::vector<Clip> ch = cheers();
        for (int i = 0; i < kCheers; ++i) c->clips[{"cheers", i}] = ch[static_cast<std::size_t>(i)];
        std::vector<Clip> ko = knockouts();
        for (int i = 0; i < kKnockouts; ++i) c->clips[{"death", i}] = ko[static_cast<std::size_t>(i)];

        const BodyPose table = poses::handsOnTable();
        // Slow breathing over the table. It begins in the same pose as the reactions, so a hit can
        // cut in with little visible jump.
        c->clips[{"handsontable", 0}] = loopOf("handsontable", 2.4f, table, with(table, [](BodyPose& p) {
                                                   p.hips = {9.5f, 0.0f, 0.0f};
                                                   p.head = {2.0f, 3.0f, 0.0f};
                                               }));
        const BodyPose ready = poses::readyToSlap();
        c->clips[{"idleforslap", 0}] = loopOf("idleforslap", 1.0f, ready, with(ready, [](BodyPose& p) {
                                                  p.hipsShift = {0.0f, 0.006f, 0.0f};
                                                  p.handR = {0.25f, 0.53f, 0.0f};
                                                  p.torso = {0.0f, 24.0f, 0.0f};
                                              }));
        // Value 0 is the nervous brace: a 0.3 s loop between nearly equal poses, with the hips
        // moving only half a degree, which reads as trembling. The hands are the same in both
        // poses, so they stay put on the table.
        c->clips[{"beforgettingslap", 0}] =
            loopOf("brace", 0.3f, with(table, [](BodyPose& p) {
                       p.hips = {-6.0f, 0.0f, 0.0f};
                       p.head = {12.0f, 0.0f, 0.0f};
                       p.handR = {0.14f, 0.275f, 0.17f};
                       p.handL = {-0.14f, 0.275f, 0.17f};
                   }),
                   with(table, [](BodyPose& p) {
                       p.hips = {-6.5f, 0.0f, 0.5f};
                       p.head = {12.0f, 2.0f, 1.0f};
                       p.handR = {0.14f, 0.275f, 0.17f};
                       p.handL = {-0.14f, 0.275f, 0.17f};
                   }));
        // Value 1 of the same parameter is a taunt. It starts from the standing pose, hands off
        // the table, and sways the head from a roll of 8 to -6.
        c->clips[{"beforgettingslap", 1}] = loopOf("taunt", 1.2f, with(poses::stand(), [](BodyPose& p) {
                                                       p.hips = {-5.0f, 0.0f, 0.0f};
                                                       p.head = {-15.0f, 0.0f, 8.0f};
                                                       p.handR = {0.15f, 0.2f, -0.02f};
                                                       p.handL = {-0.15f, 0.2f, -0.02f};
                                                   }),
                                                   with(poses::stand(), [](BodyPose& p) {
                                                       p.hips = {-5.0f, 0.0f, 0.0f};
                                                       p.head = {-15.0f, 10.0f, -6.0f};
                                                       p.handR = {0.15f, 0.2f, -0.02f};
                                                       p.handL = {-0.15f, 0.2f, -0.02f};
                                                   }));
        const BodyPose stand = poses::stand();
        Clip idle = loopOf("initialidle", 2.0f, stand, with(stand, [](BodyPose& p) {
                               p.hips = {2.0f, 0.0f, 0.0f};
                               p.hipsShift = {0.0f, 0.004f, 0.0f};
                               p.head = {-3.0f, 5.0f, 0.0f};
                           }));
        c->clips[{"initialidle", 0}] = idle;
        // The resting clip is the same one as initialidle 0, so the fighter looks alike whichever
        // of the two is playing.
        c->rest = idle;
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> menuIdleController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "menu idle";
        // Starts at 0, so a menu figure breathes from the outset without any call.
        c->defaults["idle"] = 0;
        const BodyPose s = poses::stand();
        // Three of the cheers are reused below as menu idles, so changes to their poses show up
        // here too.
        std::vector<Clip> ch = cheers();
        std::vector<Clip> idles;
        idles.push_back(loopOf("breathe", 2.0f, s, with(s, [](BodyPose& p) {
                                   p.hips = {2.0f, 0.0f, 0.0f};
                                   p.head = {-4.0f, 6.0f, 0.0f};
                               })));
        idles.push_back(loopOf("guard", 0.7f, with(s, [](BodyPose& p) {
                                   // The left hand is held 0.02 further forward than the right in
                                   // both poses, for a boxer's staggered guard.
                                   p.handR = {0.09f, 0.45f, 0.14f};
                                   p.handL = {-0.09f, 0.45f, 0.16f};
                               }),
                               with(s, [](BodyPose& p) {
                                   p.hipsShift = {0.0f, 0.01f, 0.0f};
                                   p.handR = {0.09f, 0.47f, 0.12f};
                                   p.handL = {-0.09f, 0.47f, 0.14f};
                               })));
        idles.push_back(loopOf("wave", 0.8f, with(s, [](BodyPose& p) { p.handR = {0.24f, 0.62f, 0.05f}; }),
                               with(s, [](BodyPose& p) {
                                   p.handR = {0.14f, 0.66f, 0.06f};
                                   p.head = {0.0f, 0.0f, -6.0f};
                               })));
        // The flexing cheer, which becomes idle 3.
        idles.push_back(ch[2]);
        idles.push_back(loopOf("hands on hips", 1.6f, with(s, [](BodyPose& p) {
                                   p.handR = {0.15f, 0.2f, -0.02f};
                                   p.handL = {-0.15f, 0.2f, -0.02f};
                               }),
                               with(s, [](BodyPose& p) {
                                   p.handR = {0.15f, 0.2f, -0.02f};
                                   p.handL = {-0.15f, 0.2f, -0.02f};
                                   p.head = {-8.0f, -10.0f, 0.0f};
                               })));
        idles.push_back(loopOf("arms crossed", 1.8f, with(s, [](BodyPose& p) {
                                   // The hands change sides, right at negative x and left at
                                   // positive, and sit 0.02 apart in height so the forearms don't
                                   // run through each other.
                                   p.handR = {-0.06f, 0.3f, 0.09f};
                                   p.handL = {0.06f, 0.32f, 0.09f};
                               }),
                               with(s, [](BodyPose& p) {
                                   p.handR = {-0.06f, 0.3f, 0.09f};
                                   p.handL = {0.06f, 0.32f, 0.09f};
                                   p.head = {-6.0f, 8.0f, 4.0f};
                               })));
        // Arms up and clapping fill idles 6 and 7. The list then has 8 entries, the most
        // kMenuIdles may ask for.
        idles.push_back(ch[0]);
        idles.push_back(ch[3]);
        for (int i = 0; i < kMenuIdles; ++i) c->clips[{"idle", i}] = idles[static_cast<std::size_t>(i)];
        // The breathing loop is both idle 0 and the resting clip.
        c->rest = idles[0];
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

}  // namespace sd::content
