// Where things stand in the match scene. The two camera poses of the user's and the
// opponent's turns are fixed; their sight lines cross a little off the origin, so the
// table sits there and the opponent stands where both poses see it near the middle of the
// frame, with the user's fighter at the frame's edge in the foreground.
#pragma once

#include "platform/Math.h"

namespace sd::content {

constexpr Vec3 kTableCentre{-0.08f, 0.0f, 0.09f};
constexpr float kFighterGap = 0.24f;  // from the table's centre to each fighter's root, along z
constexpr Vec3 kRefereePlace{kTableCentre.x + 0.44f, 0.0f, kTableCentre.z};

constexpr Vec3 fighterPlace(bool user) {
    return {kTableCentre.x, 0.0f, kTableCentre.z + (user ? kFighterGap : -kFighterGap)};
}

}  // namespace sd::content
