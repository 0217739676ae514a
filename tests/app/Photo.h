#pragma once
// Screenshots of the real game under a virtual X server, and reading them back pixel by pixel.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace test {

struct Pixel {
    int r, g, b;
};

// How far a pixel is from a colour: the sum of the channels' differences, 0 to 765.
inline int Distance(Pixel p, const engine::Colour& c) {
    return std::abs(p.r - static_cast<int>(c.r * 255)) + std::abs(p.g - static_cast<int>(c.g * 255)) +
           std::abs(p.b - static_cast<int>(c.b * 255));
}

// A region of a photo: [x0, x1) x [y0, y1), rows from the top.
struct Box {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
};

class Photo {
public:
    explicit Photo(const std::filesystem::path& file) {
        data_ = stbi_load(file.c_str(), &width_, &height_, &channels_, 3);
    }
    ~Photo() { stbi_image_free(data_); }
    Photo(const Photo&) = delete;
    Photo& operator=(const Photo&) = delete;

    bool ok() const { return data_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top.
    Pixel At(int x, int y) const {
        const unsigned char* p = data_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Pixels in [x0, x1) x [y0, y1) that pass.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& pass) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pass(At(x, y));
        return n;
    }
    int Count(const Box& b, const std::function<bool(Pixel)>& pass) const {
        return Count(b.x0, b.y0, b.x1, b.y1, pass);
    }

private:
    unsigned char* data_ = nullptr;
    int width_ = 0, height_ = 0, channels_ = 0;
};

inline int Shell(const std::string& cmd) {
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

inline bool HaveXvfb() { return Shell("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A fresh folder of the running test under the test area's group, with an empty "data" folder
// for its save file; the photos' artifact folder is made too.
inline std::filesystem::path FreshScreenDir(const std::string& group) {
    const std::filesystem::path dir = std::filesystem::path(STARLANE_TEST_TMP) / group /
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(STARLANE_ARTIFACTS);
    return dir;
}

// The game's window at 1280x720 photographed at a frame; the run's output goes to out.
// Returns the exit status.
inline int Screenshot(const std::string& args, const std::filesystem::path& shot, long frame,
                      const std::filesystem::path& out) {
    return Shell("xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(STARLANE_EXE) + " " + args +
                 " --screenshot " + shot.string() + " --at-frame " + std::to_string(frame) + " > " +
                 out.string() + " 2>&1");
}

// A fresh photo artifacts/NAME.png of the game run with args, taken at a frame; the run's output
// goes to dir/run.txt.
inline std::filesystem::path PhotoOf(const std::string& args, const std::string& name, long frame,
                                     const std::filesystem::path& dir) {
    const std::filesystem::path shot = std::filesystem::path(STARLANE_ARTIFACTS) / (name + ".png");
    std::filesystem::remove(shot);
    EXPECT_EQ(Screenshot(args, shot, frame, dir / "run.txt"), 0) << "see " << dir / "run.txt";
    return shot;
}

}  // namespace test
