// The coin flight: moveCoins makes a copy of the match's coin burst at the coin
// counter's place in the world, and every frame eases that copy toward it. The
// destination is worked out at the start of every match; the copy ends with its scene,
// after which nothing moves until moveCoins is called again.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace sd {

class Coinscollection : public Component {
public:
    static inline ObjectRef coinsClone;
    float speed = 0.0f;
    // The counter's place as its canvas reports it (screen point, origin bottom left).
    static inline Vec3 coinsDestination{};
    // The same point in the world, through the match camera.
    static inline Vec3 convertedDestination{};

    // The copy ends with the scene anyway; letting go of it here keeps a stale handle from
    // ever resolving in a later world.
    ~Coinscollection() override { coinsClone = ObjectRef(); }
    void onBegin() override;
    void onTick() override;

    static void moveCoins();

    static constexpr float kSpeed = 2.0f;
};

}  // namespace sd
