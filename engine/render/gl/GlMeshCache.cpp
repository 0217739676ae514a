#include "engine/render/gl/GlMeshCache.h"

#include "engine/render/gl/GlMeshInstances.h"
#include "engine/render/gl/GlShader.h"

namespace engine {

namespace {
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float colour[4];
};
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_) Free(e.gl);
}

void GlMeshCache::Free(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m = {};
}

const GlMeshSphere& GlMeshCache::SphereOf(const Mesh& mesh, long frame) {
    Entry& e = entries_[&mesh];
    const Stamp now = Stamp::Of(mesh);
    if (!e.hasSphere || e.bounded != now) {
        Bounds box;
        if (!mesh.vertices.empty()) box.center = mesh.vertices[0];
        for (const Vec3& p : mesh.vertices) box.Encapsulate(p);
        e.sphere = {box.center, glm::length(box.extents()), box.extents()};
        e.bounded = now;
        e.hasSphere = true;
    }
    e.lastUsed = frame;
    return e.sphere;
}

const GlMesh& GlMeshCache::Get(const Mesh& mesh, long frame) {
    Entry& e = entries_[&mesh];
    if (!e.gl.vao || e.uploaded != Stamp::Of(mesh)) Upload(mesh, e);
    e.lastUsed = frame;
    return e.gl;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    if (!e.gl.vao) {
        glGenVertexArrays(1, &e.gl.vao);
        glGenBuffers(1, &e.gl.vbo);
        glGenBuffers(1, &e.gl.ebo);
        glBindVertexArray(e.gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ebo);
        auto attrib = [](GLuint index, GLint size, std::size_t offset) {
            FloatAttribute(index, size, sizeof(Vertex), offset);
        };
        attrib(0, 3, offsetof(Vertex, position));
        attrib(1, 3, offsetof(Vertex, normal));
        attrib(2, 2, offsetof(Vertex, uv));
        attrib(3, 4, offsetof(Vertex, colour));
        GlMeshInstances::Enable();
    }
    std::size_t n = mesh.vertices.size();
    std::vector<Vertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        Vec3 p = mesh.vertices[i];
        Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 0, 0};
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{0, 0};
        Colour c = i < mesh.colours.size() ? mesh.colours[i] : Colour{1, 1, 1, 1};
        v = {{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    auto vertexNormal = [&](std::uint32_t i) {
        const float* f = vertices[i].normal;
        return Vec3{f[0], f[1], f[2]};
    };
    std::vector<std::uint32_t> indices;
    e.gl.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tri = mesh.GetTriangles(s);
        e.gl.subMeshes.push_back({static_cast<GLsizei>(tri.size()), indices.size() * sizeof(std::uint32_t)});
        bool flat = true;
        auto same = [&](std::uint32_t a, std::uint32_t b) {
            return glm::all(glm::lessThan(glm::abs(vertexNormal(a) - vertexNormal(b)), Vec3(1e-4f)));
        };
        Vec3 low(1e30f), high(-1e30f);
        // Indices past the vertex list would read outside the buffer; drop those triangles.
        for (std::size_t t = 0; t + 2 < tri.size(); t += 3)
            if (tri[t] < n && tri[t + 1] < n && tri[t + 2] < n) {
                indices.insert(indices.end(), &tri[t], &tri[t] + 3);
                flat = flat && same(tri[t], tri[t + 1]) && same(tri[t], tri[t + 2]);
                for (int k = 0; k < 3; ++k) {
                    low = glm::min(low, mesh.vertices[tri[t + k]]);
                    high = glm::max(high, mesh.vertices[tri[t + k]]);
                }
            }
        e.gl.subMeshes.back().flat = flat;
        if (low.x <= high.x) {
            e.gl.subMeshes.back().low = low;
            e.gl.subMeshes.back().high = high;
        }
        e.gl.subMeshes.back().count =
            static_cast<GLsizei>(indices.size() - e.gl.subMeshes.back().offset / sizeof(std::uint32_t));
    }
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    e.uploaded = Stamp::Of(mesh);
    ++uploads_;
}

void GlMeshCache::Trim(long frame, long keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > keepFrames) {
            Free(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
