#pragma once
// GPU copies of meshes: one vertex and one index buffer per mesh, sub-meshes as ranges of the
// index buffer; each vertex array also steps through the per-placement records (GlMeshInstances).
// A mesh is uploaded when first drawn and again when its version changes; its bounds for culling
// come without an upload, so a mesh never in view is never uploaded. Copies of meshes that were
// not asked for a while are let go.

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
        bool faces = false;  // corners shared; a triangle's last one carries its normal and colour
        Vec3 low{0, 0, 0}, high{0, 0, 0};  // the box round its triangles, in the mesh's space
    };
    std::vector<Range> subMeshes;
    std::size_t vertexCount = 0;  // as sent
};

// Round a mesh's vertices as they are now (a mesh's own bounds are only as fresh as its maker
// keeps them).
struct GlMeshSphere {
    Vec3 centre{0, 0, 0};
    float radius = 0;
    Vec3 extents{0, 0, 0};  // half the box round the vertices, centred on centre
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GlMeshSphere& SphereOf(const Mesh& mesh, long frame);
    // notLit: the sub-meshes drawn with other than lit materials (bit per sub-mesh; the rest
    // ride along). Their corners stay apart, so their colours can blend across a face.
    const GlMesh& Get(const Mesh& mesh, long frame, std::uint32_t notLit = ~0u);
    // Frees copies not used in the last keepFrames frames.
    void Trim(long frame, long keepFrames = 120);
    std::size_t size() const { return entries_.size(); }
    // The copy of a mesh as last uploaded, or null.
    const GlMesh* Find(const Mesh& mesh) const {
        auto it = entries_.find(&mesh);
        return it != entries_.end() && it->second.gl.vao ? &it->second.gl : nullptr;
    }
    long uploads() const { return uploads_; }

private:
    // What identifies the mesh's contents besides its address: an address can come back for a
    // new mesh once the old one is gone.
    struct Stamp {
        std::uint64_t version = 0;
        const void* vertexData = nullptr;
        std::size_t vertexCount = 0;
        static Stamp Of(const Mesh& mesh) {
            return {mesh.version(), mesh.vertices.data(), mesh.vertices.size()};
        }
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        GlMesh gl;
        Stamp uploaded;  // what gl holds, once its vao exists
        GlMeshSphere sphere;
        Stamp bounded;  // what sphere is round, once hasSphere
        bool hasSphere = false;
        long lastUsed = 0;
        std::uint32_t notLit = 0;  // every sub-mesh ever drawn other than lit
    };
    void Upload(const Mesh& mesh, Entry& e);
    static void Free(GlMesh& m);

    std::unordered_map<const Mesh*, Entry> entries_;
    long uploads_ = 0;
};

}  // namespace engine
