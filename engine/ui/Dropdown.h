#pragma once
// A choice of one option from a list. A click opens the list of options below the dropdown's
// rect (lifted to stay on the screen), drawn over the rest of the interface; a click on an option chooses it
// and closes the list, a press anywhere else just closes it. The value-changed event fires only on a change.

#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Dropdown final : public Selectable {
public:
    STARLANE_COMPONENT(Dropdown);

    Ref<Text> captionText;  // shows the chosen option
    float itemHeight = 30;  // canvas units, for each row of the open list
    int itemFontSize = 14;
    Colour itemColour{1, 1, 1, 1};
    Colour itemTextColour{0.2f, 0.2f, 0.2f, 1};
    WidgetEvent<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);  // keeps the value within the new list
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    // The chosen index; 0 when there are no options.
    int value() const { return value_; }
    void SetValue(int index);  // clamped into the list
    void SetValueWithoutNotify(int index);

    bool expanded() const { return expanded_; }
    void Show();
    void Hide();
    // The rows of the open list, on the screen, one per option, from the first down.
    std::vector<Rect> ItemRects() const;
    void ChooseItem(int index);

    void OnPointerClick() override;
    // The choice of option index value from the open list; refused for a value that is not
    // one of the option indices.
    bool SetValueByPointer(double value, std::string* why) override;
    std::optional<double> PointerValue() const override { return value_; }

    static void Describe(ComponentType<Dropdown>& t);

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void Set(int index, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
