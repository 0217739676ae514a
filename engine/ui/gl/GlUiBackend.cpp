/*
 * Turns one UiDrawList into calls on the GL layer in two passes. Draw first projects the list's
 * world texts through the last camera of the scene list and hands each survivor to DrawWorldText,
 * which works out its pixel size and box. It then walks the items in order and picks the call by
 * shape. The counters in stats_ start again with each Draw, and an entry that is skipped is not
 * counted.
 */
#include "engine/ui/gl/GlUiBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

CanvasRect ToCanvas(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// With no fill method the default CanvasFill goes back at once, so the item's amount and direction
// are ignored. Otherwise the amount is held to 0..1: 1.2 fills the whole image, -0.1 none of it.
CanvasFill ToFill(const UiImageItem& img) {
    CanvasFill f;
    switch (img.fillMethod) {
        case FillMethod::None:
            return f;
        case FillMethod::Horizontal:
            f.kind = CanvasFill::Kind::Horizontal;
            break;
        case FillMethod::Vertical:
            f.kind = CanvasFill::Kind::Vertical;
            break;
        case FillMethod::Radial360:
            f.kind = CanvasFill::Kind::Radial;
            break;
    }
    f.fromEnd = img.fillFromEnd;
    f.amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    return f;
}

// A text mesh's line is this many world units tall per unit of character size and font size;
// with the font's own size (0) a line at character size 1 is about 1.3 units.
constexpr float kWorldUnitsPerFontPixel = 0.1f;
constexpr int kDefaultWorldFontSize = 13;

}  // namespace

void GlUiBackend::Draw(const UiDrawList& list) {
    stats_ = {};
    // 3D text belongs to the scene: under the interface.
    if (scene_ && !scene_->cameras.empty()) {
        const CameraItem& cam = scene_->cameras.back();
        float aspect = static_cast<float>(gl_.width()) / static_cast<float>(gl_.height());
        Mat4 viewProjection = cam.Projection(aspect) * cam.view;
        for (const UiWorldTextItem& t : list.worldTexts) {
            // Column 3 of the transform is the text's world origin, and only that point is
            // projected.
            Vec4 clip = viewProjection * Vec4(Vec3(t.transform[3]), 1);
            // For a perspective projection clip.w is the depth in front of the camera, so this
            // drops texts at or behind the near plane before the division by w below.
            if (clip.w <= cam.nearClip || t.text.empty()) continue;
            Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
            // The screen ends at 1; the margin up to 1.5 keeps a text whose origin is just outside
            // but whose letters may still reach in.
            if (std::abs(ndc.x) > 1.5f || std::abs(ndc.y) > 1.5f) continue;
            // Maps -1..1 to pixels: on a screen 1920 wide, ndc.x 0.5 gives 1.5 * 0.5 * 1920 =
            // 1440.
            Vec2 screen{(ndc.x + 1) * 0.5f * static_cast<float>(gl_.width()),
                        (ndc.y + 1) * 0.5f * static_cast<float>(gl_.height())};
            DrawWorldText(t, cam, screen);
        }
    }

    for (const UiDrawItem& item : list.items) {
        if (const auto* img = std::get_if<UiImageItem>(&item.shape)) {
            if (img->colour.a <= 0) continue;
            // A plain rectangle serves only when there is neither a sprite nor a fill; an image
            // without a sprite but with a fill still needs DrawImage, which takes the fill.
            if (img->sprite.empty() && img->fillMethod == FillMethod::None)
                gl_.DrawRect(ToCanvas(img->rect), img->colour);
            else
                gl_.DrawImage(ToCanvas(img->rect), img->sprite, img->colour, ToFill(*img),
                              CanvasSlice{img->sliceUv, img->slicePixels});
            ++stats_.images;
        } else if (const auto* txt = std::get_if<UiTextItem>(&item.shape)) {
            if (txt->text.empty() || txt->colour.a <= 0 || txt->fontSize <= 0) continue;
            gl_.DrawText(ToCanvas(txt->rect), txt->text, txt->fontSize, txt->colour,
                         AnchorFraction(txt->alignment));
            ++stats_.texts;
        } else if (const auto* dots = std::get_if<UiParticlesItem>(&item.shape)) {
            for (const UiParticlesItem::Dot& d : dots->dots) {
                if (d.colour.a <= 0 || d.size <= 0) continue;
                // Dots are given by their centre, the layer takes a corner: centre 100 and size 8
                // start at 96.
                float h = 0.5f * d.size;
                gl_.DrawImage({d.centre.x - h, d.centre.y - h, d.size, d.size}, dots->texture, d.colour);
                ++stats_.particles;
            }
        }
    }
}

void GlUiBackend::DrawWorldText(const UiWorldTextItem& t, const CameraItem& cam, Vec2 screen) {
    // Drawn facing the camera at its origin's depth: the menu's 3D labels face it anyway.
    Vec3 toText = Vec3(t.transform[3]) - cam.position;
    float depth = glm::dot(toText, cam.rotation * vec3::forward);
    if (depth <= cam.nearClip) return;
    // Only the length of the transform's Y axis scales the text, so stretching the object along X
    // does not widen it.
    float scale = glm::length(Vec3(t.transform[1]));
    int fontSize = t.fontSize > 0 ? t.fontSize : kDefaultWorldFontSize;
    float worldHeight = t.characterSize * static_cast<float>(fontSize) * kWorldUnitsPerFontPixel * scale;
    // The view is 2 * tan(fov / 2) * depth units tall at this depth. With 1080 pixels, 60 degrees
    // and depth 10 that gives about 93.5 pixels per unit, so a 1.3 unit line is about 122 pixels
    // tall.
    float pixelsPerUnit =
        static_cast<float>(gl_.height()) / (2 * std::tan(0.5f * cam.fieldOfView * kDeg2Rad) * depth);
    float pixelSize = worldHeight * pixelsPerUnit;
    if (pixelSize < 2) return;

    Vec2 size = gl_.MeasureText(t.text, pixelSize);
    Vec2 anchor = AnchorFraction(t.anchor);
    // The anchor says which point of the box lies on the projected origin: a fraction of 0.5
    // centres it there. Alignment, below, only places lines within the box.
    CanvasRect r{screen.x - anchor.x * size.x, screen.y - anchor.y * size.y, size.x + 1, size.y};
    float across = t.alignment == TextAlignment::Left     ? 0.0f
                   : t.alignment == TextAlignment::Center ? 0.5f
                                                          : 1.0f;
    gl_.DrawText(r, t.text, pixelSize, t.colour, {across, anchor.y});
    ++stats_.worldTexts;
}

}  // namespace engine
