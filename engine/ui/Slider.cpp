/*
 * Holds a number within a range and keeps a fill image in step with it. The setters, those for the
 * range included, end in Set, which constrains and stores the value, updates the fill and then
 * raises the event if needed. A pointer position becomes a fraction of the slider's rect along its
 * direction and reaches Set through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/ui/UIRect.h"

namespace engine {

float Slider::Constrain(float v) const {
    if (v < min_)
        v = min_;
    else if (v > max_)
        v = max_;
    return whole_ ? Round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Constrain(v);
    bool changed = next != value_;
    value_ = next;
    UpdateFill();
    // Raised last, so a listener finds the new value stored and the fill already updated.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Covers an inverted range as well, and keeps the division below from dividing by zero.
    if (max_ <= min_) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, t)); }

void Slider::UpdateFill() {
    if (Image* fill = fillImage.get()) fill->SetFillAmount(normalizedValue());
}

void Slider::SetFromPointer(Vec2 screen) {
    const auto* layout = object().GetComponent<UIRect>();
    if (!layout) return;
    Rect r = layout->ScreenRect();
    auto along = [](float p, float lo, float size) { return size > 0 ? (p - lo) / size : 0.0f; };
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = along(screen.x, r.x, r.width);
            break;
        case SliderDirection::RightToLeft:
            // With a rect at x 100 and 200 wide, a pointer at 150 gives 1 - 0.25 = 0.75, which is
            // 7.5 in a range of 0 to 10.
            t = 1 - along(screen.x, r.x, r.width);
            break;
        case SliderDirection::BottomToTop:
            t = along(screen.y, r.y, r.height);
            break;
        case SliderDirection::TopToBottom:
            t = 1 - along(screen.y, r.y, r.height);
            break;
    }
    // A drag past the rect's edge gives t outside 0..1; Constrain still holds the value at the
    // nearer bound.
    SetNormalizedValue(t);
}

void Slider::PointerDownAt(Vec2 screen) {
    if (BeginPress()) SetFromPointer(screen);
}

void Slider::PointerDragAt(Vec2 screen) {
    // Checked on each move, so a slider locked in mid-drag stops following the pointer.
    if (pressed() && PointerInteractable()) SetFromPointer(screen);
}

bool Slider::SetValueByPointer(double value, std::string*) {
    SetValue(static_cast<float>(value));
    return true;
}

// Values from a file arrive field by field; settle them once all are in.
void Slider::OnCreated() { SetValueWithoutNotify(value_); }

void Slider::Describe(ComponentType<Slider>& t) {
    DescribeSelectable(t);
    t.field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("wholeNumbers", &Slider::whole_)
        .field("value", &Slider::value_)
        .field("fillImage", &Slider::fillImage)
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
