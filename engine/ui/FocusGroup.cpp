/*
 * Registers the panel's focus settings by name and nothing more; the class only holds data, which
 * FocusNavigator reads to move and draw the focus.
 */
#include "engine/ui/FocusGroup.h"

#include "engine/ui/Button.h"

namespace engine {

void FocusGroup::Describe(ComponentType<FocusGroup>& t) {
    t.field("firstSelected", &FocusGroup::firstSelected)
        .field("backButton", &FocusGroup::backButton)
        .field("backOnEscape", &FocusGroup::backOnEscape)
        .field("horizontalKeys", &FocusGroup::horizontalKeys)
        .field("focusColour", &FocusGroup::focusColour)
        .field("focusWidth", &FocusGroup::focusWidth);
}

}  // namespace engine
