// starlane_icon OUT.png [SIZE]: draws the application icon (three glowing lanes running into
// deep space, the jet on the middle one) on the CPU, so the build makes it and nothing is drawn
// by hand in an image editor or downloaded.

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

bool InTriangle(float px, float py, const float* t) {
    auto side = [&](int i, int j) {
        return (t[2 * j] - t[2 * i]) * (py - t[2 * i + 1]) - (t[2 * j + 1] - t[2 * i + 1]) * (px - t[2 * i]);
    };
    float a = side(0, 1), b = side(1, 2), c = side(2, 0);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// Coverage (0..1) and colour of one sample at (x, y) in the unit square, y down.
void Sample(float x, float y, Rgb& out, float& alpha) {
    // The rounded tile.
    const float radius = 0.18f;
    float qx = std::max(std::abs(x - 0.5f) - (0.5f - radius), 0.0f);
    float qy = std::max(std::abs(y - 0.5f) - (0.5f - radius), 0.0f);
    alpha = std::sqrt(qx * qx + qy * qy) <= radius ? 1.0f : 0.0f;
    if (alpha == 0) return;

    Rgb top{0.02f, 0.02f, 0.10f}, bottom{0.20f, 0.05f, 0.32f};
    out = Mix(top, bottom, Smooth(0.0f, 1.0f, y));
    // A planet's glow on the horizon.
    float hx = x - 0.5f, hy = y - 0.30f;
    out = Mix(out, Rgb{0.95f, 0.45f, 0.25f}, 0.35f * std::exp(-(hx * hx * 6 + hy * hy * 60)));

    // Stars from a fixed hash, brighter near the top.
    unsigned cell = static_cast<unsigned>(x * 40) * 7919u + static_cast<unsigned>(y * 40) * 104729u;
    cell ^= cell >> 13;
    cell *= 0x5bd1e995u;
    cell ^= cell >> 15;
    if ((cell & 63u) == 0 && y < 0.62f) {
        float cx = (std::floor(x * 40) + 0.5f) / 40, cy = (std::floor(y * 40) + 0.5f) / 40;
        float d = std::hypot(x - cx, y - cy);
        out = Mix(out, Rgb{1, 1, 1}, Smooth(0.006f, 0.0f, d));
    }

    // Three lanes from the vanishing point to the bottom edge, glowing cyan.
    const float vx = 0.5f, vy = 0.34f;
    for (float endX : {0.08f, 0.5f, 0.92f}) {
        float d = SegmentDistance(x, y, vx, vy, endX, 1.02f);
        float width = 0.004f + 0.018f * Smooth(vy, 1.0f, y);
        float core = Smooth(width, width * 0.4f, d);
        float glow = std::exp(-d / (width * 2.5f)) * 0.55f * Smooth(vy, vy + 0.1f, y);
        out = Mix(out, Rgb{0.35f, 0.95f, 1.0f}, std::min(1.0f, glow));
        out = Mix(out, Rgb{0.9f, 1.0f, 1.0f}, core);
    }

    // The jet: a swept chevron on the middle lane with two engine flames.
    const float hull[] = {0.5f, 0.56f, 0.33f, 0.80f, 0.67f, 0.80f};
    const float notch[] = {0.5f, 0.72f, 0.40f, 0.81f, 0.60f, 0.81f};
    if (InTriangle(x, y, hull) && !InTriangle(x, y, notch)) {
        float shade = Smooth(0.56f, 0.80f, y);
        out = Mix(Rgb{0.98f, 0.98f, 1.0f}, Rgb{0.55f, 0.60f, 0.75f}, shade);
        if (std::abs(x - 0.5f) < 0.02f && y < 0.70f) out = Rgb{0.20f, 0.55f, 0.95f};  // canopy
    }
    for (float fx : {0.41f, 0.59f}) {
        float dx = (x - fx) / 0.03f, dy = (y - 0.84f) / 0.06f;
        float f = std::exp(-(dx * dx + dy * dy));
        out = Mix(out, Rgb{1.0f, 0.65f, 0.2f}, std::min(1.0f, f * 1.4f));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: starlane_icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "starlane_icon: SIZE must be 16 to 1024\n");
        return 2;
    }
    const int ss = 4;  // samples per pixel side: smooth edges without a rasteriser
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    Rgb c{0, 0, 0};
                    float cover = 0;
                    Sample((px + (sx + 0.5f) / ss) / size, (py + (sy + 0.5f) / ss) / size, c, cover);
                    r += c.r * cover, g += c.g * cover, b += c.b * cover, a += cover;
                }
            }
            std::uint8_t* o = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            const float n = static_cast<float>(ss * ss);
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // Colours are premultiplied by the samples' coverage; the PNG wants them straight.
            o[0] = byte(a > 0 ? r / a : 0), o[1] = byte(a > 0 ? g / a : 0), o[2] = byte(a > 0 ? b / a : 0);
            o[3] = byte(a / n);
        }
    }
    if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "starlane_icon: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
