#pragma once
// A coloured rectangle, optionally showing a sprite, optionally only partly filled (bars,
// gauges). Without a sprite it is a plain colour. A sliced image keeps its sprite's border at
// its size (rounded corners stay round at any size); a filled sliced bar is the same shape drawn
// into the filled part.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class ImageType { Simple, Sliced };

class Image final : public Graphic {
public:
    STARLANE_COMPONENT(Image);

    std::string sprite;  // a sprite name; empty for a plain colour
    ImageType imageType = ImageType::Simple;
    // Sliced: texels of the sprite's border per pixel of the reference layout (2 halves the
    // corners).
    float pixelsPerUnitMultiplier = 1;
    FillMethod fillMethod = FillMethod::None;
    bool fillFromEnd = false;  // fill from the right (or top) instead of left (bottom)

    // The filled part, 0..1; only drawn when fillMethod is not None.
    float fillAmount() const;
    void SetFillAmount(float amount);

    static void Describe(ComponentType<Image>& t);

private:
    float fillAmount_ = 1;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::FillMethod, "None", "Horizontal", "Vertical", "Radial360");
STARLANE_ENUM_NAMES(engine::ImageType, "Simple", "Sliced");
