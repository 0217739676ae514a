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

}  // namespace engine
