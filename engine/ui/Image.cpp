#include "engine/ui/Image.h"

namespace engine {

// A value loaded from a file is not clamped on the way in, so clamp on the way out.
float Image::fillAmount() const { return Clamp01(fillAmount_); }
void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

void Image::Describe(ComponentType<Image>& t) {
    DescribeGraphic(t);
    t.field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .field("fillMethod", &Image::fillMethod)
        .field("fillFromEnd", &Image::fillFromEnd)
        .field("fillAmount", &Image::fillAmount_);
}

}  // namespace engine
