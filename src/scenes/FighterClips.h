// The fighters' animator controller: one clip for every value the fighter components set
// on "slap" (0-5), "effect" (0-6), "cheers" (0-4), "death" (0-2), "beforgettingslap"
// (0-1), "handsontable", "idleforslap" and "initialidle" (0). "initialidle" starts at 0,
// the others at 10 (off). One controller is shared by every fighter; the skeleton is the
// same for all twelve characters, so the slaps land the same way for each.
//
// The slap clips carry the slapping (right) hand through the other fighter's head between
// 0.3 s and 0.8 s after the clip starts: the hand's volume is switched on at 0.25 s, so it
// is well clear of the head then, and the landing comes from the sweep across the face.
#pragma once

#include <memory>

#include "scenes/FighterPose.h"
#include "engine/Animator.h"

namespace sd::content {

constexpr int kSlapClips = 6;
constexpr int kHitReactions = 7;
constexpr int kCheers = 5;
constexpr int kKnockouts = 3;
constexpr int kMenuIdles = 8;

std::shared_ptr<const AnimatorController> fighterController();
// The menu carousel's characters: "idle" 0-7.
std::shared_ptr<const AnimatorController> menuIdleController();

namespace poses {
BodyPose stand();
BodyPose handsOnTable();
BodyPose readyToSlap();
}  // namespace poses

}  // namespace sd::content
