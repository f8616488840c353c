// The coin flight: moveCoins makes a copy of the match's coin burst at the coin
// counter's place in the world, and every frame eases that copy toward it. The
// destination is worked out at the start of every match; the copy ends with its scene,
// after which nothing moves until moveCoins is called again.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace sd {

class Coinscollection : public Component {
    // The class-wide values, one set per world.
    struct Flight {
        ObjectRef coinsClone;
        Vec3 coinsDestination{};
        Vec3 convertedDestination{};
    };

public:
    static ObjectRef& coinsClone(World& world) { return world.slot<Flight>().coinsClone; }
    float speed = 0.0f;
    // The counter's place as its canvas reports it (screen point, origin bottom left).
    static Vec3& coinsDestination(World& world) { return world.slot<Flight>().coinsDestination; }
    // The same point in the world, through the match camera.
    static Vec3& convertedDestination(World& world) { return world.slot<Flight>().convertedDestination; }

    // The copy ends with the scene anyway.
    ~Coinscollection() override {
        if (attached()) coinsClone(world()) = ObjectRef();
    }
    void onBegin() override;
    void onTick() override;

    // A class-wide operation of the world's match.
    static void moveCoins(World& world);

    static constexpr float kSpeed = 2.0f;
};

}  // namespace sd
