/*
 * Builds each shape as plain vertex and index lists, without any GL calls. The shape functions
 * start from an empty MeshData and append to it through shared helpers: spheres, capsules and the
 * sides of cylinders and cones go through addRevolution, flat ends through addCap, square faces
 * through addQuad. Indices point into the same mesh's vertex list, and triangles wind
 * counter-clockwise seen from outside, or from above for the plane and the blob.
 */
#include "render/Meshes.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace sd::render {

namespace {

// Returns the new vertex's index for wiring triangles. Indices have 16 bits, so past 65,536
// vertices the cast would wrap round to an earlier vertex.
std::uint16_t addVertex(MeshData& m, float px, float py, float pz, float nx, float ny, float nz,
                        float accent = 0.0f, float cap = 0.0f) {
    m.vertices.push_back({px, py, pz, nx, ny, nz, accent, cap});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// Corners go counter-clockwise seen from the front; the two triangles share the diagonal from a to
// c.
void addQuad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat cap at height y facing up (+1) or down (-1).
void addCap(MeshData& m, int slices, float y, float facing, float accent) {
    std::uint16_t centre = addVertex(m, 0, y, 0, 0, facing, 0, accent);
    std::uint16_t first = static_cast<std::uint16_t>(m.vertices.size());
    for (int i = 0; i < slices; ++i) {
        float a = 2.0f * kPi * i / slices;
        addVertex(m, 0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, facing, 0, accent);
    }
    for (int i = 0; i < slices; ++i) {
        auto a = static_cast<std::uint16_t>(first + i);
        // The modulo closes the fan: with 20 slices, the last one joins vertex 19 back to vertex
        // 0.
        auto b = static_cast<std::uint16_t>(first + (i + 1) % slices);
        // Counter-clockwise seen from the side the cap faces.
        if (facing > 0) m.indices.insert(m.indices.end(), {centre, b, a});
        else m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

// Rings of a surface of revolution: each ring a (radius, y, normal radius, normal y, cap).
struct Ring {
    float r, y, nr, ny;
    float cap = 0.0f;
};

// Joins each ring to the next with a band of quads. It needs at least one slice, because the angle
// is taken modulo slices, and it leaves the ends open unless the end ring shrinks to a point.
void addRevolution(MeshData& m, const std::vector<Ring>& rings, int slices, float accent) {
    auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (const Ring& ring : rings)
        for (int i = 0; i <= slices; ++i) {
            // The seam's last column repeats the first exactly, so no crack shows through.
            float a = 2.0f * kPi * (i % slices) / slices;
            float c = std::cos(a), s = std::sin(a);
            addVertex(m, ring.r * c, ring.y, ring.r * s, ring.nr * c, ring.ny, ring.nr * s, accent, ring.cap);
        }
    // The repeated seam column makes rows one longer than slices: 18 slices give 19 vertices, so
    // the second ring starts at base + 19.
    int row = slices + 1;
    for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        for (int i = 0; i < slices; ++i) {
            auto a = static_cast<std::uint16_t>(base + k * row + i);
            auto b = static_cast<std::uint16_t>(a + 1);
            auto c = static_cast<std::uint16_t>(a + row + 1);
            auto d = static_cast<std::uint16_t>(a + row);
            // Rings go bottom to top; this winding faces outward.
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        }
}
}  // namespace

// Each face gets four vertices of its own, 24 in all, since a shared corner could not hold three
// different normals.
MeshData boxMesh() {
    MeshData m;
    struct Face {
        float n[3], u[3], v[3];
    };
    // In each face u x v = n, which is what makes the corner order below counter-clockwise from
    // outside.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        std::uint16_t idx[4];
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            float cu = corners[k][0] * 0.5f, cv = corners[k][1] * 0.5f;
            // For the +x face, corner (-1, -1) gives (0.5, 0, 0) + (0, 0, 0.5) + (0, -0.5, 0) =
            // (0.5, -0.5, 0.5).
            idx[k] = addVertex(m, f.n[0] * 0.5f + f.u[0] * cu + f.v[0] * cv,
                               f.n[1] * 0.5f + f.u[1] * cu + f.v[1] * cv,
                               f.n[2] * 0.5f + f.u[2] * cu + f.v[2] * cv, f.n[0], f.n[1], f.n[2]);
        }
        addQuad(m, idx[0], idx[1], idx[2], idx[3]);
    }
    return m;
}

MeshData sphereMesh(int slices, int stacks) {
    std::vector<Ring> rings;
    for (int k = 0; k <= stacks; ++k) {
        // Latitude climbs from the bottom pole to the top, as addRevolution's winding needs; 12
        // stacks step by 15 degrees. Zero stacks would divide by zero.
        float phi = -kPi / 2 + kPi * k / stacks;
        float r = std::cos(phi), y = std::sin(phi);
        rings.push_back({0.5f * r, 0.5f * y, r, y});
    }
    MeshData m;
    addRevolution(m, rings, slices, 0.0f);
    return m;
}

MeshData capsuleMesh(float heightOverWidth, int slices, int capStacks) {
    // Below 1 the cap centres would swap places and the caps would overlap.
    float h = std::max(1.0f, heightOverWidth);
    float half = h * 0.5f - 0.5f;  // centre of each cap
    std::vector<Ring> rings;
    for (int k = 0; k <= capStacks; ++k) {
        float phi = -kPi / 2 + (kPi / 2) * k / capStacks;
        rings.push_back({0.5f * std::cos(phi), -half + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), -1.0f});
    }
    // Starting again at the equator adds a second ring of radius 0.5, and the band between the two
    // is the straight side. At ratio 2 they lie at y = -0.5 and 0.5; at ratio 1 both lie at 0, but
    // their opposite cap values still let the band be stretched later.
    for (int k = 0; k <= capStacks; ++k) {
        float phi = (kPi / 2) * k / capStacks;
        rings.push_back({0.5f * std::cos(phi), half + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), 1.0f});
    }
    MeshData m;
    addRevolution(m, rings, slices, 0.0f);
    return m;
}

MeshData cylinderMesh(int slices, float sideAccent) {
    MeshData m;
    // The side and the caps keep separate rim vertices, so the edge stays sharp and the side's
    // accent does not bleed onto the caps.
    addRevolution(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, slices, sideAccent);
    addCap(m, slices, 0.5f, 1.0f, 0.0f);
    addCap(m, slices, -0.5f, -1.0f, 0.0f);
    return m;
}

MeshData coneMesh(int slices) {
    // The slant normal of a cone of radius 0.5 and height 1.
    float len = std::sqrt(1.0f + 0.25f);
    // The side runs along (-0.5, 1), so its normal is (1, 0.5) over its length 1.118, about
    // (0.894, 0.447).
    float nr = 1.0f / len, ny = 0.5f / len;
    MeshData m;
    // The tip is a whole ring of radius 0, so each column keeps its own slant normal there.
    addRevolution(m, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, slices, 0.0f);
    addCap(m, slices, -0.5f, -1.0f, 0.0f);
    return m;
}

MeshData planeMesh() {
    MeshData m;
    auto a = addVertex(m, -0.5f, 0, 0.5f, 0, 1, 0);
    auto b = addVertex(m, 0.5f, 0, 0.5f, 0, 1, 0);
    auto c = addVertex(m, 0.5f, 0, -0.5f, 0, 1, 0);
    auto d = addVertex(m, -0.5f, 0, -0.5f, 0, 1, 0);
    addQuad(m, a, b, c, d);
    return m;
}

MeshData blobMesh(int slices) {
    MeshData m;
    auto centre = addVertex(m, 0, 0, 0, 0, 1, 0, 1.0f);
    auto firstMid = static_cast<std::uint16_t>(m.vertices.size());
    for (int i = 0; i < slices; ++i) {
        float a = 2.0f * kPi * i / slices;
        // The middle ring bends the fade: darkness drops only 0.25 over the inner 0.3 of radius,
        // then 0.75 over the last 0.2.
        addVertex(m, 0.3f * std::cos(a), 0, 0.3f * std::sin(a), 0, 1, 0, 0.75f);
    }
    auto firstRim = static_cast<std::uint16_t>(m.vertices.size());
    for (int i = 0; i < slices; ++i) {
        float a = 2.0f * kPi * i / slices;
        addVertex(m, 0.5f * std::cos(a), 0, 0.5f * std::sin(a), 0, 1, 0, 0.0f);
    }
    for (int i = 0; i < slices; ++i) {
        // No seam column is needed here, as all the normals are equal and the accent is constant
        // round a ring.
        auto j = (i + 1) % slices;
        auto m0 = static_cast<std::uint16_t>(firstMid + i), m1 = static_cast<std::uint16_t>(firstMid + j);
        auto r0 = static_cast<std::uint16_t>(firstRim + i), r1 = static_cast<std::uint16_t>(firstRim + j);
        m.indices.insert(m.indices.end(), {centre, m1, m0});
        m.indices.insert(m.indices.end(), {m0, m1, r1, m0, r1, r0});
    }
    return m;
}

}  // namespace sd::render
