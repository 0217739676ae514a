#pragma once
// A vertex array over one array buffer that is refilled from the CPU for every draw, for the
// geometry rebuilt each frame (the 2D layer, sprites). Needs the GL context current.

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/render/gl/GlShader.h"

namespace engine {

class GlStreamBuffer {
public:
    struct Attribute {
        GLint size;  // floats
        std::size_t offset;
    };
    // Interleaved float attributes, at locations 0, 1, 2... in the order given; per instance
    // rather than per vertex when asked.
    GlStreamBuffer(GLsizei stride, std::initializer_list<Attribute> attributes, bool perInstance = false) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        Bind();
        GLuint index = 0;
        for (const Attribute& a : attributes) {
            FloatAttribute(index, a.size, stride, a.offset);
            if (perInstance) glVertexAttribDivisor(index, 1);
            ++index;
        }
        glBindVertexArray(0);
    }
    ~GlStreamBuffer() {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
    }
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    void Bind() const {
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    // Replaces the buffer's contents; the buffer must be bound.
    template <class Vertex>
    void Fill(const std::vector<Vertex>& vertices) const {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
    }

private:
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine
