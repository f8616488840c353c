/*
 * Works out how a comic burst looks at a given age and draws a frame's bursts in two passes, one
 * for those placed in the scene and one for those fixed to the screen. The shape's screenRadius
 * decides which pass a burst belongs to. Both hand their bursts to one helper, which takes the
 * look from burstLook, applies colour and tint, and reports whether anything was drawn; the passes
 * count those reports.
 */
#include "render/Bursts.h"

#include <algorithm>

#include "engine/World.h"
#include "render/Moments.h"
#include "render/Painter.h"
#include "render/Sprites.h"

namespace sd::render {

namespace {
constexpr float kPopSeconds = 0.16f;     // from small to a little too big
constexpr float kSettleSeconds = 0.12f;  // back to its size
constexpr float kStartScale = 0.55f;
constexpr float kOvershoot = 1.15f;
constexpr float kFadeShare = 0.35f;  // of the life, at its end
constexpr float kLargestSlapBurst = 240.0f;  // reference units
}  // namespace

BurstLook burstLook(double age, float life) {
    if (life <= 0.0f) return {};
    const float t = static_cast<float>(std::max(age, 0.0));
    if (t >= life) return {0.0f, 0.0f};
    BurstLook look;
    if (t < kPopSeconds) {
        const float u = t / kPopSeconds;
        // Eases out, fast at first and slowing toward the overshoot. Halfway through the pop, u =
        // 0.5 gives 0.55 + 0.6 * 0.75 = 1.0.
        look.scale = kStartScale + (kOvershoot - kStartScale) * (1.0f - (1.0f - u) * (1.0f - u));
    } else if (t < kPopSeconds + kSettleSeconds) {
        look.scale = kOvershoot + (1.0f - kOvershoot) * (t - kPopSeconds) / kSettleSeconds;
    }
    // A burst of 1 second fades from 0.65 on, so at 0.825 its alpha is 0.5. The division is by
    // more than 0, as a life of 0 has returned above.
    const float fade = life * kFadeShare;
    if (t > life - fade) look.alpha = (life - t) / fade;
    return look;
}

namespace {
bool drawOne(Painter& p, const World& world, const Shape& shape, Vec2 centre, float radius, std::uint64_t seed,
             const BurstStyle& style = {}) {
    // Age runs on unscaled time, so the pop and the fade keep their pace when game time is slowed.
    const double age = world.time().unscaledTime - shape.shownAt;
    const bool still = world.presentation().reducedMotion;
    BurstLook look = burstLook(age, shape.burstSeconds);
    if (still) {
        look.scale = 1.0f;
        if (age > kStillBurstSeconds) look.alpha = 0.0f;
    }
    if (look.alpha <= 0.0f) return false;
    Color fill = mix(mix(shape.color, Color{1.0f, 1.0f, 1.0f, 1.0f}, style.pale), Color::rgb(0xff6a1a), style.hot);
    Color edge = mix(mix(shape.accent, Color::rgb(0x8a8aa0), style.pale), Color::rgb(0x6a0000), style.hot);
    // Puts the shape's own alpha back, whatever the mixes made of it.
    fill.a = shape.color.a;
    edge.a = shape.accent.a;
    p.push();
    p.multiplyTint({1.0f, 1.0f, 1.0f, look.alpha});
    // A slap's burst grows with its strength, but a head near the camera does not fill the
    // screen with it.
    const float drawn = style.scale != 1.0f ? std::min(radius * style.scale, kLargestSlapBurst) : radius;
    // The cap comes before the pop's scale, so a capped burst can still reach 240 * 1.15 = 276 for
    // a moment.
    drawBurst(p, centre, drawn * look.scale, fill, edge, shape.label, seed, still ? 0.0 : world.time().time);
    p.pop();
    return true;
}
}  // namespace

int drawSceneBursts(Painter& p, const World& world, const std::vector<ProjectedBurst>& bursts,
                    const Moments* moments, const SceneFrame* frame) {
    int drawn = 0;
    for (const ProjectedBurst& b : bursts) {
        // The scene batch seeds each burst with its object's id.
        const SceneObject* o = world.find(b.seed);
        const Shape* shape = o ? o->shape() : nullptr;
        if (!shape || shape->screenRadius > 0.0f) continue;
        const BurstStyle style = moments ? moments->burstStyle(*o) : BurstStyle{};
        Vec2 centre = b.centre;
        if (style.at && frame)
            if (const OnScreen s = project(*frame, *style.at); s.visible) centre = s.at;
        drawn += drawOne(p, world, *shape, centre, b.radius, b.seed, style) ? 1 : 0;
    }
    return drawn;
}

int drawScreenBursts(Painter& p, const World& world) {
    int drawn = 0;
    for (const SceneObject* o : world.objects()) {
        const Shape* shape = o->shape();
        if (!shape || shape->kind != ShapeKind::Burst || shape->screenRadius <= 0.0f || o->destroyPending() ||
            !World::shown(*o))
            continue;
        drawn += drawOne(p, world, *shape, shape->screenCentre, shape->screenRadius, o->id()) ? 1 : 0;
    }
    return drawn;
}

}  // namespace sd::render
