/*
 * Takes one snapshot of the active interface rectangles below the root canvases, then tests it
 * pair by pair and point by point, adding a line of text for each fault. Collect fills the
 * snapshot, LayoutProblems sorts it into widgets and labels, and the small predicates above it
 * decide what counts as visible, touchable or overlapping. Sizes and bounds come from
 * engine::Screen, so the interface must already be laid out for the current screen size when
 * LayoutProblems is called.
 */
#include "tests/support/LayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace test {

namespace {

using engine::Object;
using engine::Rect;

// The object is borrowed from the world, and the rect is the one it had when collected; neither
// follows later changes to the layout.
struct Laid {
    Object* object;
    Rect rect;
};

// Nearly transparent graphics, with alpha up to 0.02, count as not drawn, so invisible touch areas
// and faded-out panels raise no drawing faults.
bool Shows(const engine::Graphic& g) { return g.enabled() && g.drawColour().a > 0.02f; }

bool Draws(const Object& o) {
    if (const auto* image = o.GetComponent<engine::Image>(); image && Shows(*image)) return true;
    const auto* text = o.GetComponent<engine::Text>();
    return text && !text->text.empty() && Shows(*text);
}

bool IsLabel(const Object& o) {
    const auto* text = o.GetComponent<engine::Text>();
    return text && !text->text.empty() && Shows(*text);
}

// A button, shown even while it cannot be pressed, or a slider or list the player can move (a
// slider that cannot be moved is a gauge).
bool IsWidget(const Object& o) {
    // A disabled Selectable is no widget at all, whatever else the object carries.
    const auto* s = o.GetComponent<engine::Selectable>();
    if (!s || !s->enabled()) return false;
    return s->interactable() || o.GetComponent<engine::Button>();
}

bool Overlap(const Rect& a, const Rect& b) {
    // Rects that only share an edge, to within half a pixel, are apart.
    constexpr float e = 0.5f;
    // Two rects overlap only if they do so on both axes by more than half a pixel. With a spanning
    // 0 to 100, a neighbour starting at 99.7 is apart (100.2 is not below 100), while one starting
    // at 99 overlaps.
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

bool Within(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

bool OnScreen(const Rect& r) {
    constexpr float e = 0.5f;
    return r.x >= -e && r.y >= -e && r.x + r.width <= static_cast<float>(engine::Screen::width()) + e &&
           r.y + r.height <= static_cast<float>(engine::Screen::height()) + e;
}

std::string Describe(const Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.width, r.height);
}

bool Related(const Object& a, const Object& b) { return a.IsDescendantOf(&b) || b.IsDescendantOf(&a); }

// An inactive object ends the descent, so its whole subtree is left out. An object without a
// UIRect is not recorded, but its children are still visited.
void Collect(Object& o, std::vector<Laid>& out) {
    if (!o.activeSelf()) return;
    if (const auto* rect = o.GetComponent<engine::UIRect>()) out.push_back({&o, rect->ScreenRect()});
    for (std::size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}

}  // namespace

std::string Name(ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// On a 2400x1080 screen this is 9 * 1080 / 75 = 129.6 pixels; at 800x600 it is 72.
float MinTouchPixels() {
    const float shortSide = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    return kMinTouchMm * shortSide / kPhoneShortSideMm;
}

// A world without an interface has no faults. A null top means the whole interface is examined.
std::vector<std::string> LayoutProblems(const engine::World& world, const Object* top) {
    std::vector<std::string> problems;
    const auto* ui = world.FindSubsystem<engine::UiSystem>();
    if (!ui) return problems;
    std::vector<Laid> laid;
    for (engine::Canvas* c : ui->RootCanvases()) Collect(c->object(), laid);

    auto inTop = [&](const Object& o) { return !top || &o == top || o.IsDescendantOf(top); };
    std::vector<Laid> widgets, labels;
    for (const Laid& l : laid) {
        if (l.rect.width <= 0 || l.rect.height <= 0) continue;
        const bool widget = IsWidget(*l.object);
        // Tested before the inTop filter, so things covered by a modal panel must still lie on the
        // screen.
        if ((widget || Draws(*l.object)) && !OnScreen(l.rect))
            problems.push_back(l.object->path() + " lies off the screen " + Describe(l.rect));
        if (!inTop(*l.object)) continue;
        // An object can enter both lists. It does not clash with itself below, because its rect
        // lies within itself.
        if (widget) widgets.push_back(l);
        if (IsLabel(*l.object)) labels.push_back(l);
    }

    const float minimum = MinTouchPixels();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const Laid& w = widgets[i];
        // The half pixel forgives rounding: against 129.6 a side of 129.1 passes and 129 fails.
        if (std::min(w.rect.width, w.rect.height) + 0.5f < minimum)
            problems.push_back(fmt::format("{} is {:.0f}x{:.0f} px, under {:.0f} px ({} mm) to touch",
                                           w.object->path(), w.rect.width, w.rect.height, minimum,
                                           kMinTouchMm));
        // A quarter of the size from the centre is halfway to a corner: a 200x100 widget at the
        // origin is touched at (100, 50), (150, 75), (50, 25), (150, 25) and (50, 75).
        const engine::Vec2 c = w.rect.centre(), q = w.rect.size() * 0.25f;
        for (engine::Vec2 p : {c, c + q, c - q, c + engine::Vec2{q.x, -q.y}, c + engine::Vec2{-q.x, q.y}}) {
            const Object* hit = ui->HitTest(p);
            // The hit must be the widget object itself; a hit reported on one of its children
            // counts as a fault.
            if (hit != w.object) {
                problems.push_back(fmt::format("a touch at {:.0f},{:.0f} on {} reaches {}", p.x, p.y,
                                               w.object->path(), hit ? hit->path() : "nothing"));
                // One bad point is enough, so a covered widget gives one line and not five.
                break;
            }
        }
        // Starting at i + 1 reports a pair once. Nesting is no excuse here: a widget inside
        // another is reported.
        for (std::size_t j = i + 1; j < widgets.size(); ++j)
            if (Overlap(w.rect, widgets[j].rect))
                problems.push_back(w.object->path() + " overlaps " + widgets[j].object->path());
        // A label wholly on a widget reads as its caption (a price on a buy button); the touches
        // above show it does not take the pointer from it.
        for (const Laid& l : labels)
            if (!l.object->IsDescendantOf(w.object) && Overlap(w.rect, l.rect) && !Within(l.rect, w.rect))
                problems.push_back(w.object->path() + " overlaps the label " + l.object->path());
    }
    // An open list lies over everything: its rows need only be on the screen and large enough.
    for (const Laid& l : laid) {
        // Goes through the full snapshot, not the widgets, so an open list outside top is examined
        // as well.
        const auto* list = l.object->GetComponent<engine::Dropdown>();
        if (!list || !list->expanded() || !list->enabled()) continue;
        const std::vector<Rect> rows = list->ItemRects();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!OnScreen(rows[r]))
                problems.push_back(
                    fmt::format("{} row {} lies off the screen {}", l.object->path(), r, Describe(rows[r])));
            if (std::min(rows[r].width, rows[r].height) + 0.5f < minimum)
                problems.push_back(fmt::format("{} row {} is {:.0f}x{:.0f} px, under {:.0f} px to touch",
                                               l.object->path(), r, rows[r].width, rows[r].height, minimum));
        }
    }
    // A label and its own ancestor or descendant may overlap; other pairs may not.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (!Related(*labels[i].object, *labels[j].object) && Overlap(labels[i].rect, labels[j].rect))
                problems.push_back("the labels " + labels[i].object->path() + " and " +
                                   labels[j].object->path() + " overlap");
    return problems;
}

}  // namespace test
