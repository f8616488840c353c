// What a scene object looks like and how the scene is lit and seen. Read by the renderer,
// ignored headless; there are no art files, every look is a shape built in code.
#pragma once

#include <string>

#include "engine/Math.h"

namespace sd {

enum class ShapeKind {
    Box,
    Sphere,
    Capsule,   // along local y
    Cylinder,  // along local y
    Cone,      // along local y, tip up
    Disc,      // flat cylinder, a coin or a plate
    Plane,     // a quad in local xz, for floors
    Burst,     // a camera-facing comic burst with a label (hit effects, puffs)
};

// A burst is an effect: each time its object is shown it plays once, popping up, holding
// and fading over `burstSeconds` of unscaled time (so it plays also while the game is
// frozen for a purchase), and then draws nothing for as long as it stays shown.
constexpr float kBurstSeconds = 1.5f;

struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 size{1.0f, 1.0f, 1.0f};
    Color color{};
    Color accent{0.1f, 0.1f, 0.1f, 1.0f};  // burst outline, coin rim
    std::string label;                     // burst text
    float emissive = 0.0f;                 // 0 lit, 1 unlit glow
    bool castsShadow = true;
    float burstSeconds = kBurstSeconds;    // 0: a burst that stays drawn while shown
    double shownAt = 0.0;                  // unscaled seconds when its object was last shown
    // A burst with a screen radius stands on the screen, not in the scene: it is drawn over
    // the canvases, centred at screenCentre (reference units). The effects of a panel's own
    // buttons are such, so that they show while the panel covers the scene.
    Vec2 screenCentre{};
    float screenRadius = 0.0f;
};

struct Camera {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.03f;
    float farPlane = 60.0f;
    int priority = 0;  // the shown camera with the highest priority draws
};

struct Lighting {
    Color sky = Color::rgb(0xb8c8e8);
    Color ground = Color::rgb(0x584838);
    Color sun = Color::rgb(0xfff0d8);
    Vec3 sunDirection{-0.4f, -1.0f, 0.3f};
    Color fog = Color::rgb(0x202030);
    float fogDensity = 0.04f;
    Color clear = Color::rgb(0x181822);
    float vignette = 0.35f;
};

}  // namespace sd
