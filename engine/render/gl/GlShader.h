#pragma once
// A linked GLSL program. Sources are written once for GLSL 3.30 core and GLSL ES 3.00: the
// version line and precision defaults are put in front at compile time, for the context in use.

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Math.h"

namespace engine {

// "#version 330 core" on desktop GL, "#version 300 es" with precision defaults on GLES.
std::string GlslPreamble();

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // False, with an error line in the log naming the shader and its stage, on a compile or
    // link failure.
    bool Build(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    bool ok() const { return program_ != 0; }
    const std::string& name() const { return name_; }

    void Use() const { glUseProgram(program_); }
    GLint Location(const char* uniform);  // cached; -1 for one the compiler removed

    void Set(const char* u, int v) { glUniform1i(Location(u), v); }
    void Set(const char* u, float v) { glUniform1f(Location(u), v); }
    void Set(const char* u, const Vec2& v) { glUniform2f(Location(u), v.x, v.y); }
    void Set(const char* u, const Vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
    void Set(const char* u, const Vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
    void Set(const char* u, const Colour& c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
    void Set(const char* u, const Mat4& m);
    void Set(const char* u, const glm::mat3& m);

private:
    GLuint Compile(GLenum stage, std::string_view source);

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// Points vertex attribute `index` at `size` floats, `offset` bytes into each vertex of `stride`
// bytes in the bound array buffer.
inline void FloatAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace engine
