// The comic bursts of a frame, in two layers: the scene's, projected from their places in
// the world and drawn under the UI, and the screen's, drawn over it at their own places on
// the screen (the effects a panel's buttons show, seen while the panel covers the scene).
// Each burst plays once from the moment its object was shown (engine/Visual.h): it pops
// up, holds and fades out. With reduced motion it holds still at its size instead, and
// shows for a moment only.
#pragma once

#include <vector>

#include "render/SceneBatch.h"

namespace sd {
class World;
}

namespace sd::render {

class Moments;
class Painter;

// How a burst is drawn `age` seconds after it was shown, for one that plays `life` seconds
// (0: for as long as it is shown). Nothing is drawn when alpha is 0.
// How long a burst shows with reduced motion, in unscaled seconds.
constexpr double kStillBurstSeconds = 0.6;

struct BurstLook {
    float scale = 1.0f;
    float alpha = 1.0f;
};
BurstLook burstLook(double age, float life);

// Draws the scene's bursts (far to near, as projected), leaving out the screen's; returns
// how many were drawn. Given the moments (Moments.h) and the frame, a slap's own bursts
// take its strength's size and colour, and the one at the cheek stands where the hand met it.
int drawSceneBursts(Painter& p, const World& world, const std::vector<ProjectedBurst>& bursts,
                    const Moments* moments = nullptr, const SceneFrame* frame = nullptr);
// Draws every shown burst that stands on the screen, in creation order; returns how many.
int drawScreenBursts(Painter& p, const World& world);

}  // namespace sd::render
