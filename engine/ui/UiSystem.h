#pragma once
// The interface system of a world: pointer and touch dispatch to widgets, and the frame's
// interface draw list.
//
// Pointer input: the platform layer calls PointerDown, PointerMove and PointerUp with screen
// pixels (origin bottom-left) between frames; they are dispatched at the start of the next
// frame, in the order given. Pointer id 0 is the mouse (it also moves Input's pointer
// position); touches use any other ids, one per finger, and may be held at the same time.
// A press goes to the topmost element under the pointer that catches it (paint order: canvases
// by sort order, later siblings over earlier ones, children over parents), or rather to the
// nearest pointer target on it or above it; a graphic with no target above it just blocks. The
// release goes to the widget that took the press, and a click follows when the release is over
// that same widget. Non-interactable widgets take nothing, and block what lies under them.

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiBackend.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class World;
class Object;
class Component;
class Canvas;
class Dropdown;
class PointerTarget;
class FocusGroup;
class Selectable;
class TextMesh;

// Told what the pointer did to which widget, in terms a script can say again: a button pressed,
// released over it (a click) or cancelled (lifted elsewhere), a value set by a drag or a choice.
class PointerLog {
public:
    virtual ~PointerLog() = default;
    virtual void Pointer(const Object& widget, std::string_view action) = 0;  // press, release, cancel
    virtual void Value(const Object& widget, double value) = 0;
};

class UiSystem final : public Subsystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // After the scene is drawn, so the interface lies over it.
    int Order() const override { return 100; }

    void PointerDown(Vec2 screen, int pointerId = 0);
    void PointerMove(Vec2 screen, int pointerId = 0);
    void PointerUp(Vec2 screen, int pointerId = 0);
    // A touch the platform gave up on: the widget gets its release, but no click.
    void PointerCancel(int pointerId);
    bool PointerHeld(int pointerId) const { return presses_.count(pointerId) > 0; }
    // Dispatches the queued pointer events now, between frames, where a script's pointer lines
    // act: a windowed run does this after taking the platform's events, so that a recording of
    // it replays exactly.
    void DispatchPending();
    void SetPointerLog(PointerLog* log) { pointerLog_ = log; }

    // The widget the keyboard's or a gamepad's focus is on (FocusGroup.h); null while hidden.
    Selectable* focused() const { return focus_.focused(); }

    // Presses made by path (PointerAction): a release by path clicks only what such a press
    // took, as a finger does.
    void AddPathPress(Component* target);
    bool TakePathPress(const Component* target);  // true if it was pressed by path
    bool HasPathPress(const Component* target) const;

    // The object whose widget a press at this point would reach, interactable or not; null if
    // nothing there takes the pointer.
    Object* HitTest(Vec2 screen) const;

    // The canvases drawn, each with what lies inside it, in paint order (the first lies lowest).
    std::vector<Canvas*> RootCanvases() const;

    // The list of the last frame drawn.
    const UiDrawList& drawList() const { return list_; }
    void SetBackend(std::unique_ptr<UiBackend> backend);
    UiBackend& backend() { return *backend_; }

    // Immediate-mode labels, see GUI.h.
    bool inGUI() const { return inGui_; }
    void AddLabel(const Rect& topLeftRect, std::string_view text, const GUIStyle& style);
    // For a system first made by a GUI call: that call is inside OnGUI.
    void OpenGUI() { inGui_ = true; }

    // Places every canvas and the rects in it (see UIRect: world positions follow the rects).
    void FollowLayouts();

    void BeginFrame(World&) override;
    void Render(World&) override;
    void AfterGUI(World&) override;

    // Canvases and world texts say when they are enabled and disabled, so a frame finds them
    // without walking the whole scene.
    void Track(Canvas* c);
    void Untrack(Canvas* c);
    void Track(TextMesh* t);
    void Untrack(TextMesh* t);

private:
    struct PointerEvent {
        enum class Kind { Down, Move, Up, Cancel } kind;
        Vec2 position;
        int id;
    };
    struct Press {
        Ref<Component> target;
        Ref<Dropdown> list;  // a press on a row of an open dropdown list
        int item = -1;
    };
    struct Hit {
        Object* object;
        Rect rect;
    };

    void Dispatch(const PointerEvent& e);
    void Down(Vec2 p, int id);
    void Up(Vec2 p, int id, bool cancelled);
    Component* TargetAt(Vec2 p) const;
    // Tells the pointer log of a value the pointer changed (widget: where it lives).
    void LogValue(const PointerTarget& t, std::optional<double> before, const Object* widget = nullptr);
    std::vector<Hit> Hits() const;
    std::vector<Dropdown*> OpenLists() const;
    template <class F>
    void Walk(F&& visit) const;
    void BuildList();
    // The focusable widgets and the active focus groups, in paint order.
    void FocusScene(std::vector<FocusGroup*>& groups, std::vector<FocusCandidate>& candidates) const;

    World& world_;
    std::vector<Canvas*> canvases_;  // enabled, in the order they were enabled
    std::vector<TextMesh*> texts_;
    std::vector<PointerEvent> queue_;
    std::map<int, Press> presses_;
    std::vector<Ref<Component>> pathPresses_;
    PointerLog* pointerLog_ = nullptr;
    FocusNavigator focus_;
    std::vector<UiDrawItem> labels_;
    UiDrawList list_;
    std::unique_ptr<UiBackend> backend_;
    bool inGui_ = false;
};

}  // namespace engine
