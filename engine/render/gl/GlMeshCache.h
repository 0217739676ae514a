#pragma once
// GPU copies of meshes: one vertex and one index buffer per mesh, sub-meshes as ranges of the
// index buffer. A mesh is uploaded when first drawn and again when its version changes; copies
// of meshes that were not drawn for a while are let go.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    struct Range {
        GLsizei count;
        std::size_t offset;  // bytes into the index buffer
        bool flat = false;   // every triangle's corners share one normal
    };
    std::vector<Range> subMeshes;
    // Round the vertices as uploaded (a mesh's own bounds are only as fresh as its maker keeps
    // them), for culling.
    Vec3 centre{0, 0, 0};
    float radius = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GlMesh& Get(const Mesh& mesh, long frame);
    // Frees copies not used in the last keepFrames frames.
    void Trim(long frame, long keepFrames = 120);
    std::size_t size() const { return entries_.size(); }
    long uploads() const { return uploads_; }

private:
    struct Entry {
        GlMesh gl;
        // What identifies the mesh's contents besides its address: an address can come back
        // for a new mesh once the old one is gone.
        std::uint64_t version = 0;
        const void* vertexData = nullptr;
        std::size_t vertexCount = 0;
        long lastUsed = 0;
    };
    void Upload(const Mesh& mesh, Entry& e);
    static void Free(GlMesh& m);

    std::unordered_map<const Mesh*, Entry> entries_;
    long uploads_ = 0;
};

}  // namespace engine
