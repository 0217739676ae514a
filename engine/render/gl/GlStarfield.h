#pragma once
// The sky behind everything: the stars of a fixed, deterministic field on a cube around the
// eye, made once on the CPU and kept in a static buffer as one point each. Drawn after the
// opaque meshes at the far depth, so only sky pixels that nothing covers pay for a star, and only
// the parts of the sky in view are sent (the field is cut into tiles culled against the view).
// Each star's pixels work out the glow a per-pixel search of the cube would give. The hashes
// that place the stars are taken here in C++; where their rounding differs from the GPU's, a
// rare star (a few in a thousand) lands elsewhere than a GPU-made field would put it.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GlShader;

class GlStarfield {
public:
    struct Star {
        Vec3 direction;  // unit, from the eye
        float spread;    // radians per unit of the face's uv there (the mean of its two ways)
        float edge;      // uv from the star to the nearest edge of its cell
        Colour colour;   // tint times brightness
        int tile;        // the stars of a tile are together
    };
    static constexpr int kTilesPerSide = 8;  // per cube face, so a tile is about 11 degrees across
    // The field's stars, grouped by tile; the same on every machine and every run.
    static std::vector<Star> MakeStars();

    GlStarfield();
    ~GlStarfield();
    GlStarfield(const GlStarfield&) = delete;
    GlStarfield& operator=(const GlStarfield&) = delete;

    // With the shader bound and its uniforms set; skyViewProjection is the camera's projection
    // and rotation without its position. Returns the stars sent.
    int Draw(const Mat4& skyViewProjection, float glowMargin);

    std::size_t starCount() const { return starCount_; }

private:
    struct Tile {
        Vec3 centre;   // unit direction
        float radius;  // radians, of the cone holding the tile's stars
        GLint first;
        GLsizei count;
    };
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t starCount_ = 0;
    std::vector<Tile> tiles_;
};

}  // namespace engine
