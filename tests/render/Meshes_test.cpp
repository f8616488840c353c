// Every built-in mesh is closed over valid indices and wound outward, so back-face culling
// never eats a visible face.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "render/Meshes.h"

using namespace sd::render;

TEST(Meshes, IndicesValidNormalsUnitFacesOutward) {
    struct Case {
        std::string name;
        MeshData mesh;
    };
    Case cases[] = {{"box", boxMesh()},           {"sphere", sphereMesh()},     {"capsule", capsuleMesh(2.5f)},
                    {"capsule1", capsuleMesh(1.0f)}, {"cylinder", cylinderMesh()}, {"cone", coneMesh()},
                    {"plane", planeMesh()},       {"blob", blobMesh()}};
    for (const Case& c : cases) {
        const MeshData& m = c.mesh;
        ASSERT_FALSE(m.indices.empty()) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        for (auto i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
        for (const MeshVertex& v : m.vertices)
            EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-3f) << c.name;
        int inward = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &d = m.vertices[m.indices[t + 2]];
            float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
            float vx = d.px - a.px, vy = d.py - a.py, vz = d.pz - a.pz;
            float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            if (std::sqrt(nx * nx + ny * ny + nz * nz) < 1e-7f) continue;  // a pole's sliver
            // Counter-clockwise seen from outside: the face normal agrees with the vertex normals.
            float agree = nx * (a.nx + b.nx + d.nx) + ny * (a.ny + b.ny + d.ny) + nz * (a.nz + b.nz + d.nz);
            if (agree < 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name;
    }
}

TEST(Meshes, ShapesFillTheUnitBox) {
    for (const MeshData& m : {boxMesh(), sphereMesh(), cylinderMesh(), coneMesh()}) {
        float lo = 1e9f, hi = -1e9f;
        for (const MeshVertex& v : m.vertices) {
            lo = std::min({lo, v.px, v.py, v.pz});
            hi = std::max({hi, v.px, v.py, v.pz});
        }
        EXPECT_NEAR(lo, -0.5f, 1e-3f);
        EXPECT_NEAR(hi, 0.5f, 1e-3f);
    }
    // A capsule's height is its ratio, its caps keep radius 0.5.
    float top = 0;
    for (const MeshVertex& v : capsuleMesh(3.0f).vertices) top = std::max(top, v.py);
    EXPECT_NEAR(top, 1.5f, 1e-3f);
}

// The instanced capsule is one capsule of height 1 whose caps move apart by cap * (h - 1) / 2:
// that must give every capsule the mesh builds for its height directly.
TEST(Meshes, ACapsuleStretchedByItsCapsIsTheTallerCapsule) {
    const MeshData unit = capsuleMesh(1.0f);
    for (float h : {1.0f, 2.5f, 7.0f}) {
        const MeshData tall = capsuleMesh(h);
        ASSERT_EQ(tall.vertices.size(), unit.vertices.size());
        ASSERT_EQ(tall.indices, unit.indices);
        for (std::size_t i = 0; i < unit.vertices.size(); ++i) {
            const MeshVertex &u = unit.vertices[i], &t = tall.vertices[i];
            ASSERT_NE(u.cap, 0.0f) << "every capsule vertex belongs to a cap";
            EXPECT_NEAR(u.py + u.cap * (h - 1.0f) * 0.5f, t.py, 1e-5f) << h;
            EXPECT_FLOAT_EQ(u.px, t.px);
            EXPECT_FLOAT_EQ(u.ny, t.ny);
        }
    }
    for (const MeshData& m : {boxMesh(), sphereMesh(), cylinderMesh(), coneMesh(), planeMesh()})
        for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.cap, 0.0f);
}
