/*
 * Implements the longer vector and quaternion operations: stepping, Euler conversion, products and
 * interpolation. Euler angles become a product of three axis rotations, and eulerAngles() reads
 * them back from the matching matrix elements. slerp() builds a SlerpArc for a single sample;
 * callers that sample the same pair repeatedly can keep the arc.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sd {

namespace {
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which would leave the range
    // [0, 360).
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = length(d);
    // The zero test matters when maxStep is negative: equal points would otherwise divide by zero.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

std::string toString(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 a = normalize(axis);
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {std::cos(h), a.x * s, a.y * s, a.z * s};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Applied to a vector: z first, then x, then y, so the product is y * x * z.
    return axisAngle(Vec3::up(), yDeg) * axisAngle(Vec3::right(), xDeg) *
           axisAngle(Vec3::forward(), zDeg);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of y * x * z: rotation matrix m = Ry Rx Rz.
    Quat q = normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m12 = 2.0f * (yz - wx);  // row 1, column 2
    // Rounding can push the sine just past 1, where asin would give NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2.0f * (xz + wy);
        float m22 = 1.0f - 2.0f * (xx + yy);
        float m10 = 2.0f * (xy + wz);
        float m11 = 1.0f - 2.0f * (xx + zz);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        float m01 = 2.0f * (xy - wz);
        float m00 = 1.0f - 2.0f * (yy + zz);
        ay = std::atan2(-2.0f * (xz - wy), m00);
        // Near x = ±90 degrees, y and z turn about the same axis, so only their combination is
        // known. All of it goes into y: euler(90, 30, 10) reads back as about (90, 20, 0).
        az = 0.0f;
        (void)m01;
    }
    return {wrapDegrees(ax * kRadToDeg), wrapDegrees(ay * kRadToDeg), wrapDegrees(az * kRadToDeg)};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

// Expects a unit quaternion; nothing here normalizes it.
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

float dot(Quat a, Quat b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

Quat slerp(Quat a, Quat b, float t) { return SlerpArc(a, b).at(t); }

SlerpArc::SlerpArc(Quat a, Quat b) : a_(a), b_(b) {
    float d = dot(a, b);
    if (d < 0.0f) {
        // q and -q are the same rotation, and flipping b makes the path take the shorter arc.
        b_ = {-b.w, -b.x, -b.y, -b.z};
        d = -d;
    }
    // Nearly equal ends make sin(theta) tiny, so at() avoids dividing by it.
    linear_ = d > 0.9995f;
    if (linear_) {
        // The lerp then adds (b - a) * t = 0 to each finite part, which changes none but a -0.
        auto plain = [](float v) { return std::isfinite(v) && (v != 0.0f || !std::signbit(v)); };
        const bool fixed = std::memcmp(&a, &b, sizeof a) == 0 && plain(a.w) && plain(a.x) && plain(a.y) && plain(a.z);
        // Must run before fixed_ is set, or at() would return the still unset fixedValue_.
        if (fixed) fixedValue_ = at(0.0f);
        fixed_ = fixed;
        return;
    }
    theta_ = std::acos(d);
    sinTheta_ = std::sin(theta_);
}

float angleBetween(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result stays within 180 degrees.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    return 2.0f * std::acos(std::min(1.0f, d)) * kRadToDeg;
}

}  // namespace sd
