/*
 * Makes a repeatable star field on the six faces of a cube around the eye and draws the part in
 * view as GL points. MakeStars walks a grid of cells on each face, lets a hash decide which hold a
 * star, and sorts the stars by tile. The constructor uploads them in that order and gives each
 * tile its range in the buffer and a bounding cone. Draw tests the cones against the view's sides
 * and joins neighbouring ranges into single calls. The tile numbering has to agree between
 * MakeStars and the constructor.
 */
#include "engine/render/gl/GlStarfield.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/GlShader.h"

namespace engine {

namespace {

constexpr int kTilesPerSide = GlStarfield::kTilesPerSide;

// A grid of cells by cells on each face, where chance is the share of cells holding a star and
// weight scales brightness. The first layer gives about 160 * 160 * 0.10 = 2560 stars a face, the
// second about 180.
struct Layer {
    float cells, chance, seed, weight;
};
// Fine faint stars and a sparser set of brighter ones.
constexpr Layer kLayers[] = {{160, 0.10f, 1, 1.0f}, {60, 0.05f, 2, 1.4f}};

// Floor rather than truncation keeps the result from 0 up for negative input too: -0.25 gives
// 0.75. The keys of the negative faces need this.
float Fract(float x) { return x - std::floor(x); }

// The same hash the star shader uses per pixel, so both agree on which cell holds a star.
float Hash(Vec3 p) {
    p = Vec3{Fract(p.x * 0.1031f), Fract(p.y * 0.1030f), Fract(p.z * 0.0973f)};
    float d = p.x * (p.y + 33.33f) + p.y * (p.x + 33.33f) + p.z * (p.z + 33.33f);
    p += Vec3{d, d, d};
    return Fract((p.x + p.y) * p.z);
}

// The point on the face with that axis (signed, one-hot) at those uv.
Vec3 FacePoint(const Vec3& axis, Vec2 uv) {
    if (axis.x != 0) return {axis.x, uv.x, uv.y};
    if (axis.y != 0) return {uv.x, axis.y, uv.y};
    return {uv.x, uv.y, axis.z};
}

// The position in this list is the face's part of the tile number.
const Vec3 kFaces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

struct Vertex {
    float direction[3], colour[3], spread, edge;
};

}  // namespace

std::vector<GlStarfield::Star> GlStarfield::MakeStars() {
    std::vector<Star> stars;
    for (int f = 0; f < 6; ++f) {
        const Vec3& face = kFaces[f];
        for (const Layer& layer : kLayers) {
            int n = static_cast<int>(layer.cells);
            for (int cy = 0; cy < n; ++cy)
                for (int cx = 0; cx < n; ++cx) {
                    // The seed separates the layers and the large shift separates the faces, which
                    // would otherwise all show the same stars. Cell (5, 7) of the first layer on
                    // the -x face has the key (-1008, 7, 1).
                    Vec3 key =
                        Vec3{static_cast<float>(cx), static_cast<float>(cy), layer.seed} + face * 1013.0f;
                    if (Hash(key) > layer.chance) continue;
                    // Stars keep to the middle 0.2 to 0.8 of their cell, so each has some room for
                    // its glow before the cell's edge. The added constants give hashes apart from
                    // the one that chose the cell.
                    Vec2 centre{static_cast<float>(cx) + 0.2f + 0.6f * Hash(key + 17.0f),
                                static_cast<float>(cy) + 0.2f + 0.6f * Hash(key + 41.0f)};
                    Vec2 uv = centre / layer.cells * 2.0f - 1.0f;
                    Star s;
                    s.direction = glm::normalize(FacePoint(face, uv));
                    float brightness = (0.35f + 0.65f * Hash(key + 73.0f)) * layer.weight;
                    Vec3 cell90{std::floor(s.direction.x * 90), std::floor(s.direction.y * 90),
                                std::floor(s.direction.z * 90)};
                    // Hashed from a coarse cell of the direction, so stars close together share a
                    // tint: 0 is bluish (0.75, 0.85, 1), 1 is warm (1, 0.9, 0.75).
                    float warm = Hash(cell90);
                    s.colour = {(0.75f + 0.25f * warm) * brightness, (0.85f + 0.05f * warm) * brightness,
                                (1.0f - 0.25f * warm) * brightness, 1};
                    // Radians per unit of uv along u and along v; the larger one bounds the glow.
                    float q = 1 + uv.x * uv.x + uv.y * uv.y;
                    Vec2 at = centre - Vec2{static_cast<float>(cx), static_cast<float>(cy)};
                    s.edge = std::min({at.x, 1 - at.x, at.y, 1 - at.y}) * 2 / layer.cells;
                    // The geometric mean of the two rates: 1 at the middle of a face, about 0.47
                    // at its corners.
                    s.spread = std::sqrt(std::sqrt(1 + uv.x * uv.x) * std::sqrt(1 + uv.y * uv.y)) / q;
                    auto tileOf = [](float t) {
                        return std::clamp(static_cast<int>((t * 0.5f + 0.5f) * kTilesPerSide), 0,
                                          kTilesPerSide - 1);
                    };
                    // Face, then row, then column. On face 2 at uv (0.1, -0.6) the column is 4 and
                    // the row 1, so the tile is (2 * 8 + 1) * 8 + 4 = 140.
                    s.tile = (f * kTilesPerSide + tileOf(uv.y)) * kTilesPerSide + tileOf(uv.x);
                    stars.push_back(s);
                }
        }
    }
    // Stable, so stars of one tile keep the order they were made in, whichever library does the
    // sorting.
    std::stable_sort(stars.begin(), stars.end(),
                     [](const Star& a, const Star& b) { return a.tile < b.tile; });
    return stars;
}

GlStarfield::GlStarfield() {
    std::vector<Star> stars = MakeStars();
    starCount_ = stars.size();
    std::vector<Vertex> vertices;
    vertices.reserve(stars.size());
    for (const Star& s : stars)
        vertices.push_back({{s.direction.x, s.direction.y, s.direction.z},
                            {s.colour.r, s.colour.g, s.colour.b},
                            s.spread,
                            s.edge});

    // Tiles in the same order the stars were sorted in; each one's cone reaches its corners.
    const float step = 2.0f / kTilesPerSide;
    std::size_t next = 0;
    for (int f = 0; f < 6; ++f)
        for (int ty = 0; ty < kTilesPerSide; ++ty)
            for (int tx = 0; tx < kTilesPerSide; ++tx) {
                Vec2 lo{-1 + step * static_cast<float>(tx), -1 + step * static_cast<float>(ty)};
                Vec3 centre = glm::normalize(FacePoint(kFaces[f], lo + 0.5f * step));
                float radius = 0;
                for (Vec2 corner : {lo, lo + Vec2{step, 0}, lo + Vec2{0, step}, lo + Vec2{step, step}}) {
                    Vec3 c = glm::normalize(FacePoint(kFaces[f], corner));
                    // Rounding can push the dot product just past 1, where acos would return NaN;
                    // hence the clamp.
                    radius = std::max(radius, std::acos(std::clamp(glm::dot(c, centre), -1.0f, 1.0f)));
                }
                // The tile being built has the number tiles_.size(), so these loops must nest as
                // face, row, column. An empty tile gets a count of 0.
                std::size_t first = next;
                while (next < stars.size() && stars[next].tile == static_cast<int>(tiles_.size())) ++next;
                tiles_.push_back(
                    {centre, radius, static_cast<GLint>(first), static_cast<GLsizei>(next - first)});
            }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, direction));
    FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, colour));
    // Two floats from spread on, so edge has to follow it directly in Vertex.
    FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, spread));
    glBindVertexArray(0);
}

GlStarfield::~GlStarfield() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

int GlStarfield::Draw(const Mat4& m, float glowMargin) {
    // The four side planes of the view, for directions (the eye's position does not matter).
    auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    Vec3 planes[4];
    Vec4 r0 = row(0), r1 = row(1), r3 = row(3);
    // A point is inside when -w <= x <= w and likewise for y, which makes each side plane the last
    // matrix row plus or minus another.
    Vec4 p4[4] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1};
    for (int i = 0; i < 4; ++i) planes[i] = glm::normalize(Vec3(p4[i]));

    glBindVertexArray(vao_);
    int sent = 0;
    GLint runFirst = 0;
    GLsizei runCount = 0;
    auto flush = [&] {
        if (runCount > 0) glDrawArrays(GL_POINTS, runFirst, runCount);
        sent += runCount;
        runCount = 0;
    };
    for (const Tile& t : tiles_) {
        if (t.count == 0) continue;
        // The centre may lie behind a plane by the cone's angle plus the glow's: 0.15 + 0.05
        // radians allow a dot product down to about -0.199. The cap stays below a quarter turn,
        // past which the sine would shrink again and drop visible tiles.
        float reach = -std::sin(std::min(t.radius + glowMargin, 1.5f));
        bool visible = true;
        for (const Vec3& p : planes)
            if (glm::dot(p, t.centre) < reach) visible = false;
        if (!visible) continue;
        // Empty tiles were skipped above and take no room in the buffer, so they do not break a
        // run.
        if (runCount > 0 && runFirst + runCount == t.first) {
            runCount += t.count;
        } else {
            flush();
            runFirst = t.first;
            runCount = t.count;
        }
    }
    flush();
    glBindVertexArray(0);
    return sent;
}

}  // namespace engine
