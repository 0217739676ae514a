/*
 * Holds the options, the chosen index and whether the list is open. The setters and option changes
 * all end in Set, which keeps the index in range, refreshes the caption and may fire the event.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/ObjectDump.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Dropdown::Set(int index, bool notify) {
    int last = static_cast<int>(options_.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
    int next = last < 0 ? 0 : Clamp(index, 0, last);
    bool changed = next != value_;
    value_ = next;
    // Refreshed even when the index stays, because new options can put another text under it.
    if (Text* caption = captionText.get()) caption->text = last < 0 ? std::string() : options_[value_];
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Cutting five options to three moves a value of 4 to 2 and fires the event; an index that
    // still fits fires nothing.
    Set(value_, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    Set(value_, true);
}

void Dropdown::ClearOptions() { SetOptions({}); }

void Dropdown::Show() {
    if (PointerInteractable() && !options_.empty()) expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }

std::vector<Rect> Dropdown::ItemRects() const {
    std::vector<Rect> rows;
    const auto* layout = object().GetComponent<UIRect>();
    if (!layout) return rows;
    UiLayout here = LayoutOf(object());
    float h = itemHeight * here.scale.y;
    // Below the dropdown where there is room; a list that would run off the bottom of the screen
    // is lifted to end at it (over the dropdown if need be), but never above the screen's top.
    const float listHeight = h * static_cast<float>(options_.size());
    const float top = static_cast<float>(Screen::height());
    // Here y grows upwards. With the dropdown's lower edge at 50 and three rows of 30, 50 - 90 is
    // lifted to 0. A list taller than the screen keeps its first row at the top and runs off
    // below.
    const float bottom = std::min(std::max(here.rect.y - listHeight, 0.0f), top - listHeight);
    for (std::size_t i = 0; i < options_.size(); ++i)
        rows.push_back(
            {here.rect.x, bottom + listHeight - h * static_cast<float>(i + 1), here.rect.width, h});
    return rows;
}

void Dropdown::ChooseItem(int index) {
    // Closed before the event fires, so a listener that opens the list again is not undone.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick() {
    if (!PointerInteractable()) return;
    if (expanded_)
        Hide();
    else
        Show();
}

bool Dropdown::SetValueByPointer(double value, std::string* why) {
    double count = static_cast<double>(options_.size());
    // Checked before the cast to int; NaN is refused too, as it never equals itself.
    if (value != std::floor(value) || value < 0 || value >= count) {
        if (why)
            *why = "has no option " + FormatDumpValue(Json(value)) + " (it has " +
                   std::to_string(options_.size()) + ", from 0)";
        return false;
    }
    ChooseItem(static_cast<int>(value));
    return true;
}

// Brings a value set through the described fields into range and fills the caption, without an
// event.
void Dropdown::OnCreated() { SetValueWithoutNotify(value_); }

// Closes the list as well, so that it is not still open when the dropdown is enabled again.
void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    Hide();
}

void Dropdown::Describe(ComponentType<Dropdown>& t) {
    DescribeSelectable(t);
    t.field("options", &Dropdown::options_)
        .field("value", &Dropdown::value_)
        .field("captionText", &Dropdown::captionText)
        .field("itemHeight", &Dropdown::itemHeight)
        .field("itemFontSize", &Dropdown::itemFontSize)
        .field("itemColour", &Dropdown::itemColour)
        .field("itemTextColour", &Dropdown::itemTextColour)
        .field("onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace engine
