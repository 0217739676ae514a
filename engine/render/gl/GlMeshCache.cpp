/*
 * Keeps GL buffers and bounding spheres for meshes, keyed by the mesh's address, and rebuilds them
 * when the mesh's stamp has changed. Get and SphereOf share one entry per mesh but refresh their
 * halves separately, so asking for a sphere uploads nothing. Both record the frame of use, and
 * Trim frees entries left unused for too long. Upload does the main work: it drops bad triangles,
 * measures each sub-mesh, and merges corners where whole faces share a colour and normal.
 * Uploading, trimming and destruction need the GL context current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/render/gl/GlMeshInstances.h"
#include "engine/render/gl/GlShader.h"

namespace engine {

namespace {
// Twelve packed floats, as they lie in the buffer. The attribute offsets in Upload and the memcmp
// calls below depend on this layout.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float colour[4];
};
constexpr std::uint32_t kNone = ~0u;

// Allows a small difference in each component, enough for the sub-mesh's flat flag.
bool SameNormal(const Vertex& a, const Vertex& b) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(a.normal[k] - b.normal[k]) >= 1e-4f) return false;
    return true;
}
// Corners that light and colour alike: a face of one colour and one normal.
bool SameFace(const Vertex& a, const Vertex& b) {
    // Exact bytes, with no tolerance, because one vertex's normal and colour will stand for the
    // whole triangle.
    return std::memcmp(a.normal, b.normal, sizeof a.normal) == 0 &&
           std::memcmp(a.colour, b.colour, sizeof a.colour) == 0;
}

// What a shared corner must agree on: what varies across a face.
struct CornerKey {
    float f[5];
    static CornerKey Of(const Vertex& v) {
        return {{v.position[0], v.position[1], v.position[2], v.uv[0], v.uv[1]}};
    }
    // Compares bits, as the hash does. With ==, 0 and -0 would be equal yet hash differently.
    bool operator==(const CornerKey& o) const { return std::memcmp(f, o.f, sizeof f) == 0; }
    struct Hash {
        std::size_t operator()(const CornerKey& k) const {
            std::uint32_t u[5];
            std::memcpy(u, k.f, sizeof u);
            std::size_t h = 0;
            for (std::uint32_t x : u) h = h * 0x9E3779B97F4A7C15ull + x;
            // Folds the high bits down, so tables that pick a bucket by the low bits see them too.
            return h ^ (h >> 29);
        }
    };
};
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_) Free(e.gl);
}

// An entry that only ever gave a sphere has no GL names, so each is checked. Resetting the struct
// makes a second call harmless.
void GlMeshCache::Free(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m = {};
}

// The reference points into the entry, so it must not be kept past a Trim.
const GlMeshSphere& GlMeshCache::SphereOf(const Mesh& mesh, long frame) {
    Entry& e = entries_[&mesh];
    const Stamp now = Stamp::Of(mesh);
    if (!e.hasSphere || e.bounded != now) {
        Bounds box;
        // Starts the box at a real vertex; otherwise it would also take in its default centre. The
        // radius is the length of the extents: 1, 2, 2 gives 3.
        if (!mesh.vertices.empty()) box.center = mesh.vertices[0];
        for (const Vec3& p : mesh.vertices) box.Encapsulate(p);
        e.sphere = {box.center, glm::length(box.extents()), box.extents()};
        e.bounded = now;
        e.hasSphere = true;
    }
    e.lastUsed = frame;
    return e.sphere;
}

// Bit s of notLit asks for sub-mesh s to keep its own corners. The bits add up over calls: after
// 01, a call with 10 uploads once more and stores 11, and later calls with either cause no upload.
// The result lives in the entry, so a Trim can end it.
const GlMesh& GlMeshCache::Get(const Mesh& mesh, long frame, std::uint32_t notLit) {
    Entry& e = entries_[&mesh];
    // Only ever more sub-meshes keep their corners apart, so a mesh drawn two ways settles.
    const bool newlyNotLit = (notLit & ~e.notLit) != 0;
    e.notLit |= notLit;
    if (!e.gl.vao || e.uploaded != Stamp::Of(mesh) || newlyNotLit) Upload(mesh, e);
    e.lastUsed = frame;
    return e.gl;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    // Done once per entry. The vertex array remembers the attributes and the index buffer, so they
    // are set while it is bound, and later uploads only refill the buffers.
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
        // Meshes may have fewer normals, uvs or colours than vertices: the rest get a zero normal,
        // zero uv and white.
        Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 0, 0};
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{0, 0};
        Colour c = i < mesh.colours.size() ? mesh.colours[i] : Colour{1, 1, 1, 1};
        v = {{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    std::vector<std::uint32_t> indices;
    std::vector<Vertex> sent;  // the vertices the sub-meshes use, as they use them
    // Maps a mesh vertex to its place in sent, so sub-meshes that keep their corners use one copy
    // between them. Vertices that no kept triangle uses are not sent.
    std::vector<std::uint32_t> sentAs(n, kNone);
    std::vector<bool> claimed;  // not free to take a face's colour and light
    // Lives across sub-meshes, so a later one can share or claim corners added by an earlier one.
    // Vertices sent unmerged are not listed here.
    std::unordered_map<CornerKey, std::vector<std::uint32_t>, CornerKey::Hash> corners;
    e.gl.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tri = mesh.GetTriangles(s);
        GlMesh::Range range{0, indices.size() * sizeof(std::uint32_t)};
        // Indices past the vertex list would read outside the buffer; drop those triangles.
        std::vector<std::uint32_t> kept;
        kept.reserve(tri.size());
        // One or two indices left over at the end are ignored.
        for (std::size_t t = 0; t + 2 < tri.size(); t += 3)
            if (tri[t] < n && tri[t + 1] < n && tri[t + 2] < n) kept.insert(kept.end(), &tri[t], &tri[t] + 3);
        if (!kept.empty()) {
            Vec3 low(1e30f), high(-1e30f);
            for (std::uint32_t i : kept) {
                low = glm::min(low, mesh.vertices[i]);
                high = glm::max(high, mesh.vertices[i]);
            }
            range.low = low;
            range.high = high;
        }
        // notLit has 32 bits and a shift by 32 or more is undefined, so sub-meshes from 32 on are
        // not merged.
        bool flat = true, faces = !kept.empty() && s < 32 && !(e.notLit >> s & 1u);
        for (std::size_t t = 0; t < kept.size(); t += 3) {
            const Vertex &a = vertices[kept[t]], &b = vertices[kept[t + 1]], &c = vertices[kept[t + 2]];
            flat = flat && SameNormal(a, b) && SameNormal(a, c);
            faces = faces && SameFace(a, b) && SameFace(a, c);
        }
        if (faces) {
            // Worth it only where corners repeat: each triangle still needs a vertex of its own.
            std::unordered_set<CornerKey, CornerKey::Hash> places;
            std::unordered_set<std::uint32_t> used(kept.begin(), kept.end());
            for (std::uint32_t i : used) places.insert(CornerKey::Of(vertices[i]));
            // Merges only if it should save at least a quarter. A cube of 24 vertices without uvs
            // has 8 places and 12 triangles: 4 * 12 <= 3 * 24, so it merges. A lone quad with 4
            // vertices does not, as 16 > 12.
            faces = 4 * std::max(places.size(), kept.size() / 3) <= 3 * used.size();
        }
        range.flat = flat;
        range.faces = faces;
        if (!faces) {
            for (std::uint32_t i : kept) {
                if (sentAs[i] == kNone) {
                    sentAs[i] = static_cast<std::uint32_t>(sent.size());
                    sent.push_back(vertices[i]);
                    claimed.push_back(true);
                }
                indices.push_back(sentAs[i]);
            }
        } else {
            // The last corner of a triangle gives the flat outputs, so the other two can be any
            // vertex at the same place (and uv): corners are shared, and each triangle needs only
            // one vertex of its own, a shared one where one is still free.
            auto add = [&](const Vertex& v, bool claim) {
                auto id = static_cast<std::uint32_t>(sent.size());
                sent.push_back(v);
                claimed.push_back(claim);
                corners[CornerKey::Of(v)].push_back(id);
                return id;
            };
            // Two triangles 0 1 2 and 0 2 3 show the scheme. The first finds nothing, adds 2 as
            // its own, then 0 and 1 unclaimed. The second finds 0 free, claims it, reuses 2 and
            // adds 3, so four vertices serve both.
            for (std::size_t t = 0; t < kept.size(); t += 3) {
                std::uint32_t corner[3] = {kept[t], kept[t + 1], kept[t + 2]};
                int last = -1;
                std::uint32_t lastId = 0;
                // Corner 2 is tried first, as it is already last and needs no turning.
                for (int r : {2, 0, 1}) {
                    auto it = corners.find(CornerKey::Of(vertices[corner[r]]));
                    if (it == corners.end()) continue;
                    for (std::uint32_t id : it->second)
                        if (!claimed[id]) {
                            last = r;
                            lastId = id;
                            break;
                        }
                    if (last >= 0) break;
                }
                if (last < 0) {
                    last = 2;
                    lastId = add(vertices[corner[2]], true);
                } else {
                    claimed[lastId] = true;
                    // Takes over this triangle's normal and colour. Position and uv are the same
                    // bits, so triangles using the vertex as one of their first two corners do not
                    // change. Once claimed it must not be rewritten, or this triangle would change
                    // colour.
                    sent[lastId] = vertices[corner[last]];
                }
                // Turned so the claimed corner comes last; the winding stays.
                for (int k = 1; k <= 2; ++k) {
                    const Vertex& v = vertices[corner[(last + k) % 3]];
                    auto it = corners.find(CornerKey::Of(v));
                    // A vertex added here stays unclaimed, so a later triangle can still take it
                    // as its own.
                    indices.push_back(it != corners.end() ? it->second.front() : add(v, false));
                }
                indices.push_back(lastId);
            }
        }
        range.count = static_cast<GLsizei>(indices.size() - range.offset / sizeof(std::uint32_t));
        e.gl.subMeshes.push_back(range);
    }
    // The software renderer sets up anticlockwise triangles with less shuffling than clockwise
    // ones: ours go turned, their last corner still last.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t], indices[t + 1]);
    // Counts the vertices sent, after merging and dropping, not those of the mesh.
    e.gl.vertexCount = sent.size();
    vertices = std::move(sent);
    // The vertex array comes first because the index buffer is bound through it. The
    // GL_ARRAY_BUFFER binding is not part of it and needs its own call.
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Stored once the data is in place, so the next Get with an unchanged mesh skips the upload.
    e.uploaded = Stamp::Of(mesh);
    ++uploads_;
}

// With keepFrames 100, an entry last used at frame 50 is still there at 150 and goes at 151, its
// sphere with it.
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
