/*
 * Packs the shapes built on the CPU into shared vertex and index buffers and draws them instanced.
 * Setup comes first and records where each shape's indices lie. In a frame, uploading the
 * instances also leaves the vertex array bound; the draws rely on that binding and pick their
 * batch by its position in the stream, and unbinding comes last.
 */
#include "render/MeshBank.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/Gl.h"
#include "render/Meshes.h"
#include "render/SceneShaders.h"

namespace sd::render {

namespace {

// The Mid and Low variants have the same unit size with fewer slices, so one instance transform
// fits either. Disc is a cylinder with accent weight 1 on its side and 0 on its caps.
MeshData build(SceneMesh mesh) {
    switch (mesh) {
        case SceneMesh::Box: return boxMesh();
        case SceneMesh::Plane: return planeMesh();
        case SceneMesh::Disc: return cylinderMesh(28, 1.0f);
        case SceneMesh::Blob: return blobMesh();
        case SceneMesh::Sphere: return sphereMesh(18, 12);
        case SceneMesh::SphereMid: return sphereMesh(12, 8);
        case SceneMesh::SphereLow: return sphereMesh(8, 6);
        // Capsules of height 1: the instance moves the caps apart (MeshVertex::cap).
        case SceneMesh::Capsule: return capsuleMesh(1.0f, 18, 5);
        case SceneMesh::CapsuleMid: return capsuleMesh(1.0f, 12, 3);
        case SceneMesh::CapsuleLow: return capsuleMesh(1.0f, 8, 2);
        case SceneMesh::Cylinder: return cylinderMesh(20);
        case SceneMesh::CylinderMid: return cylinderMesh(12);
        case SceneMesh::CylinderLow: return cylinderMesh(8);
        case SceneMesh::Cone: return coneMesh(20);
        case SceneMesh::ConeMid: return coneMesh(12);
        case SceneMesh::ConeLow: return coneMesh(8);
        case SceneMesh::Count: break;
    }
    return {};
}

// Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so vao_ and
// instances_ must both be bound first.
void pointInstances(std::size_t firstByte) {
    const GLsizei stride = sizeof(SceneInstance);
    auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(firstByte + offset); };
    // The model matrix goes in as three rows of four floats in consecutive slots; row 2 starts 2 *
    // 4 * 4 = 32 bytes into `row`.
    for (unsigned r = 0; r < 3; ++r)
        glVertexAttribPointer(kAttrModelRow0 + r, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(SceneInstance, row) + r * 4 * sizeof(float)));
    glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SceneInstance, color)));
    glVertexAttribPointer(kAttrAccentColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SceneInstance, accent)));
    glVertexAttribPointer(kAttrParams, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SceneInstance, params)));
}

}  // namespace

// The names stay 0 until init, so an unused bank makes no GL call here; after init the context
// must still be current.
MeshBank::~MeshBank() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (instances_) glDeleteBuffers(1, &instances_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void MeshBank::init() {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    for (std::size_t m = 0; m < ranges_.size(); ++m) {
        MeshData data = build(static_cast<SceneMesh>(m));
        // Taken before this mesh's vertices are appended: after a 24-vertex box alone, the next
        // mesh has base 24 and its index 2 is stored as 26. Indices are 16-bit, so the whole bank
        // must fit in 65536 vertices.
        const auto base = static_cast<std::uint16_t>(vertices.size());
        ranges_[m] = {static_cast<int>(indices.size()), static_cast<int>(data.indices.size())};
        for (std::uint16_t i : data.indices) indices.push_back(static_cast<std::uint16_t>(base + i));
        vertices.insert(vertices.end(), data.vertices.begin(), data.vertices.end());
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index-buffer binding is part of the vertex array, so vao_ must be bound here, and draw
    // need not bind ibo_ again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    auto field = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, field(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, field(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(kAttrAccent);
    glVertexAttribPointer(kAttrAccent, 1, GL_FLOAT, GL_FALSE, stride, field(offsetof(MeshVertex, accent)));
    glEnableVertexAttribArray(kAttrCap);
    glVertexAttribPointer(kAttrCap, 1, GL_FLOAT, GL_FALSE, stride, field(offsetof(MeshVertex, cap)));
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // The slots from the first model row to the params must be contiguous. Divisor 1 advances them
    // once per instance, not per vertex.
    for (unsigned a = kAttrModelRow0; a <= kAttrParams; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    pointInstances(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshBank::uploadInstances(const SceneInstance* data, int count) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A fresh store each frame: the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<std::size_t>(count) * sizeof(SceneInstance)), data,
                 GL_STREAM_DRAW);
}

int MeshBank::draw(SceneMesh mesh, int first, int count) {
    // Count would index one past the end of ranges_.
    if (count <= 0 || mesh == SceneMesh::Count) return 0;
    const Range& r = ranges_[static_cast<std::size_t>(mesh)];
    // Without a base instance in GLES 3.0, the instance attributes start at the batch.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // With first = 10 the pointers skip ten instances, so the draw's instance 0 reads element 10
    // of the stream.
    pointInstances(static_cast<std::size_t>(first) * sizeof(SceneInstance));
    glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_SHORT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(r.firstIndex) * sizeof(std::uint16_t)), count);
    return r.count / 3 * count;
}

void MeshBank::unbind() {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace sd::render
