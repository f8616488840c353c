// Every mesh of the 3D pass in one vertex buffer and one index buffer, with the vertex
// array that reads them and a stream of per-instance data (SceneInstance) beside them.
// GLES 3.0 has no base vertex, so each mesh's indices are stored already offset.
#pragma once

#include <array>

#include "render/SceneBatch.h"

namespace sd::render {

class MeshBank {
public:
    MeshBank() = default;
    MeshBank(const MeshBank&) = delete;
    MeshBank& operator=(const MeshBank&) = delete;
    ~MeshBank();

    // Needs a current GLES 3.0 context.
    void init();
    // Replaces the instance stream for this frame (and binds the vertex array).
    void uploadInstances(const SceneInstance* data, int count);
    // One instanced draw of `count` instances from `first` on; returns the triangles drawn.
    int draw(SceneMesh mesh, int first, int count);
    void unbind();
    int triangles(SceneMesh mesh) const { return ranges_[static_cast<std::size_t>(mesh)].count / 3; }

private:
    struct Range {
        int firstIndex = 0, count = 0;
    };
    std::array<Range, static_cast<std::size_t>(SceneMesh::Count)> ranges_{};
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
};

}  // namespace sd::render
