// Where things stand in the match scene. The two camera poses of the user's and the
// opponent's turns are fixed; their sight lines cross a little in front of the origin. The
// opponent stands near that crossing, so both poses frame it in the middle, and the user's
// fighter stands between it and the cameras, low at the frame's edge like a shoulder in
// the foreground. The camera sits at y = 0.52, so people, table and referee are built a
// size smaller than the menu's figures to put the camera above the user's head.
#pragma once

#include "engine/Math.h"

namespace sd::content {

constexpr float kFighterScale = 0.64f;  // fighters, table and referee in the match
constexpr Vec3 kTableCentre{-0.07f, 0.0f, 0.14f};
constexpr float kFighterGap = 0.24f * kFighterScale;  // from the table's centre to each fighter's root, along z
// The referee stands at the table's +x end, back from it, outside both turn views; the toss
// camera frames him.
constexpr Vec3 kRefereePlace{0.36f, 0.0f, kTableCentre.z};

constexpr Vec3 fighterPlace(bool user) {
    return {kTableCentre.x, 0.0f, kTableCentre.z + (user ? kFighterGap : -kFighterGap)};
}

constexpr Vec3 matchScale() { return {kFighterScale, kFighterScale, kFighterScale}; }

}  // namespace sd::content
