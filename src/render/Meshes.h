// Low-poly meshes built in code, one per shape kind, in GL space (right-handed, y up) and
// in a unit box: x and z span -0.5..0.5, y spans -0.5..0.5 (a plane lies at y = 0).
// Vertices carry a position, a normal, an accent weight (1 where the shape's accent
// colour shows: a coin's rim) and, on capsules, which cap they belong to.
#pragma once

#include <cstdint>
#include <vector>

namespace sd::render {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float accent;
    float cap;  // capsules: -1 bottom cap, +1 top cap (moved apart to lengthen it), else 0
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData boxMesh();
MeshData sphereMesh(int slices = 18, int stacks = 12);
// Total height `heightOverWidth` (>= 1) with radius 0.5, so a caller scales by
// (width, height / heightOverWidth, depth) to keep the caps round. Moving every vertex by
// cap * (h - 1) / 2 along y turns the capsule of height 1 into the one of height 1 + h - 1.
MeshData capsuleMesh(float heightOverWidth, int slices = 18, int capStacks = 5);
MeshData cylinderMesh(int slices = 20, float sideAccent = 0.0f);
MeshData coneMesh(int slices = 20);
MeshData planeMesh();
// A flat disc in xz for blob shadows: accent carries the darkness, 1 in the middle, 0 at the rim.
MeshData blobMesh(int slices = 24);

}  // namespace sd::render
