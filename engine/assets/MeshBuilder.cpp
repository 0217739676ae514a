/*
 * Collects triangles in world placement as they are added and turns them into a mesh at the end.
 * The Add methods and Append all pass through Emit, which applies the top of the transform stack,
 * drops degenerate faces and appends three new vertices and colours with their indices in the
 * current part. Build relies on that layout to compute normals and texture coordinates, and copies
 * the data, so the builder can go on afterwards.
 */
#include "engine/assets/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::assets {

// Starts with one part and an identity placement, so faces can be added before any SetPart or
// Push.
MeshBuilder::MeshBuilder(std::string name) : name_(std::move(name)), parts_(1), stack_{Mat4(1.0f)} {}

void MeshBuilder::SetPart(int subMesh) {
    part_ = subMesh < 0 ? 0 : subMesh;
    if (static_cast<std::size_t>(part_) >= parts_.size()) parts_.resize(static_cast<std::size_t>(part_) + 1);
}

void MeshBuilder::Push(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 local =
        glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
    Push(local);
}

// The new placement is applied to a point first and the outer ones after it, so a child piece
// moves with its parent.
void MeshBuilder::Push(const Mat4& local) { stack_.push_back(stack_.back() * local); }

void MeshBuilder::Pop() {
    // The identity at the bottom stays, as Emit reads stack_.back() without checking; surplus pops
    // do nothing.
    if (stack_.size() > 1) stack_.pop_back();
}

void MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    Emit(a, b, c, colour_, colour_, colour_);
}

void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::Append(const Mesh& mesh) {
    // Colours count only when there is one per vertex; otherwise indexing them by vertex could run
    // past their end.
    const bool coloured = mesh.colours.size() == mesh.vertices.size();
    const int base = part_;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        SetPart(base + s);
        const auto& tris = mesh.GetTriangles(s);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
            if (coloured)
                Emit(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c], mesh.colours[a], mesh.colours[b],
                     mesh.colours[c]);
            else
                AddTriangle(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c]);
        }
    }
    // The loop moved the current part along; with part 2 current, a mesh of three sub-meshes fills
    // parts 2, 3 and 4, and later faces go into 2 again.
    SetPart(base);
}

void MeshBuilder::Emit(const Vec3& a, const Vec3& b, const Vec3& c, const Colour& ca, const Colour& cb,
                       const Colour& cc) {
    const Mat4& m = stack_.back();
    Vec3 wa = Vec3(m * Vec4(a, 1)), wb = Vec3(m * Vec4(b, 1)), wc = Vec3(m * Vec4(c, 1));
    // A mirroring placement turns the winding over; swapping two corners turns it back.
    if (glm::determinant(Mat4(m)) < 0) std::swap(wb, wc);
    Vec3 n = glm::cross(wb - wa, wc - wa);
    float scale = glm::dot(wb - wa, wb - wa) + glm::dot(wc - wa, wc - wa);
    // Both sides grow with the fourth power of the edge length, so the test judges shape and not
    // size: a right triangle with legs of 1 compares 1 with 4e-12, and a tiny one passes by the
    // same ratio. Written as a negated comparison, it also drops faces with NaN corners.
    if (!(glm::dot(n, n) > 1e-12f * scale * scale)) return;
    auto& tris = parts_[static_cast<std::size_t>(part_)];
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {wa, wb, wc});
    // Corners b and c were swapped above in this case, so their colours must swap too.
    if (glm::determinant(Mat4(m)) < 0)
        colours_.insert(colours_.end(), {ca, cc, cb});
    else
        colours_.insert(colours_.end(), {ca, cb, cc});
    tris.insert(tris.end(), {base, base + 1, base + 2});
}

MeshPtr MeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name_;
    mesh->vertices = vertices_;
    mesh->colours = colours_;
    mesh->normals.resize(vertices_.size());
    mesh->uv.resize(vertices_.size());
    // Each three vertices in a row are one triangle, whichever part it is in, so the index lists
    // are not needed here.
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const Vec3& a = vertices_[i];
        Vec3 n = Normalized(glm::cross(vertices_[i + 1] - a, vertices_[i + 2] - a));
        // Project onto the plane most facing the face, so a texture tiles without stretching.
        Vec3 an{std::abs(n.x), std::abs(n.y), std::abs(n.z)};
        for (std::size_t k = i; k < i + 3; ++k) {
            const Vec3& p = vertices_[k];
            mesh->normals[k] = n;
            // A floor with normal (0, 1, 0) takes its coordinates from x and z. On an exact tie x
            // wins over y, and y over z.
            if (an.x >= an.y && an.x >= an.z)
                mesh->uv[k] = {p.z, p.y};
            else if (an.y >= an.z)
                mesh->uv[k] = {p.x, p.z};
            else
                mesh->uv[k] = {p.x, p.y};
        }
    }
    mesh->SetSubMeshCount(static_cast<int>(parts_.size()));
    for (std::size_t s = 0; s < parts_.size(); ++s) mesh->SetTriangles(parts_[s], static_cast<int>(s));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine::assets
