/*
 * Looks the requested name up on each call and compares name, hot spot and texture address with
 * the stored ones. A repeated request returns the stored result, a failed one included, so the
 * window is left alone and nothing is logged twice.
 */
#include "engine/platform/CursorImage.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"

namespace engine {

bool CursorImage::Apply(Window& window, const std::string& image, Vec2 hotSpot) {
    TexturePtr texture = image.empty() ? nullptr : TextureLibrary::Get().Find(image);
    if (image == image_ && hotSpot == hotSpot_ && texture.get() == texture_) return shown_;
    // Recorded before the attempt, with shown_ false, so a failing exit below still counts as
    // handled and is not retried next call.
    image_ = image;
    hotSpot_ = hotSpot;
    texture_ = texture.get();
    shown_ = false;
    if (image.empty()) {
        window.ResetCursorImage();
        return false;
    }
    if (!texture) {
        Log::Error("Cursor image '" + image + "' is not a texture; the system cursor stays");
        window.ResetCursorImage();
        return false;
    }
    std::string error;
    shown_ = window.SetCursorImage(texture->rgba.data(), texture->width, texture->height,
                                   static_cast<int>(std::floor(hotSpot.x)),
                                   static_cast<int>(std::floor(hotSpot.y)), &error);
    if (!shown_) {
        Log::Device("Cursor image '" + image + "' not shown: " + error);
        window.ResetCursorImage();
    }
    return shown_;
}

}  // namespace engine
