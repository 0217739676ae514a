#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

bool AnyDown(const Input& in, std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (in.GetKeyDown(k)) return true;
    return false;
}

bool AnyUp(const Input& in, std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (in.GetKeyUp(k)) return true;
    return false;
}

Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool Usable(const Selectable* w) { return w && w->PointerInteractable(); }

// A click on a button as a finger gives it at once: down, up, click.
void Click(World& world, Button& b) {
    world.RunGuarded(&b, "focus", [&] {
        b.OnPointerDown();
        b.OnPointerUp();
        b.OnPointerClick();
    });
}

}  // namespace

const FocusCandidate* FocusNavigator::Find(const std::vector<FocusCandidate>& in, const Selectable* w) const {
    for (const FocusCandidate& c : in)
        if (c.widget == w) return &c;
    return nullptr;
}

const FocusCandidate* FocusNavigator::Initial(const std::vector<FocusCandidate>& in) const {
    if (in.empty()) return nullptr;
    if (const FocusCandidate* c = Find(in, in.front().group->firstSelected.get())) return c;
    // Reading order: the highest row first (y grows upwards), then the leftmost.
    const FocusCandidate* best = &in.front();
    for (const FocusCandidate& c : in) {
        Vec2 a = Centre(c.rect), b = Centre(best->rect);
        if (a.y > b.y + 1 || (std::abs(a.y - b.y) <= 1 && a.x < b.x)) best = &c;
    }
    return best;
}

// The nearest widget that lies that way, favouring those in line with the focused one.
const FocusCandidate* FocusNavigator::Toward(const std::vector<FocusCandidate>& in,
                                             const FocusCandidate& from, Vec2 dir) const {
    const FocusCandidate* best = nullptr;
    float bestScore = 0;
    Vec2 origin = Centre(from.rect);
    for (const FocusCandidate& c : in) {
        if (&c == &from) continue;
        Vec2 d = Centre(c.rect) - origin;
        float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1) continue;
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        float score = along + 2 * across;
        if (!best || score < bestScore) best = &c, bestScore = score;
    }
    return best;
}

bool FocusNavigator::Adjust(World& world, Selectable& widget, int step) {
    bool done = false;
    if (auto* s = dynamic_cast<Slider*>(&widget)) {
        float unit = s->wholeNumbers() ? 1.0f : (s->maxValue() - s->minValue()) / 10;
        world.RunGuarded(
            s, "focus", [&] { s->SetValueByPointer(s->value() + unit * static_cast<float>(step), nullptr); });
        done = true;
    } else if (auto* d = dynamic_cast<Dropdown*>(&widget)) {
        int next = d->value() + step;
        if (next >= 0 && next < static_cast<int>(d->options().size()))
            world.RunGuarded(d, "focus", [&] { d->SetValueByPointer(next, nullptr); });
        done = true;
    }
    return done;
}

void FocusNavigator::Update(World& world, const Input& in, const std::vector<FocusGroup*>& groups,
                            const std::vector<FocusCandidate>& all) {
    FocusGroup* top = groups.empty() ? nullptr : groups.back();
    if (top != group_.get()) {
        // Another panel came up (or went): its own first widget takes the focus.
        group_.Reset(top);
        focused_.Reset(nullptr);
    }
    if (!top) {
        shown_ = false;
        return;
    }
    std::vector<FocusCandidate> mine;
    for (const FocusCandidate& c : all)
        if (c.group == top) mine.push_back(c);

    const bool horizontal = top->horizontalKeys;
    const bool up = AnyDown(in, {Key::Up, Key::PadUp, Key::PadStickUp});
    const bool down = AnyDown(in, {Key::Down, Key::PadDown, Key::PadStickDown});
    const bool left = AnyDown(in, {Key::Left, Key::PadLeft, Key::PadStickLeft});
    const bool right = AnyDown(in, {Key::Right, Key::PadRight, Key::PadStickRight});
    const bool pressKey = AnyDown(in, {Key::Return, Key::PadA});
    const bool releaseKey = AnyUp(in, {Key::Return, Key::PadA});
    const bool back = in.GetKeyDown(Key::PadB) || (top->backOnEscape && in.GetKeyDown(Key::Escape));

    // A widget that went away or was locked gives the focus back to the panel's first one, and
    // so does a focus shown again after the pointer was used.
    if (!shown_ || !Find(mine, focused_.get())) focused_.Reset(nullptr);
    if (!focused_.get()) {
        const FocusCandidate* first = Initial(mine);
        focused_.Reset(first ? first->widget : nullptr);
    }

    if (back) {
        if (Button* b = top->backButton.get(); b && b->object().activeInHierarchy() && Usable(b))
            Click(world, *b);
        return;
    }
    const FocusCandidate* at = Find(mine, focused_.get());
    const bool moving = up || down || ((left || right) && horizontal);
    const bool adjusting =
        (left || right) && at && (dynamic_cast<Slider*>(at->widget) || dynamic_cast<Dropdown*>(at->widget));
    if (!shown_) {
        // The first key shows where the focus is; only Return or A also acts at once.
        if (moving || adjusting || pressKey) shown_ = true;
        if (!pressKey) return;
    }

    if (at && adjusting) {
        Adjust(world, *at->widget, right ? 1 : -1);
    } else if (at && moving) {
        Vec2 dir = up ? Vec2{0, 1} : down ? Vec2{0, -1} : left ? Vec2{-1, 0} : Vec2{1, 0};
        if (const FocusCandidate* next = Toward(mine, *at, dir)) focused_.Reset(next->widget);
    }

    if (pressKey && at && dynamic_cast<Button*>(at->widget)) {
        armed_.Reset(at->widget);
        world.RunGuarded(at->widget, "focus", [&] { at->widget->OnPointerDown(); });
    }
    if (releaseKey && armed_.get()) {
        Selectable* w = armed_.get();
        armed_.Reset(nullptr);
        world.RunGuarded(w, "focus", [&] { w->OnPointerUp(); });
        // Released on what it pressed: a click, as long as it still takes one.
        if (w == focused_.get() && Usable(w)) world.RunGuarded(w, "focus", [&] { w->OnPointerClick(); });
    }
}

std::vector<UiImageItem> FocusNavigator::Frame(const std::vector<FocusCandidate>& candidates) const {
    const FocusCandidate* at = shown_ ? Find(candidates, focused_.get()) : nullptr;
    if (!at) return {};
    const FocusGroup& g = *at->group;
    float w = std::max(1.0f, g.focusWidth * at->scale);
    Rect r = at->rect;
    // Just outside the widget, so its own look stays as it is.
    auto bar = [&](Rect rect) {
        UiImageItem item;
        item.rect = rect;
        item.colour = g.focusColour;
        return item;
    };
    return {bar(Rect{r.x - w, r.y - w, r.width + 2 * w, w}),
            bar(Rect{r.x - w, r.y + r.height, r.width + 2 * w, w}), bar(Rect{r.x - w, r.y, w, r.height}),
            bar(Rect{r.x + r.width, r.y, w, r.height})};
}

}  // namespace engine
