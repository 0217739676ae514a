#include "game/presentation/art/Icons.h"

#include <algorithm>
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

engine::Texture PaintTexture(std::string_view name, int size, const Shader& shade) {
    engine::Texture t{std::string(name), size, size,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    auto paintRows = [&](int from, int to) {
        constexpr int kSub = 4;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < size; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx) {
                        float u =
                            (static_cast<float>(x) + (sx + 0.5f) / kSub) / static_cast<float>(size) * 2 - 1;
                        float v =
                            1 - (static_cast<float>(y) + (sy + 0.5f) / kSub) / static_cast<float>(size) * 2;
                        Colour c = shade({u, v});
                        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    }
                std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
                auto byte = [](float v) {
                    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                };
                float n = kSub * kSub;
                t.rgba[i + 0] = byte(a > 0 ? r / a : 0);
                t.rgba[i + 1] = byte(a > 0 ? g / a : 0);
                t.rgba[i + 2] = byte(a > 0 ? b / a : 0);
                t.rgba[i + 3] = byte(a / n);
            }
    };
    // The game's start and a planet's first frame wait for these pictures: bands of rows are
    // painted side by side (every pixel on its own, so the picture is the same on any machine).
    constexpr int kRowsPerBand = 16;
    const int bands = std::min<int>((size + kRowsPerBand - 1) / kRowsPerBand,
                                    static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    if (bands <= 1 || size < 2 * kRowsPerBand) {
        paintRows(0, size);
        return t;
    }
    std::vector<std::thread> painters;
    painters.reserve(static_cast<std::size_t>(bands) - 1);
    auto band = [&](int k) { paintRows(size * k / bands, size * (k + 1) / bands); };
    for (int k = 1; k < bands; ++k) painters.emplace_back(band, k);
    band(0);
    for (std::thread& p : painters) p.join();
    return t;
}

engine::Texture BuildCoinIcon() {
    const Colour rim{0.62f, 0.38f, 0.05f, 1}, face{1.0f, 0.78f, 0.18f, 1}, shine{1.0f, 0.95f, 0.65f, 1};
    return PaintTexture(kCoinIcon, 64, [=](Vec2 p) {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        if (r > 0.94f) return kClear;
        if (r > 0.80f) return rim;
        // An engraved ring and a raised star-like diamond in the middle.
        if (r > 0.62f && r < 0.68f) return Mix(face, rim, 0.6f);
        if (std::abs(p.x) + std::abs(p.y) * 0.7f < 0.34f) return Mix(face, rim, 0.45f);
        // Light from the upper left.
        float light = std::clamp(0.5f + 0.5f * (-p.x + p.y) * 0.7f, 0.0f, 1.0f);
        return Mix(face, shine, light * light * 0.8f);
    });
}

engine::Texture BuildLifeIcon() {
    const Colour hull{0.85f, 0.95f, 1.0f, 1}, trim{0.2f, 0.55f, 1.0f, 1};
    return PaintTexture(kLifeIcon, 64, [=](Vec2 p) {
        if (!InPolygon(p, shapes::JetOutline())) return kClear;
        // Blue wings, a pale fuselage.
        return std::abs(p.x) > 0.2f ? trim : hull;
    });
}

engine::Texture BuildCrosshair() {
    const Colour c{0.55f, 1.0f, 0.85f, 0.9f};
    return PaintTexture(kCrosshair, 64, [=](Vec2 p) {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        bool ring = r > 0.56f && r < 0.64f;
        bool tick = (std::abs(p.x) < 0.04f && std::abs(p.y) > 0.3f && std::abs(p.y) < 0.9f) ||
                    (std::abs(p.y) < 0.04f && std::abs(p.x) > 0.3f && std::abs(p.x) < 0.9f);
        bool dot = r < 0.07f;
        return ring || tick || dot ? c : kClear;
    });
}

engine::Texture BuildCursor() {
    // An arrow whose tip is at the centre: the cursor's hot spot is the texture's middle.
    const Colour fill{0.95f, 0.98f, 1.0f, 1}, edge{0.05f, 0.1f, 0.2f, 1};
    const std::vector<Vec2> outer = {{0, 0},          {0, -0.95f},     {0.26f, -0.70f}, {0.46f, -1.0f},
                                     {0.60f, -0.93f}, {0.42f, -0.62f}, {0.75f, -0.62f}};
    const std::vector<Vec2> inner = {{0.07f, -0.17f}, {0.07f, -0.78f}, {0.28f, -0.58f}, {0.48f, -0.90f},
                                     {0.52f, -0.88f}, {0.33f, -0.55f}, {0.58f, -0.55f}};
    return PaintTexture(kCursor, 32, [=](Vec2 p) {
        if (InPolygon(p, inner)) return fill;
        if (InPolygon(p, outer)) return edge;
        return kClear;
    });
}

std::vector<engine::Texture> BuildAllIcons() {
    std::vector<engine::Texture> all{BuildCoinIcon(), BuildLifeIcon(), BuildCrosshair(), BuildCursor()};
    for (auto* more : {BuildControlIcons, BuildInterfaceSprites, BuildEffectTextures})
        for (engine::Texture& t : more()) all.push_back(std::move(t));
    return all;
}

void RegisterGameIcons() {
    auto& library = engine::TextureLibrary::Get();
    for (engine::Texture& t : BuildAllIcons())
        library.Add(t.name, t.width, t.height, std::move(t.rgba), t.border);
}

}  // namespace game::art
