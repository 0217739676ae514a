#pragma once
// What the mesh programs take per placement rather than per program: where it is and what its
// material adds. Many placements of one sub-mesh that share the rest of their state go in one
// instanced draw, since the software renderer's thread pays a high price for every draw call; a
// material's colours travel with the placement so pickups pulsing each in their own phase still
// share a draw. Attribute locations follow the mesh's own four (see GlMeshCache).

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct GlMeshInstance {
    float model[16];
    float normalMatrix[9];
    float colour[4];
    float emission[4];
    float uvScaleOffset[4];
};

class GlMeshInstances {
public:
    static constexpr GLuint kFirstLocation = 4;  // model 4-7, normal matrix 8-10, then 11, 12, 13
    static constexpr GLuint kLocations = 10;

    GlMeshInstances();
    ~GlMeshInstances();
    GlMeshInstances(const GlMeshInstances&) = delete;
    GlMeshInstances& operator=(const GlMeshInstances&) = delete;

    // In the bound vertex array, once when it is made: the instance attributes step per instance.
    static void Enable();

    void Clear() { records_.clear(); }
    void Add(const Mat4& model, const glm::mat3& normalMatrix, const Colour& colour, const Colour& emission,
             const Vec4& uvScaleOffset);
    std::size_t size() const { return records_.size(); }
    // Sends the records added since Clear; leaves the buffer bound as the array buffer.
    void Upload();
    // Binds the buffer as the array buffer again.
    void Bind() const { glBindBuffer(GL_ARRAY_BUFFER, vbo_); }
    // Points the bound vertex array's instance attributes at record `first` onwards; the buffer
    // must be bound as the array buffer.
    void PointAt(std::size_t first) const;

private:
    GLuint vbo_ = 0;
    std::vector<GlMeshInstance> records_;
};

}  // namespace engine
