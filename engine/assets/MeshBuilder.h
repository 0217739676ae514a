#pragma once
// Builds flat-shaded meshes one face at a time: every triangle gets its own three vertices, so
// facets stay crisp. Shapes are placed with a transform stack and painted with the current
// colour into the current part (sub-mesh), so a model can be merged from many pieces and still
// be drawn with one material per part.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to, which is
// clockwise seen from the front in our left-handed, y-up frame (as Mesh::RecalculateNormals).

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine::assets {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {});

    // Following faces go into this sub-mesh; the count grows to cover it.
    void SetPart(int subMesh);
    int part() const { return part_; }
    void SetColour(const Colour& c) { colour_ = c; }
    const Colour& colour() const { return colour_; }

    // Placement of following faces, relative to the current one. A mirroring placement keeps
    // the faces pointing outwards.
    void Push(const Vec3& position, const Quat& rotation = kIdentity, const Vec3& scale = vec3::one);
    void Push(const Mat4& local);
    void Pop();
    const Mat4& transform() const { return stack_.back(); }

    // Corners in local space; degenerate triangles are dropped.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // Corners in order around the face: (a, b, c) and (a, c, d).
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // Copies another mesh's faces under the current placement, each of its sub-meshes into
    // part() + its index. Its vertex colours are kept when it has them, else the current colour.
    void Append(const Mesh& mesh);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    bool empty() const { return vertices_.empty(); }

    // Normals, box-projected texture coordinates, colours and bounds filled in.
    MeshPtr Build() const;

private:
    void Emit(const Vec3& a, const Vec3& b, const Vec3& c, const Colour& ca, const Colour& cb,
              const Colour& cc);

    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Colour> colours_;
    std::vector<std::vector<std::uint32_t>> parts_;
    std::vector<Mat4> stack_;
    Colour colour_{1, 1, 1, 1};
    int part_ = 0;
};

}  // namespace engine::assets
