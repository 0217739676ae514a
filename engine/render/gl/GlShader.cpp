/*
 * Build compiles both stages behind a preamble chosen for the context, links them and keeps the
 * program only if every step succeeds. Uniform setters go through Location, which remembers each
 * lookup until the next Build. They write to whichever program is current, so Use must come before
 * Set.
 */
#include "engine/render/gl/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

std::string GlslPreamble() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

namespace {
// The reported length counts the terminator. At least one zero byte is allocated, so an empty log
// still reads as an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\0')) s.pop_back();
    return s;
}
}  // namespace

GLuint GlShader::Compile(GLenum stage, std::string_view source) {
    // GLSL wants the version line ahead of all other code, so the preamble goes first; it also
    // shifts the line numbers in compile errors.
    std::string full = GlslPreamble();
    full += source;
    GLuint shader = glCreateShader(stage);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        Log::Error("Shader '" + name_ + "' (" + what + ") failed to compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlShader::Build(std::string name, std::string_view vertexSource, std::string_view fragmentSource) {
    name_ = std::move(name);
    // The old program goes before the new one compiles, so a failed rebuild leaves ok() false. Its
    // cached locations mean nothing to another program.
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages have been compiled by now, so errors in each are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader '" + name_ + "' failed to link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint GlShader::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, uniform);
    // A result of -1 is cached too, and GL silently ignores writes to that location.
    locations_.emplace(uniform, loc);
    return loc;
}

void GlShader::Set(const char* u, const Mat4& m) {
    // No transpose, because glm stores matrices by column as GL expects.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlShader::Set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
