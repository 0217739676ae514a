#pragma once
// The size of the screen in pixels. Headless runs keep the default; the window sets it when it
// opens and whenever it is resized.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below one pixel are taken as one, so layouts never divide by zero.
    static void SetSize(int width, int height);
};

// The screen size is global: a run made in process gives it back as it found it.
class KeepScreenSize {
public:
    KeepScreenSize() : width_(Screen::width()), height_(Screen::height()) {}
    ~KeepScreenSize() { Screen::SetSize(width_, height_); }
    KeepScreenSize(const KeepScreenSize&) = delete;
    KeepScreenSize& operator=(const KeepScreenSize&) = delete;

private:
    int width_, height_;
};

}  // namespace engine
