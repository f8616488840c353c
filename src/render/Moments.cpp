#include "render/Moments.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/World.h"
#include "render/Captions.h"
#include "render/SpriteCaptions.h"
#include "render/DrawnPose.h"
#include "render/Painter.h"
#include "render/SceneBatch.h"
#include "render/Sprites.h"

namespace sd::render {

namespace {

// ---- tuning (world units are the match scene's; screen units the 1080 x 1920 frame's)
constexpr double kRecoilPeakSeconds = 0.045;  // the head is knocked furthest this long after
constexpr double kRecoilSeconds = 0.5;
constexpr float kRecoilReach = 0.018f;        // at full strength, about half a head's radius
constexpr float kRecoilTurnDegrees = 30.0f;
constexpr float kSquashMost = 0.18f;
constexpr double kWobbleHz = 5.0;
constexpr double kArmSeconds = 1.6;           // the striking arm is watched this long
constexpr double kArmBounceSeconds = 0.06;
constexpr float kArmBounceRadians = 0.2f;     // the hand springs back off the cheek this far
constexpr float kSkin = 0.003f;               // the gap kept between a hand and a head
constexpr float kArmSearchRadians = 1.2f;     // how far back the arm's path is searched
constexpr double kShakeSeconds = 0.26;
constexpr double kKnockoutShakeSeconds = 0.45;
constexpr double kStarSeconds = 0.16;
constexpr double kSparkSeconds = 0.45;
constexpr float kSparkGravity = 2600.0f;
constexpr double kCheerSwingRate = 6.0;       // per second, back once the arm no longer hides
constexpr float kTossCoinRadius = 120.0f;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kHot = Color::rgb(0xff5a1a);
const Color kPale = Color::rgb(0xf2f4ff);

// 0 at the landing, 1 at the peak, easing back to 0: t e^(1 - t).
float kick(double age, double peak) {
    if (age <= 0.0) return 0.0f;
    const double u = age / peak;
    return static_cast<float>(u * std::exp(1.0 - u));
}

// 0 weak .. 1 strongest.
float strengthShare(int s) { return static_cast<float>(std::clamp(s, 0, 5)) / 5.0f; }

float halfExtent(const SceneObject& o) {
    const Shape* s = o.shape();
    if (!s) return 0.0f;
    const Vec3 l = o.lossyScale();
    return 0.5f * std::max({std::fabs(s->size.x * l.x), std::fabs(s->size.y * l.y), std::fabs(s->size.z * l.z)});
}

// The striking hand as a ball: its volume's centre and its largest part's size.
void handBall(const SceneObject& hand, Vec3& centre, float& radius) {
    const Trigger* t = hand.trigger();
    centre = hand.transformPoint(t ? t->center : Vec3{});
    radius = 0.0f;
    for (const SceneObject* c : hand.children())
        if (c->shape() && c->shape()->kind == ShapeKind::Sphere) radius = std::max(radius, halfExtent(*c));
}

// The signed angle from a to b about the unit axis n, of their parts across n.
float angleAbout(Vec3 n, Vec3 a, Vec3 b) {
    a = a - n * dot(n, a);
    b = b - n * dot(n, b);
    return std::atan2(dot(n, cross(a, b)), dot(a, b));
}

Quat turnAbout(Vec3 axis, float radians) { return Quat::axisAngle(axis, radians * 180.0f / kPi); }

// Whether a ball at c of radius r clears the head ball.
bool clear(Vec3 c, float r, Vec3 head, float headRadius) { return distance(c, head) >= r + headRadius + kSkin; }

std::uint64_t mix64(std::uint64_t s) {
    s += 0x9e3779b97f4a7c15ull;
    s = (s ^ (s >> 30)) * 0xbf58476d1ce4e5b9ull;
    s = (s ^ (s >> 27)) * 0x94d049bb133111ebull;
    return s ^ (s >> 31);
}
float random01(std::uint64_t seed, int i) {
    return static_cast<float>(mix64(seed * 131 + static_cast<std::uint64_t>(i)) >> 40) / 16777216.0f;
}

bool isUnder(const SceneObject& o, std::uint64_t ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->id() == ancestor) return true;
    return false;
}

}  // namespace

BurstStyle burstStyleFor(int strength) {
    const int s = std::clamp(strength, 0, 5);
    BurstStyle b;
    b.scale = 0.7f + 0.16f * static_cast<float>(s);
    b.pale = s == 0 ? 0.55f : s == 1 ? 0.4f : 0.0f;
    b.hot = s == 5 ? 0.6f : s == 4 ? 0.42f : 0.0f;
    return b;
}

BurstStyle Moments::burstStyle(const SceneObject& burst) const {
    const SlapCue& s = burst.world().presentation().cues.slap;
    const Shape* shape = burst.shape();
    if (s.count == 0 || !shape || shape->shownAt < s.at - 1e-6 || !isUnder(burst, s.head)) return {};
    BurstStyle b = burstStyleFor(s.strength);
    if (burst.id() == s.burst) b.at = s.contact;
    return b;
}

// ---- before the 3D pass

void Moments::update(const World& world, DrawnPose& pose) {
    pose.clear();
    look_ = {};
    const Presentation& pres = world.presentation();
    const SlapCue& s = pres.cues.slap;
    const bool still = pres.reducedMotion;
    if (s.count == 0) return;
    if (s.count != slap_.count) slap_ = Slap{s.count};
    const double age = world.time().unscaledTime - s.at;
    if (age < 0.0) return;
    const float k = strengthShare(s.strength);
    look_.active = age < kBannerSeconds;
    look_.strength = s.strength;
    look_.burstScale = burstStyleFor(s.strength).scale;

    if (age < kHitFlashSeconds) {
        const float f = (0.45f + 0.45f * k) * static_cast<float>(1.0 - age / kHitFlashSeconds) * (still ? 0.6f : 1.0f);
        pose.flash(world, s.struck, f);
        look_.hitFlash = f;
    }
    const bool strong = s.strength >= 4 || s.knockout;
    const double flashFor = s.knockout ? kKnockoutFlashSeconds : kScreenFlashSeconds;
    if (strong && age < flashFor) {
        const float a = s.knockout ? 0.7f : s.strength == 5 ? 0.5f : 0.38f;
        look_.screenFlash = a * (still ? 0.5f : 1.0f) * static_cast<float>(1.0 - 0.5 * age / flashFor);
    }
    const double shakeFor = s.knockout ? kKnockoutShakeSeconds : kShakeSeconds;
    if (strong && !still && age < shakeFor) {
        const float reach = s.knockout ? 22.0f : s.strength == 5 ? 14.0f : 9.0f;
        const float fade = static_cast<float>(1.0 - age / shakeFor);
        const double a = 2.0 * kPi * age;
        pose.shake = {reach * fade * fade * static_cast<float>(std::sin(a * 27.0 + 0.6)),
                      0.6f * reach * fade * fade * static_cast<float>(std::cos(a * 31.0 + 1.3))};
        look_.shake = pose.shake;
    }
    if (s.strength >= 3 && !still && age < kSparkSeconds) look_.sparks = 6 + 4 * (s.strength - 3);
    look_.banner = s.knockout && age < (still ? kStillSeconds : kBannerSeconds);

    // The head first: the arm keeps clear of where the head is drawn.
    recoilHead(world, pose, age, still);
    keepArmOut(world, pose, age, still);
    if (s.knockout && !s.onUser) clearCheeringArms(world, pose, age, still);
}

void Moments::recoilHead(const World& world, DrawnPose& pose, double age, bool still) {
    const SlapCue& s = world.presentation().cues.slap;
    const SceneObject* head = world.find(s.head);
    if (!head) return;
    headAt_ = head->position();
    contactAt_ = s.contact;
    if (!slap_.axisKnown) {
        Vec3 push = head->position() - s.contact;
        push.y *= 0.3f;
        slap_.push = length(push) > 1e-5f ? normalize(push) : head->forward() * -1.0f;
    }
    if (still || age >= kRecoilSeconds) return;
    const float k = 0.35f + 0.65f * strengthShare(s.strength);
    const float r = kick(age, kRecoilPeakSeconds);
    if (r <= 0.0f) return;
    const Vec3 c = head->position();
    const Vec3 d = slap_.push;
    // Squashed along the blow, then wobbling back.
    const double after = std::max(0.0, age - kRecoilPeakSeconds);
    const float q = kSquashMost * k * r * static_cast<float>(std::cos(2.0 * kPi * kWobbleHz * after));
    Mat4 m = worldSquash(c, d, 1.0f - q, 1.0f + 0.5f * q);
    // The face turned away with the blow.
    const Vec3 face = head->forward();
    const Vec3 axis = cross(face, d);
    if (length(axis) > 1e-4f) m = worldTurn(c, turnAbout(normalize(axis), kRecoilTurnDegrees * k * r * kPi / 180.0f)) * m;
    m = worldTranslation(d * (kRecoilReach * k * r)) * m;
    pose.change(world, s.head, m);
    headAt_ = m.transformPoint(c);
    look_.headSquash = q;
}

void Moments::keepArmOut(const World& world, DrawnPose& pose, double age, bool still) {
    const SlapCue& s = world.presentation().cues.slap;
    const SceneObject* arm = world.find(s.arm);
    const SceneObject* hand = world.find(s.hand);
    const SceneObject* head = world.find(s.head);
    if (!arm || !hand || !head || age >= kArmSeconds) return;
    const Vec3 shoulder = arm->position();
    Vec3 h;
    float handRadius = 0.0f;
    handBall(*hand, h, handRadius);
    const float headRadius = halfExtent(*head);
    const Vec3 c = headAt_;
    if (!slap_.axisKnown) {
        const Vec3 n = cross(s.contact - shoulder, c - shoulder);
        if (length(n) < 1e-6f) return;
        slap_.axis = normalize(n);
        slap_.axisKnown = true;
    }
    if (age <= 0.0) return;  // the landing frame as it is
    const Vec3 n = slap_.axis;
    const Vec3 u = h - shoulder;
    const float real = angleAbout(n, s.contact - shoulder, u);  // > 0: on toward the head
    // Where along the hand's path (its real distance from the shoulder, turned back) it
    // would first meet the head, searching from well behind the cheek.
    auto handAt = [&](float a) { return shoulder + turnAbout(n, a - real) * u; };
    std::optional<float> meet;
    const int steps = 24;
    float lo = -kArmSearchRadians;
    if (clear(handAt(lo), handRadius, c, headRadius)) {
        for (int i = 1; i <= steps; ++i) {
            const float a = -kArmSearchRadians + (real + kArmSearchRadians) * static_cast<float>(i) / steps;
            if (!clear(handAt(a), handRadius, c, headRadius)) {
                float hi = a;
                for (int j = 0; j < 12; ++j) {
                    const float mid = 0.5f * (lo + hi);
                    (clear(handAt(mid), handRadius, c, headRadius) ? lo : hi) = mid;
                }
                meet = lo;
                break;
            }
            lo = a;
        }
    }
    if (!slap_.latched && meet) slap_.latched = true;
    if (!slap_.latched) return;
    const float bounce = still ? 0.0f : kArmBounceRadians * (0.5f + 0.5f * strengthShare(s.strength)) *
                                           kick(age, kArmBounceSeconds);
    // Once the head no longer stands in the hand's way the arm holds where it was drawn,
    // until its own path brings it back to this side.
    const float limit = meet ? *meet - bounce : slap_.held;
    const float drawn = std::min(real, limit);
    slap_.held = drawn;
    if (real <= drawn + 1e-5f && !meet) {
        slap_.latched = false;
        return;
    }
    if (drawn >= real) return;
    pose.change(world, s.arm, worldTurn(shoulder, turnAbout(n, drawn - real)));
    look_.armTurn = real - drawn;
}

void Moments::clearCheeringArms(const World& world, DrawnPose& pose, double age, bool still) {
    const SlapCue& s = world.presentation().cues.slap;
    const SceneObject* winner = world.find(s.striker);
    const SceneObject* beaten = world.find(s.head);
    const SceneObject* camera = world.activeCamera();
    if (!winner || !beaten || !camera || age <= 0.0) return;
    const Vec3 eye = camera->position();
    const Vec3 head = beaten->position();
    const float headRadius = std::max(halfExtent(*beaten), 0.02f);
    const Vec3 chest = beaten->parent() ? lerp(head, beaten->parent()->position(), 0.6f) : head;
    // Seen from the camera: a sight line is blocked where an arm's part comes nearer to it
    // than the part's own size plus the beaten head's.
    auto blocks = [&](Vec3 p, float r) {
        for (Vec3 target : {head, chest}) {
            const Vec3 sight = target - eye;
            const float along = dot(p - eye, sight) / std::max(dot(sight, sight), 1e-8f);
            if (along <= 0.0f || along >= 1.0f) continue;
            const float off = distance(p, eye + sight * along);
            if (off < r + headRadius * 1.6f * along) return true;
        }
        return false;
    };
    const Vec3 forward = winner->forward();
    const std::array<std::uint64_t, 2> arms = {s.arm, s.otherArm};
    for (std::size_t i = 0; i < arms.size(); ++i) {
        const SceneObject* arm = world.find(arms[i]);
        if (!arm) continue;
        const Vec3 shoulder = arm->position();
        // From the elbow on: the upper arm stays by the shoulder however the arm turns.
        std::vector<std::pair<Vec3, float>> parts;
        std::vector<const SceneObject*> todo(arm->children().begin(), arm->children().end());
        while (!todo.empty()) {
            const SceneObject* o = todo.back();
            todo.pop_back();
            if (o->shape() && o->activeSelf() && o->parent() != arm) parts.push_back({o->position(), halfExtent(*o)});
            for (const SceneObject* c : o->children()) todo.push_back(c);
        }
        auto blocked = [&](float a) {
            const Quat q = turnAbout(forward, a);
            for (const auto& [p, r] : parts)
                if (blocks(shoulder + q * (p - shoulder), r)) return true;
            return false;
        };
        float target = 0.0f;
        if (blocked(0.0f)) {
            for (int step = 1; step <= 9; ++step) {
                const float a = 0.17f * static_cast<float>(step);
                if (!blocked(a)) { target = a; break; }
                if (!blocked(-a)) { target = -a; break; }
            }
        }
        // Out at once, where the arm would hide the head; back in gently.
        float& current = slap_.cheer[i];
        const bool out = std::fabs(target) > std::fabs(current) || target * current < 0.0f;
        const float t = still || out ? 1.0f : static_cast<float>(std::min(1.0, kCheerSwingRate / 60.0));
        current += (target - current) * t;
        if (std::fabs(current) > 1e-4f) pose.change(world, arms[i], worldTurn(shoulder, turnAbout(forward, current)));
    }
}

// ---- the 2D pass

std::optional<double> Moments::slapAge(const World& world) const {
    const SlapCue& s = world.presentation().cues.slap;
    if (s.count == 0 || s.count != slap_.count) return std::nullopt;
    const double age = world.time().unscaledTime - s.at;
    if (age < 0.0 || age > kBannerSeconds + 0.1) return std::nullopt;
    return age;
}

void Moments::drawUnderBursts(Painter& p, const World& world, const SceneFrame& frame, bool lit) {
    const double now = world.time().unscaledTime;
    float curtain = 0.0f;
    if (!frame.hasCamera || !lit) {
        curtain = 1.0f;
        cameraSince_ = -1.0;
        waitedForCamera_ = true;
    } else if (!waitedForCamera_) {
    } else if (cameraSince_ < 0.0) {
        cameraSince_ = now;
        curtain = 1.0f;
    } else if (now - cameraSince_ < kSceneFadeSeconds) {
        curtain = 1.0f - static_cast<float>((now - cameraSince_) / kSceneFadeSeconds);
    }
    if (curtain > 0.0f && world.sceneIndex() >= 0) {
        const Rect a = p.area();
        const Color top = withAlpha(Color::rgb(0x3a2458), curtain), bottom = withAlpha(Color::rgb(0x120a20), curtain);
        p.rectGradient(a, top, top, bottom, bottom);
    }
    if (const auto age = slapAge(world)) drawContact(p, world, frame, *age, world.presentation().reducedMotion);
}

void Moments::drawOverScene(Painter& p, const World& world, const SceneFrame& frame) {
    drawToss(p, world, frame);
    if (const auto age = slapAge(world)) drawFigures(p, world, frame, *age, world.presentation().reducedMotion);
    if (look_.screenFlash > 0.0f) p.rect(p.area(), withAlpha(kWhite, look_.screenFlash));
}

void Moments::drawContact(Painter& p, const World& world, const SceneFrame& frame, double age, bool still) {
    const SlapCue& s = world.presentation().cues.slap;
    const float k = strengthShare(s.strength);
    const OnScreen hit = project(frame, contactAt_);
    const OnScreen head = project(frame, headAt_);
    const std::uint64_t seed = s.count * 7919ull + static_cast<std::uint64_t>(s.strength);

    // The star where the hand met the cheek, and from 2 up a ring going out from it.
    if (hit.visible && age < kStarSeconds) {
        const float u = static_cast<float>(age / kStarSeconds);
        const float pop = still ? 1.0f : u < 0.25f ? 0.8f + 1.2f * u : 1.1f - 0.3f * (u - 0.25f) / 0.75f;
        const float alpha = still ? (u < 0.6f ? 1.0f : 0.0f) : 1.0f - u * u;
        const float r = (40.0f + 22.0f * static_cast<float>(s.strength)) * pop;
        const Color fill = mix(kPale, Color::rgb(0xfff3a0), k);
        const Color edge = mix(Color::rgb(0x9aa6c8), kHot, k);
        drawBurst(p, hit.at, r, withAlpha(fill, alpha), withAlpha(edge, alpha), "", seed);
        if (s.strength >= 2 && !still)
            p.ring(hit.at, r * (1.0f + 2.0f * u), r * (1.0f + 2.0f * u) + 8.0f, withAlpha(edge, 0.7f * (1.0f - u)));
    }
    // Sparks thrown on with the blow.
    if (look_.sparks > 0 && hit.visible && head.visible) {
        Vec2 d{head.at.x - hit.at.x, head.at.y - hit.at.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        d = len > 1e-3f ? Vec2{d.x / len, d.y / len} : Vec2{1.0f, 0.0f};
        const float base = std::atan2(d.y, d.x);
        const float t = static_cast<float>(age);
        const float fade = 1.0f - static_cast<float>(age / kSparkSeconds);
        for (int i = 0; i < look_.sparks; ++i) {
            const float a = base + (random01(seed, i) - 0.5f) * 2.4f - 0.35f;
            const float v = 650.0f + 950.0f * random01(seed, i + 100);
            const Vec2 at{hit.at.x + std::cos(a) * v * t, hit.at.y + std::sin(a) * v * t + 0.5f * kSparkGravity * t * t};
            const float size = (7.0f + 7.0f * random01(seed, i + 200)) * (0.5f + 0.5f * fade);
            const Color c = withAlpha(mix(kWhite, Color::rgb(0xffc21a), random01(seed, i + 300)), fade);
            p.polygon({{at.x, at.y - size * 1.6f}, {at.x + size * 0.45f, at.y}, {at.x, at.y + size * 1.6f},
                       {at.x - size * 0.45f, at.y}},
                      c);
            p.polygon({{at.x - size * 1.6f, at.y}, {at.x, at.y - size * 0.45f}, {at.x + size * 1.6f, at.y},
                       {at.x, at.y + size * 0.45f}},
                      c);
        }
    }
}

void Moments::drawFigures(Painter& p, const World& world, const SceneFrame& frame, double age, bool still) {
    const SlapCue& s = world.presentation().cues.slap;
    const OnScreen hit = project(frame, contactAt_);
    const OnScreen head = project(frame, headAt_);
    // The damage, floating up from the cheek.
    const double figureFor = still ? kStillSeconds : kFigureSeconds;
    if (hit.visible && head.visible && age < figureFor && s.damage > 0) {
        const float u = static_cast<float>(age / figureFor);
        const float rise = still ? 0.0f : 120.0f * (1.0f - (1.0f - u) * (1.0f - u));
        const float pop = still || age > 0.12 ? 1.0f : 1.35f - 0.35f * static_cast<float>(age / 0.12);
        const float alpha = u < 0.7f ? 1.0f : (1.0f - u) / 0.3f;
        TextStyle st;
        st.size = (64.0f + 10.0f * static_cast<float>(s.strength)) * pop;
        st.color = withAlpha(s.strength <= 1 ? Color::rgb(0xfff6c8) : s.strength >= 4 ? Color::rgb(0xffe23a) : kWhite,
                             alpha);
        st.outline = 0.16f;
        st.outlineColor = withAlpha(s.strength <= 1 ? Color::rgb(0x50607a) : Color::rgb(0xa01010), alpha);
        st.wrap = false;
        // Thrown off the far cheek, the way the blow knocks the head, clear of the bursts on
        // the near side and over the head.
        const float side = hit.at.x > head.at.x ? -1.0f : 1.0f;
        const float reach = std::max(std::fabs(hit.at.x - head.at.x), 40.0f);
        // On the screen and clear of the cheek's burst: past the screen's edge (a struck
        // user's head is near the camera, at the screen's side) it stands over the burst.
        const Rect area = p.area();
        const float margin = st.size * 1.2f, away = reach + 40.0f + 8.0f * static_cast<float>(s.strength);
        float burst = 0.0f;
        for (const ProjectedBurst& b : frame.bursts)
            if (b.seed == s.burst) burst = std::min(b.radius * burstStyleFor(s.strength).scale, 240.0f);
        Vec2 at{head.at.x + side * away, head.at.y - 10.0f - rise};
        const float clearOf = burst + st.size * 1.1f;
        // Where it goes is chosen once, as it first shows, so it never jumps.
        if (slap_.figureOverBurst < 0) {
            const bool offScreen = at.x < area.x + margin || at.x > area.x + area.w - margin;
            slap_.figureOverBurst = offScreen || std::hypot(at.x - hit.at.x, at.y + rise - hit.at.y) < clearOf ? 1 : 0;
        }
        if (slap_.figureOverBurst == 1) at = {hit.at.x, hit.at.y - clearOf - rise};
        at.x = std::clamp(at.x, area.x + margin, area.x + area.w - margin);
        at.y = std::clamp(at.y, area.y + 320.0f, area.y + area.h - margin);
        p.textLine(damageCaption(p, s.damage), at, st);
    }
}

void Moments::drawOverUi(Painter& p, const World& world) {
    const auto age = slapAge(world);
    if (!age || !look_.banner) return;
    const bool still = world.presentation().reducedMotion;
    const std::uint64_t seed = world.presentation().cues.slap.count * 7919ull + 17;
    const Rect area = p.area();
    // High in the frame, under the top bar: the beaten opponent stays in view below it.
    const Vec2 c{area.x + area.w * 0.5f, area.y + area.h * 0.5f - kReferenceHeight * 0.18f};
    const float u = static_cast<float>(*age);
    float pop = 1.0f;
    if (!still) pop = u < 0.12f ? 0.3f + 0.95f * u / 0.12f : u < 0.22f ? 1.25f - 0.25f * (u - 0.12f) / 0.1f : 1.0f;
    const double fadeFrom = (still ? kStillSeconds : kBannerSeconds) - 0.3;
    const float alpha = *age < fadeFrom ? 1.0f : static_cast<float>(std::max(0.0, 1.0 - (*age - fadeFrom) / 0.3));
    drawBurst(p, c, 210.0f * pop, withAlpha(Color::rgb(0xffd23a), alpha), withAlpha(Color::rgb(0xb01010), alpha), "",
              seed);
    TextStyle st;
    st.size = 160.0f * pop;
    st.color = withAlpha(kWhite, alpha);
    st.outline = 0.12f;
    st.outlineColor = withAlpha(Color::rgb(0x8a0000), alpha);
    st.wrap = false;
    const std::string word(p.translated(spriteCaption("banner/knockout")));
    // A longer word in another language shrinks to the frame rather than leave it.
    const float width = p.textWidth(word, st.size);
    if (width > area.w * 0.9f) st.size *= area.w * 0.9f / width;
    p.textLine(word, {c.x, c.y + 55.0f * pop}, st);
}

void Moments::drawToss(Painter& p, const World& world, const SceneFrame& frame) {
    const TossCue& toss = world.presentation().cues.toss;
    const SceneObject* coin = toss.coin ? world.find(toss.coin) : nullptr;
    if (coin != nullptr && toss.coin != tossCoin_) trail_.clear();
    tossCoin_ = coin ? toss.coin : 0;
    if (!coin) {
        trail_.clear();
        return;
    }
    const OnScreen at = project(frame, coin->position());
    if (!at.visible) return;
    const Rect area = p.area();
    const float r = kTossCoinRadius;
    // Kept on the screen when the coin flies above it (under the top bar).
    const Vec2 c{std::clamp(at.at.x, area.x + r, area.x + area.w - r), std::max(at.at.y, area.y + r * 2.5f)};
    if (c.y > area.y + area.h + r) return;
    // Its face turns with the real coin's: seen edge-on it is a thin sliver.
    const Vec3 normal = coin->rotation() * Vec3::up();
    const Vec3 view = normalize(coin->position() - frame.eye);
    const float facing = dot(normal, view);
    // Never thinner than a third: it stays a coin, spinning, at any moment it is caught.
    const float squash = std::max(std::fabs(facing), 0.33f);
    if (!world.presentation().reducedMotion) {
        for (std::size_t i = 0; i < trail_.size(); ++i) {
            const float a = 0.16f * static_cast<float>(i + 1) / static_cast<float>(trail_.size() + 1);
            p.ellipse(trail_[i], r * 0.8f, r * squash * 0.8f, withAlpha(Color::rgb(0xffd23a), a));
        }
        trail_.push_back(c);
        if (trail_.size() > 5) trail_.erase(trail_.begin());
    }
    p.ellipse({c.x + 6.0f, c.y + 10.0f}, r, r * squash, withAlpha(Color::rgb(0x1a1030), 0.35f));
    p.ellipse(c, r * 1.04f, r * squash * 1.04f + 6.0f, Color::rgb(0x9a6a08));
    drawSprite(p, facing < 0.0f ? "coin/head" : "coin/tail", {c.x - r, c.y - r * squash, 2.0f * r, 2.0f * r * squash},
               kWhite);
}

}  // namespace sd::render
