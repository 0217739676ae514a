#pragma once
// An OpenGL 3.3 core context on SDL's offscreen driver (or whatever SDL_VIDEODRIVER names),
// for tests and benchmarks. ok() is false, with the reason, where no context can be made.

#include <string>

struct SDL_Window;

namespace test {

class GlTestContext {
public:
    // es: an OpenGL ES 3.0 context instead.
    GlTestContext(int width, int height, bool es = false);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_, height_;
    std::string error_;
};

}  // namespace test
