#pragma once
// Screenshots of the real game under a virtual X server, and reading them back pixel by pixel.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace test {

struct Pixel {
    int r, g, b;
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

}  // namespace test
