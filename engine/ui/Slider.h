#pragma once
// A value within [minValue, maxValue], shown by a fill image. Setting a value outside the range
// stores the nearest bound; with wholeNumbers it is rounded (halves to even). The value-changed
// event fires only when the stored value really changes, including when a new range moves it.
// Dragging the pointer across the slider's rect sets the value from the pointer position.

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
public:
    STARLANE_COMPONENT(Slider);

    Ref<Image> fillImage;  // its fill amount follows the value
    SliderDirection direction = SliderDirection::LeftToRight;
    WidgetEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void PointerDownAt(Vec2 screen) override;
    void PointerDragAt(Vec2 screen) override;
    // A drag that ends at this value (kept inside the range, as a drag is).
    bool SetValueByPointer(double value, std::string* why) override;
    std::optional<double> PointerValue() const override { return value_; }

    static void Describe(ComponentType<Slider>& t);

protected:
    void OnCreated() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateFill();
    void SetFromPointer(Vec2 screen);

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
