// Vector and rotation arithmetic of the runtime.
//
// The world is left-handed with y up. Euler angles (x, y, z) are in degrees and rotate a
// vector by z first, then x, then y. Quaternion arithmetic itself does not care about
// handedness; only the renderer converts to GL's right-handed clip space.
#pragma once

#include <cmath>
#include <numbers>
#include <string>

namespace sd {

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vec3&) const = default;

    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
};

inline Vec3 operator*(float s, Vec3 v) { return v * s; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
inline Vec3 normalize(Vec3 v) {
    float l = length(v);
    return l > 1e-12f ? v / l : Vec3{};
}
inline float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Unclamped, as the game calls it with an already clamped t.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Moves from `from` toward `to` by at most `maxStep`, landing exactly on `to` when nearer.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
std::string toString(Vec3 v);

struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    // Rotation by z, then x, then y (degrees).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    // Angles (x, y, z) in degrees, each in [0, 360), that euler() turns back into this rotation.
    Vec3 eulerAngles() const;

    Quat operator*(Quat o) const;
    Vec3 rotate(Vec3 v) const;
    Quat conjugate() const { return {w, -x, -y, -z}; }
    Quat normalized() const {
        float l = std::sqrt(w * w + x * x + y * y + z * z);
        if (l < 1e-12f) return {};
        return {w / l, x / l, y / l, z / l};
    }
};

inline Vec3 operator*(Quat q, Vec3 v) { return q.rotate(v); }
float dot(Quat a, Quat b);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);

// A slerp between two fixed rotations, with what depends only on them worked out once
// (for animation keys): at(t) gives exactly slerp(a, b, t).
class SlerpArc {
public:
    SlerpArc() = default;
    SlerpArc(Quat a, Quat b);
    Quat at(float t) const;

private:
    Quat a_, b_;  // b_ on the shorter arc from a_
    float theta_ = 0.0f;
    float sinTheta_ = 0.0f;
    bool linear_ = true;  // nearly equal ends: normalized lerp
    // Equal ends, the same at every t: a held pose, as most keys of most bones are.
    bool fixed_ = false;
    Quat fixedValue_;
};

// Inline: animation samples an arc for every keyed bone in every frame.
inline Quat SlerpArc::at(float t) const {
    if (fixed_) return fixedValue_;
    t = clamp01(t);
    const Quat& a = a_;
    const Quat& b = b_;
    if (linear_) {
        Quat r{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
        return r.normalized();
    }
    float wa = std::sin((1.0f - t) * theta_) / sinTheta_;
    float wb = std::sin(t * theta_) / sinTheta_;
    return Quat{a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb}.normalized();
}
// Angle between two rotations in degrees.
float angleBetween(Quat a, Quat b);

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    static Color rgb(unsigned hex, float alpha = 1.0f) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
                alpha};
    }
};

}  // namespace sd
