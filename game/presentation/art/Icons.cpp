/*
 * Turns pictures described as colour functions over a square into RGBA textures, using several
 * threads. A Picture carries only a name, a size and a shader, so the icon functions here paint
 * nothing themselves. PaintTextures makes one blank texture for each picture, cuts it into bands
 * of rows, and lets its threads take bands from a shared counter and paint them with PaintRows.
 * RegisterGameIcons has the whole set painted this way, then moves the pixels into the texture
 * library.
 */
#include "game/presentation/art/Icons.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/ControlIcons.h"
#include "game/presentation/art/EffectTextures.h"
#include "game/presentation/art/IconShapes.h"
#include "game/presentation/art/InterfaceSprites.h"

namespace game::art {

using engine::Colour;
using engine::Vec2;
using shapes::InPolygon;
using shapes::kClear;
using shapes::Mix;

namespace {

constexpr int kRowsPerBand = 16;

// Paints rows from `from` up to but not including `to`, writing nothing outside them, so bands of
// one texture need no lock. The shader may be running on several threads at once and must not
// change shared state.
void PaintRows(engine::Texture& t, const Shader& shade, int from, int to) {
    constexpr int kSub = 4;
    const int size = t.width;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of a 4x4 grid in the pixel: in a 64 wide picture
                    // the first is at 0.125 / 64 * 2 - 1, about -0.996. v is flipped because row 0
                    // is the top.
                    float u = (static_cast<float>(x) + (sx + 0.5f) / kSub) / static_cast<float>(size) * 2 - 1;
                    float v = 1 - (static_cast<float>(y) + (sy + 0.5f) / kSub) / static_cast<float>(size) * 2;
                    Colour c = shade({u, v});
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            float n = kSub * kSub;
            // Dividing by the summed alpha undoes the weighting: 8 opaque white samples of 16 give
            // colour 255 and alpha 128. A pixel with no coverage would divide zero by zero, hence
            // the test.
            t.rgba[i + 0] = byte(a > 0 ? r / a : 0);
            t.rgba[i + 1] = byte(a > 0 ? g / a : 0);
            t.rgba[i + 2] = byte(a > 0 ? b / a : 0);
            t.rgba[i + 3] = byte(a / n);
        }
}

struct Band {
    engine::Texture* texture;
    const Shader* shade;
    int from, to;
};

}  // namespace

engine::Texture PaintTexture(std::string_view name, int size, const Shader& shade) {
    return std::move(PaintTextures({Picture(name, size, shade)}).front());
}

std::vector<engine::Texture> PaintTextures(const std::vector<Picture>& pictures) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<engine::Texture> out;
    // The bands keep pointers into this vector, so it must not reallocate while pictures are
    // added.
    out.reserve(pictures.size());
    std::vector<Band> bands;
    for (const Picture& p : pictures) {
        out.push_back({p.name, p.size, p.size,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(p.size) * p.size * 4), p.border,
                       p.mipmaps});
        // No more bands than cores: a big picture painted alone is done in one round.
        const int n =
            p.size < 2 * kRowsPerBand ? 1 : std::min((p.size + kRowsPerBand - 1) / kRowsPerBand, cores);
        // Each band ends where the next begins, so no row is skipped or painted twice: 64 rows in
        // 3 bands split at 21 and 42.
        for (int k = 0; k < n; ++k)
            bands.push_back({&out.back(), &p.shade, p.size * k / n, p.size * (k + 1) / n});
    }
    // The game's start and a planet's first frame wait for these pictures: bands of rows, from
    // all of them at once, are painted side by side by threads started once for the lot (every
    // pixel on its own, so the pictures are the same on any machine).
    std::atomic<std::size_t> next{0};
    // The atomic increment hands each index to one thread only; a thread stops once its index is
    // past the last band.
    auto paint = [&] {
        for (std::size_t b = next++; b < bands.size(); b = next++)
            PaintRows(*bands[b].texture, *bands[b].shade, bands[b].from, bands[b].to);
    };
    const std::size_t threads = std::min(bands.size(), static_cast<std::size_t>(cores));
    std::vector<std::thread> painters;
    // The calling thread paints too, so one fewer is started. With no pictures `threads` is 0, and
    // the unsigned subtraction would wrap.
    painters.reserve(threads > 0 ? threads - 1 : 0);
    for (std::size_t k = 1; k < threads; ++k) painters.emplace_back(paint);
    paint();
    // The painters use this function's locals by reference, so they must finish before it returns.
    for (std::thread& p : painters) p.join();
    return out;
}

// The colours are captured by value because the shader runs after this function has returned. Its
// tests go from the rim inwards, each relying on the ones before.
Picture CoinIcon() {
    const Colour rim{0.62f, 0.38f, 0.05f, 1}, face{1.0f, 0.78f, 0.18f, 1}, shine{1.0f, 0.95f, 0.65f, 1};
    return Picture(kCoinIcon, 64, [=](Vec2 p) {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        if (r > 0.94f) return kClear;
        if (r > 0.80f) return rim;
        // An engraved ring and a raised star-like diamond in the middle.
        if (r > 0.62f && r < 0.68f) return Mix(face, rim, 0.6f);
        // The diamond reaches 0.34 sideways and 0.34 / 0.7, about 0.49, up and down.
        if (std::abs(p.x) + std::abs(p.y) * 0.7f < 0.34f) return Mix(face, rim, 0.45f);
        // Light from the upper left.
        float light = std::clamp(0.5f + 0.5f * (-p.x + p.y) * 0.7f, 0.0f, 1.0f);
        return Mix(face, shine, light * light * 0.8f);
    });
}

Picture LifeIcon() {
    const Colour hull{0.85f, 0.95f, 1.0f, 1}, trim{0.2f, 0.55f, 1.0f, 1};
    return Picture(kLifeIcon, 64, [=](Vec2 p) {
        if (!InPolygon(p, shapes::JetOutline())) return kClear;
        // Blue wings, a pale fuselage.
        return std::abs(p.x) > 0.2f ? trim : hull;
    });
}

Picture Crosshair() {
    const Colour c{0.55f, 1.0f, 0.85f, 0.9f};
    return Picture(kCrosshair, 64, [=](Vec2 p) {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        bool ring = r > 0.56f && r < 0.64f;
        // The ticks cross the ring and stop at 0.3, leaving a gap round the centre dot.
        bool tick = (std::abs(p.x) < 0.04f && std::abs(p.y) > 0.3f && std::abs(p.y) < 0.9f) ||
                    (std::abs(p.y) < 0.04f && std::abs(p.x) > 0.3f && std::abs(p.x) < 0.9f);
        bool dot = r < 0.07f;
        return ring || tick || dot ? c : kClear;
    });
}

Picture Cursor() {
    // An arrow whose tip is at the centre: the cursor's hot spot is the texture's middle.
    const Colour fill{0.95f, 0.98f, 1.0f, 1}, edge{0.05f, 0.1f, 0.2f, 1};
    const std::vector<Vec2> outer = {{0, 0},          {0, -0.95f},     {0.26f, -0.70f}, {0.46f, -1.0f},
                                     {0.60f, -0.93f}, {0.42f, -0.62f}, {0.75f, -0.62f}};
    const std::vector<Vec2> inner = {{0.07f, -0.17f}, {0.07f, -0.78f}, {0.28f, -0.58f}, {0.48f, -0.90f},
                                     {0.52f, -0.88f}, {0.33f, -0.55f}, {0.58f, -0.55f}};
    return Picture(kCursor, 32, [=](Vec2 p) {
        // The inner outline is tested first; what is left of the outer one becomes the dark edge.
        if (InPolygon(p, inner)) return fill;
        if (InPolygon(p, outer)) return edge;
        return kClear;
    });
}

std::vector<engine::Texture> BuildAllIcons() {
    std::vector<Picture> all{CoinIcon(), LifeIcon(), Crosshair(), Cursor()};
    for (auto* more : {ControlIconPictures, InterfaceSpritePictures, EffectPictures})
        for (Picture& p : more()) all.push_back(std::move(p));
    return PaintTextures(all);
}

void RegisterGameIcons() {
    auto& library = engine::TextureLibrary::Get();
    for (engine::Texture& t : BuildAllIcons())
        library.Add(t.name, t.width, t.height, std::move(t.rgba), t.border, t.mipmaps);
}

}  // namespace game::art
