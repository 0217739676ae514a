#pragma once
// The game's procedural icon textures, registered into the texture library under the names in
// ArtNames.h: the coin, the life (a small jet seen from above), the free-flight crosshair, the
// mouse cursor, and with them the controls' icons and the interface's shapes. Pixels are RGBA
// rows from the top; edges are smoothed by supersampling.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace game::art {

// A shape: the colour at a point in [-1, 1] x [-1, 1], y up; alpha 0 outside it.
using Shader = std::function<engine::Colour(engine::Vec2)>;
// A size x size texture of the shape, 4x4 samples a pixel averaged with premultiplied alpha so
// edges do not darken.
engine::Texture PaintTexture(std::string_view name, int size, const Shader& shade);

// A picture still to be painted, and the border it keeps as a sliced image.
struct Picture {
    Picture(std::string_view name, int size, Shader shade, engine::Vec4 border = {0, 0, 0, 0})
        : name(name), size(size), shade(std::move(shade)), border(border) {}
    std::string name;
    int size;
    Shader shade;
    engine::Vec4 border;
    bool mipmaps = true;  // see engine::Texture
};
// Many pictures painted at once, the bands of rows of all of them shared out over one set of
// threads; each comes out as PaintTexture paints it alone, in the order given.
std::vector<engine::Texture> PaintTextures(const std::vector<Picture>& pictures);

Picture CoinIcon();
Picture LifeIcon();
Picture Crosshair();
Picture Cursor();
std::vector<engine::Texture> BuildAllIcons();

void RegisterGameIcons();

}  // namespace game::art
