/*
 * Keeps one screen size for the whole process, at the defaults until SetSize replaces it.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    // Each side is clamped on its own: (0, 600) stores 1 by 600.
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

}  // namespace engine
