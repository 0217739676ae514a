/*
 * Gathers one record per placement in memory, sends them all in one upload, then aims the bound
 * vertex array at the run of records a draw needs. A frame clears, adds, uploads and only then
 * points. PointAt takes a record's index, so records must be added in the order their draws will
 * use them.
 */
#include "engine/render/gl/GlMeshInstances.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
struct Field {
    GLint size;  // floats
    std::size_t offset;
};
// One location per column of the matrices.
constexpr Field kFields[GlMeshInstances::kLocations] = {
    {4, offsetof(GlMeshInstance, model)},
    {4, offsetof(GlMeshInstance, model) + 4 * sizeof(float)},
    {4, offsetof(GlMeshInstance, model) + 8 * sizeof(float)},
    {4, offsetof(GlMeshInstance, model) + 12 * sizeof(float)},
    {3, offsetof(GlMeshInstance, normalMatrix)},
    {3, offsetof(GlMeshInstance, normalMatrix) + 3 * sizeof(float)},
    {3, offsetof(GlMeshInstance, normalMatrix) + 6 * sizeof(float)},
    {4, offsetof(GlMeshInstance, colour)},
    {4, offsetof(GlMeshInstance, emission)},
    {4, offsetof(GlMeshInstance, uvScaleOffset)},
};
}  // namespace

GlMeshInstances::GlMeshInstances() { glGenBuffers(1, &vbo_); }
GlMeshInstances::~GlMeshInstances() { glDeleteBuffers(1, &vbo_); }

void GlMeshInstances::Enable() {
    for (GLuint i = 0; i < kLocations; ++i) {
        glEnableVertexAttribArray(kFirstLocation + i);
        glVertexAttribDivisor(kFirstLocation + i, 1);
    }
}

void GlMeshInstances::Add(const Mat4& model, const glm::mat3& normalMatrix, const Colour& colour,
                          const Colour& emission, const Vec4& uvScaleOffset) {
    GlMeshInstance& r = records_.emplace_back();
    std::copy_n(glm::value_ptr(model), 16, r.model);
    std::copy_n(glm::value_ptr(normalMatrix), 9, r.normalMatrix);
    // Taken member by member, so the record's order does not hang on how Colour is laid out.
    const float c[4] = {colour.r, colour.g, colour.b, colour.a};
    const float e[4] = {emission.r, emission.g, emission.b, emission.a};
    std::copy_n(c, 4, r.colour);
    std::copy_n(e, 4, r.emission);
    std::copy_n(glm::value_ptr(uvScaleOffset), 4, r.uvScaleOffset);
}

void GlMeshInstances::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole store is replaced, so draws already issued from the old records keep what they
    // were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records_.size() * sizeof(GlMeshInstance)),
                 records_.data(), GL_STREAM_DRAW);
}

// Moving the pointers does the work of a base instance: a record is 37 floats, 148 bytes, so first
// = 3 starts at byte 444 and finds its colour at 444 + 100 = 544.
void GlMeshInstances::PointAt(std::size_t first) const {
    const std::size_t base = first * sizeof(GlMeshInstance);
    for (GLuint i = 0; i < kLocations; ++i)
        glVertexAttribPointer(kFirstLocation + i, kFields[i].size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(sizeof(GlMeshInstance)),
                              reinterpret_cast<const void*>(base + kFields[i].offset));
}

}  // namespace engine
