// Column-major 4x4 matrices for the renderer, in GL's right-handed convention.
#pragma once

#include <cmath>

#include "engine/Math.h"

namespace sd::render {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }

    Vec3 transformPoint(Vec3 p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        if (std::fabs(w) > 1e-12f) return {x / w, y / w, z / w};
        return {x, y, z};
    }

    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        Mat4 r;
        float f = 1.0f / std::tan(fovYDegrees * kPi / 360.0f);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        r.at(2, 3) = 2.0f * farZ * nearZ / (nearZ - farZ);
        r.at(3, 2) = -1.0f;
        r.at(3, 3) = 0.0f;
        return r;
    }
};

// World (left-handed, y up) to GL (right-handed): z flips. A rotation q of the world becomes
// the matrix F R F with F = diag(1, 1, -1).
inline Mat4 worldMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 ax = rotation * Vec3{1, 0, 0};
    Vec3 ay = rotation * Vec3{0, 1, 0};
    Vec3 az = rotation * Vec3{0, 0, 1};
    Mat4 r;
    // Columns of F R S F (the mesh itself is built in GL space, so it is flipped back).
    Vec3 cols[3] = {ax * scale.x, ay * scale.y, az * scale.z};
    for (int c = 0; c < 3; ++c) {
        float sign = c == 2 ? -1.0f : 1.0f;
        r.at(0, c) = cols[c].x * sign;
        r.at(1, c) = cols[c].y * sign;
        r.at(2, c) = -cols[c].z * sign;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = -position.z;
    return r;
}

// The view matrix of a camera at a world position and rotation (looking along its +z).
inline Mat4 viewMatrix(Vec3 position, Quat rotation) {
    // In GL space the camera looks along -z; the world camera looks along world +z,
    // which is GL -z, so the GL camera basis is the flipped world basis.
    Vec3 ax = rotation * Vec3{1, 0, 0};
    Vec3 ay = rotation * Vec3{0, 1, 0};
    Vec3 az = rotation * Vec3{0, 0, 1};
    Vec3 right{ax.x, ax.y, -ax.z};
    Vec3 up{ay.x, ay.y, -ay.z};
    Vec3 back{-az.x, -az.y, az.z};  // GL camera +z points away from the view direction
    Vec3 eye{position.x, position.y, -position.z};
    Mat4 v;
    Vec3 rows[3] = {right, up, back};
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = rows[r].x;
        v.at(r, 1) = rows[r].y;
        v.at(r, 2) = rows[r].z;
        v.at(r, 3) = -dot(rows[r], eye);
    }
    return v;
}

}  // namespace sd::render
