#include "game/presentation/art/InterfaceSprites.h"

#include <cmath>

#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/IconShapes.h"
#include "game/presentation/art/Icons.h"

namespace game::art {

using engine::Colour;
using engine::Vec2;
using namespace shapes;

namespace {

// Texels to PaintTexture's [-1, 1] square.
float Texels(float n, int size) { return n * 2 / static_cast<float>(size); }

// A rounded box filling the square, with the border the slicing keeps: the corners' radius plus
// a few texels, so the stretched middle samples only flat texels.
Picture Box(std::string_view name, int size, float radius, float border, bool shaded) {
    float r = Texels(radius, size);
    float seam = 1 - Texels(border, size);  // where the stretched middle begins, from the centre
    Picture picture(name, size, [=](Vec2 p) {
        if (RoundedBoxDistance(p, {0, 0}, {1, 1}, r) > 0) return kClear;
        if (!shaded) return kWhite;
        // Light from above: a bright lip at the top, flat through the middle, shadowed at the
        // bottom; the shading changes only inside the border rows, which keep their size.
        float value = 0.9f;
        if (p.y > seam) value = 0.9f + 0.1f * (p.y - seam) / (1 - seam);
        if (p.y < -seam) value = 0.9f - 0.14f * (-seam - p.y) / (1 - seam);
        if (RoundedBoxDistance(p, {0, 0}, {1, 1}, r) > -Texels(2, size) && p.y > 0) value = 1;
        return Colour{value, value, value, 1};
    });
    picture.border = engine::Vec4(border);
    return picture;
}

// A thin bright line inset from the edge, glowing softly to both sides.
Picture Frame(int size, float radius, float border) {
    float r = Texels(radius, size), inset = Texels(6, size), line = Texels(1.2f, size),
          glow = Texels(6, size);
    Picture picture(kFrameSprite, size, [=](Vec2 p) {
        float d = std::abs(RoundedBoxDistance(p, {0, 0}, {1 - inset, 1 - inset}, r - inset));
        if (d <= line) return kWhite;
        float fall = 1 - (d - line) / glow;
        return fall > 0 ? WithAlpha(kWhite, 0.45f * fall * fall) : kClear;
    });
    picture.border = engine::Vec4(border);
    return picture;
}

Picture RoundControl() {
    return Picture(kRoundControl, 128, [](Vec2 p) {
        float r = Length(p);
        if (r > 0.97f) return kClear;
        if (r > 0.88f) return kWhite;
        // Clearer in the middle, where the icon sits, denser towards the rim.
        return WithAlpha(kWhite, 0.42f + 0.3f * r * r);
    });
}

// A jet over three lanes running to a vanishing point, a star at the horizon.
Picture Emblem() {
    const Colour lane{0.3f, 0.85f, 1, 1}, jet{0.92f, 0.97f, 1, 1}, star{1, 0.85f, 0.35f, 1};
    const Vec2 vanish{0, 0.55f};
    return Picture(kTitleEmblem, 128, [=](Vec2 p) {
        Vec2 q = (p - Vec2{0, -0.42f}) * 1.7f;
        if (InPolygon(q, JetOutline())) return jet;
        for (float x : {-0.95f, 0.0f, 0.95f}) {
            Vec2 foot{x, -0.95f};
            float d = SegmentDistance(p, foot, vanish);
            // Lanes thin out towards the horizon.
            float width = 0.015f + 0.05f * (vanish.y - p.y) / (vanish.y - foot.y);
            if (p.y < vanish.y && d < width) return lane;
            if (p.y < vanish.y && d < width * 3) return WithAlpha(lane, 0.35f * (1 - d / (width * 3)));
        }
        Vec2 s = p - vanish;
        float spikes = std::abs(s.x) * std::abs(s.y) * 60;
        float r = Length(s);
        if (r < 0.3f && spikes < 0.1f * (1 - r / 0.3f)) return star;
        if (r < 0.08f) return star;
        return kClear;
    });
}

}  // namespace

std::vector<Picture> InterfaceSpritePictures() {
    return {Box(kButtonSprite, 64, 14, 20, true),
            Box(kPanelSprite, 64, 18, 24, false),
            Box(kPillSprite, 32, 15.5f, 16, false),
            Frame(64, 18, 26),
            RoundControl(),
            Emblem()};
}

}  // namespace game::art
