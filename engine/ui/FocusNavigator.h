#pragma once
// The keyboard's and a gamepad's focus on the interface (see FocusGroup.h for what the keys do).
// The interface system hands it, each frame, the widgets it could focus with their places on the
// screen and the groups in paint order; it keeps the focus, acts on the frame's keys and gives
// the frame to draw around the focused widget.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class FocusGroup;
class Input;
class Selectable;
class World;

struct FocusCandidate {
    Selectable* widget;
    FocusGroup* group;  // the nearest group around it
    Rect rect;          // on the screen
    float scale;        // the canvas's scale there
};

class FocusNavigator {
public:
    // groups: the active groups in paint order (the last one is on top).
    void Update(World& world, const Input& input, const std::vector<FocusGroup*>& groups,
                const std::vector<FocusCandidate>& candidates);
    // The pointer took over: the focus hides until a key is used again.
    void PointerUsed() { shown_ = false; }

    Selectable* focused() const { return shown_ ? focused_.get() : nullptr; }
    // The frame around the focused widget, as four bars; none while hidden.
    std::vector<UiImageItem> Frame(const std::vector<FocusCandidate>& candidates) const;

private:
    const FocusCandidate* Find(const std::vector<FocusCandidate>& in, const Selectable* w) const;
    const FocusCandidate* Initial(const std::vector<FocusCandidate>& in) const;
    const FocusCandidate* Toward(const std::vector<FocusCandidate>& in, const FocusCandidate& from,
                                 Vec2 dir) const;
    bool Adjust(World& world, Selectable& widget, int step);  // a slider or dropdown, by one step

    Ref<Selectable> focused_;
    Ref<FocusGroup> group_;
    Ref<Selectable> armed_;  // pressed by Return or A, waiting for the key's release
    bool shown_ = false;
};

}  // namespace engine
