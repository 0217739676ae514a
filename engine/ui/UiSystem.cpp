/*
 * Runs the interface in two parts of a frame. BeginFrame places the rects, sends queued pointer
 * events to widgets and updates the focus; AfterGUI places the rects again, gathers what is
 * visible into one draw list and hands it to the backend. Hit tests, focus and drawing walk the
 * same ordered canvases, so an element walked later is both painted over earlier ones and hit
 * before them. A press is kept per pointer id from down to up, through references, because
 * handlers may destroy widgets in between.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace engine {

namespace {

bool Live(const Component& c) { return c.enabled() && c.object().activeInHierarchy(); }

// The nearest enabled pointer target on the object or above it, up to its canvas.
Component* TargetFor(Object* o) {
    // Climbing lets a press on a button's label reach the button.
    for (; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (c->enabled() && dynamic_cast<PointerTarget*>(c)) return c;
        }
        // The outermost canvas has had its own components checked by now; a nested canvas does not
        // stop the climb.
        if (o->GetComponent<Canvas>() && !(o->parent() && o->parent()->GetComponentInParent<Canvas>())) break;
    }
    return nullptr;
}

// A graphic with raycastTarget counts even when no target is found for it, so it can shield what
// lies behind. A pointer target counts even without a graphic.
bool CatchesPointer(const Object& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->raycastTarget) return true;
        if (dynamic_cast<PointerTarget*>(c)) return true;
    }
    return false;
}

// Where an object comes in a walk of the scene from its first root: the index of each object
// on the way down among its siblings.
std::vector<std::size_t> PlaceInScene(const World& world, const Object& o) {
    std::vector<std::size_t> place;
    const Object* at = &o;
    for (const Object* p = at->parent(); p; at = p, p = p->parent()) {
        for (std::size_t i = 0; i < p->childCount(); ++i)
            if (p->child(i) == at) {
                place.push_back(i);
                break;
            }
    }
    for (std::size_t i = 0; i < world.rootCount(); ++i)
        if (world.root(i) == at) {
            place.push_back(i);
            break;
        }
    // The indices were gathered from the object upwards, so they are turned round: the third child
    // of the second root gives {1, 2}. Compared entry by entry, a parent's place is the start of
    // its child's and sorts first.
    std::reverse(place.begin(), place.end());
    return place;
}

template <class C>
void InSceneOrder(const World& world, std::vector<C*>& items) {
    if (items.size() < 2) return;
    std::vector<std::pair<std::vector<std::size_t>, C*>> keyed;
    // Places are worked out once per item, not again in each comparison of the sort.
    for (C* c : items) keyed.push_back({PlaceInScene(world, c->object()), c});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
}

// Disabled canvases are passed over, so a canvas that has only disabled ones above it is walked as
// a root.
bool InsideEnabledCanvas(const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

// Visits a parent before its children and earlier siblings first, which is the paint order. The
// layout is handed down, sparing each child the climb LayoutOf would make. Only children are
// checked for being active; the caller must answer for the starting object.
template <class F>
void WalkTree(Object& o, const UiLayout& layout, F& visit) {
    visit(o, layout);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Object& child = *o.child(i);
        if (!child.activeSelf()) continue;
        const auto* rect = child.GetComponent<UIRect>();
        WalkTree(child, rect ? rect->Place(layout) : layout, visit);
    }
}

bool OnInterface(const ParticleSystem& p) { return InsideCanvas(p.object()); }

// Dots in screen pixels: the canvas's scale reaches particles simulated in the local space of
// an object inside it, positions and sizes alike.
UiParticlesItem Dots(const ParticleSystem& p) {
    UiParticlesItem item;
    const auto* pr = p.object().GetComponent<ParticleRenderer>();
    const Material* m = pr ? pr->material.get() : nullptr;
    // Without a material the tint is white, which leaves the particle colours as they are.
    Colour tint = m ? m->colour : Colour{1, 1, 1, 1};
    item.texture = m && !m->mainTexture.empty() ? m->mainTexture : "SoftDot";
    bool local = p.simulationSpace == SimulationSpace::Local;
    Mat4 toWorld = local ? p.object().localToWorld() : Mat4(1);
    // The first column's length is the x scale, and it alone scales the sizes: at 2, a particle of
    // size 3 becomes 6 pixels across.
    float sizeScale = local ? glm::length(Vec3(toWorld[0])) : 1.0f;
    const ParticleData& d = p.particles();
    item.dots.reserve(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        Vec3 at = Vec3(toWorld * Vec4(d.positions[i], 1));
        // Inside a canvas, world x and y are screen pixels, so dropping z is all the projection
        // needed.
        item.dots.push_back({{at.x, at.y}, d.sizes[i] * sizeScale, Multiply(d.colours[i], tint)});
    }
    return item;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), backend_(std::make_unique<NullUiBackend>()) {
    // Gives the render system the test for particles that BuildList puts into the interface list.
    RenderSystem::Of(world).SetDrawnElsewhere(&OnInterface);
}
UiSystem::~UiSystem() = default;

void UiSystem::SetBackend(std::unique_ptr<UiBackend> backend) {
    // Null brings back the null backend, so backend_ is never empty and AfterGUI can draw without
    // a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullUiBackend>();
}

// Pointer calls only queue an event; widgets hear of it in DispatchPending, in the order of
// arrival.
void UiSystem::PointerDown(Vec2 screen, int pointerId) {
    queue_.push_back({PointerEvent::Kind::Down, screen, pointerId});
}
void UiSystem::PointerMove(Vec2 screen, int pointerId) {
    queue_.push_back({PointerEvent::Kind::Move, screen, pointerId});
}
void UiSystem::PointerUp(Vec2 screen, int pointerId) {
    queue_.push_back({PointerEvent::Kind::Up, screen, pointerId});
}
void UiSystem::PointerCancel(int pointerId) {
    // The position is a filler: a cancel does not move the pointer, click or choose a row.
    queue_.push_back({PointerEvent::Kind::Cancel, {0, 0}, pointerId});
}

// A second call for the same canvas changes nothing; a double entry would have it walked and drawn
// twice.
void UiSystem::Track(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::Untrack(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}
void UiSystem::Track(TextMesh* t) {
    if (std::find(texts_.begin(), texts_.end(), t) == texts_.end()) texts_.push_back(t);
}
void UiSystem::Untrack(TextMesh* t) {
    texts_.erase(std::remove(texts_.begin(), texts_.end(), t), texts_.end());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    // The canvases a walk of the scene would meet first (those inside one belong to it), in
    // the order it would meet them.
    std::vector<Canvas*> canvases;
    for (Canvas* c : canvases_)
        if (c->enabled() && c->object().activeInHierarchy() && !InsideEnabledCanvas(c->object()))
            canvases.push_back(c);
    // The tracked order depends on when canvases were enabled, so scene order is set first. The
    // stable sort after it keeps that order among equals: A, B, C with sort orders 1, 0, 1 come
    // out as B, A, C.
    InSceneOrder(world_, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

template <class F>
void UiSystem::Walk(F&& visit) const {
    for (Canvas* c : RootCanvases()) WalkTree(c->object(), LayoutOf(c->object()), visit);
}

// The result is in paint order, so the topmost object is last.
std::vector<UiSystem::Hit> UiSystem::Hits() const {
    std::vector<Hit> hits;
    Walk([&](Object& o, const UiLayout& layout) {
        if (CatchesPointer(o)) hits.push_back({&o, layout.rect});
    });
    return hits;
}

std::vector<Dropdown*> UiSystem::OpenLists() const {
    std::vector<Dropdown*> open;
    Walk([&](Object& o, const UiLayout&) {
        for (auto* d : o.GetComponents<Dropdown>())
            if (d->expanded() && d->enabled()) open.push_back(d);
    });
    return open;
}

Object* UiSystem::HitTest(Vec2 screen) const {
    auto hits = Hits();
    // Searched from the top down. The first rect under the point decides: if it has no target, the
    // answer is null and nothing behind it is tried.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->rect.Contains(screen)) {
            Component* target = TargetFor(it->object);
            return target ? &target->object() : nullptr;
        }
    return nullptr;
}

Component* UiSystem::TargetAt(Vec2 p) const {
    Object* o = HitTest(p);
    return o ? TargetFor(o) : nullptr;
}

void UiSystem::FollowLayouts() {
    // The qualifier is needed because the member of the same name hides the free function.
    for (Canvas* c : RootCanvases()) engine::FollowLayouts(*c);
}

void UiSystem::BeginFrame(World&) {
    // The screen may have changed size since the last frame.
    FollowLayouts();
    // Events come after placement, so objects moved since the last one are hit where they are now.
    // Focus is gathered after the events, since their handlers may hide or destroy widgets.
    DispatchPending();
    std::vector<FocusGroup*> groups;
    std::vector<FocusCandidate> candidates;
    FocusScene(groups, candidates);
    World::Scope scope(world_);
    focus_.Update(world_, world_.input(), groups, candidates);
}

void UiSystem::FocusScene(std::vector<FocusGroup*>& groups, std::vector<FocusCandidate>& candidates) const {
    Walk([&](Object& o, const UiLayout& layout) {
        if (auto* g = o.GetComponent<FocusGroup>(); g && g->enabled()) groups.push_back(g);
        auto* s = o.GetComponent<Selectable>();
        if (!s || !s->enabled() || !s->PointerInteractable()) return;
        // The climb starts at the widget itself and stops at the nearest enabled group. A widget
        // with no such group is not a candidate.
        for (Object* up = &o; up; up = up->parent())
            if (auto* g = up->GetComponent<FocusGroup>(); g && g->enabled()) {
                candidates.push_back({s, g, layout.rect, layout.scale.y});
                return;
            }
    });
}

void UiSystem::DispatchPending() {
    if (queue_.empty()) return;
    World::Scope scope(world_);
    // The queue is emptied before any handler runs. An event queued by a handler then waits for
    // the next call and does not disturb this loop.
    auto events = std::move(queue_);
    queue_.clear();
    for (auto& e : events) Dispatch(e);
}

void UiSystem::AddPathPress(Component* target) { pathPresses_.emplace_back(target); }

bool UiSystem::HasPathPress(const Component* target) const {
    return std::any_of(pathPresses_.begin(), pathPresses_.end(),
                       [&](const Ref<Component>& r) { return r.get() == target; });
}

// Removes one entry per call, so a target added twice can be taken twice. HasPathPress looks
// without removing.
bool UiSystem::TakePathPress(const Component* target) {
    auto it = std::find_if(pathPresses_.begin(), pathPresses_.end(),
                           [&](const Ref<Component>& r) { return r.get() == target; });
    if (it == pathPresses_.end()) return false;
    pathPresses_.erase(it);
    return true;
}

void UiSystem::Dispatch(const PointerEvent& e) {
    // Only pointer 0 drives the input's pointer position; other ids reach widgets without touching
    // it.
    if (e.id == 0 && e.kind != PointerEvent::Kind::Cancel) world_.input().SetPointerPosition(e.position);
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            Down(e.position, e.id);
            break;
        case PointerEvent::Kind::Up:
            Up(e.position, e.id, false);
            break;
        case PointerEvent::Kind::Cancel:
            Up(e.position, e.id, true);
            break;
        case PointerEvent::Kind::Move: {
            auto it = presses_.find(e.id);
            // A move counts only as a drag of something already pressed. The pressed widget keeps
            // receiving it even when the pointer has left its rect.
            if (it == presses_.end()) break;
            if (auto* s = dynamic_cast<Selectable*>(it->second.target.get()); s && Live(*s)) {
                auto before = s->PointerValue();
                world_.RunGuarded(s, "pointer", [&] { s->PointerDragAt(e.position); });
                LogValue(*s, before);
            }
            break;
        }
    }
}

void UiSystem::Down(Vec2 p, int id) {
    focus_.PointerUsed();
    // A pointer that went down again without coming up lost its release somewhere: end it.
    if (presses_.count(id)) Up(p, id, true);

    // An open list lies over everything; a press anywhere else only closes it.
    auto open = OpenLists();
    if (!open.empty()) {
        for (Dropdown* d : open) {
            // All open lists are searched before any is closed. A hit only records the row; the
            // choice is made in Up.
            auto rows = d->ItemRects();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].Contains(p)) {
                    presses_[id] = {Ref<Component>(), Ref<Dropdown>(d), static_cast<int>(i)};
                    return;
                }
        }
        // No press is recorded here, so the matching release finds nothing and the widget
        // underneath is not clicked.
        for (Dropdown* d : open) d->Hide();
        return;
    }

    Component* target = TargetAt(p);
    auto* pt = dynamic_cast<PointerTarget*>(target);
    // A target that can't be used still swallows the press; what lies behind it gets nothing.
    if (!pt || !pt->PointerInteractable()) return;
    // The -1 stands for no list row.
    presses_[id] = {Ref<Component>(target), {}, -1};
    auto before = pt->PointerValue();
    // Widgets that hold a value are logged by its changes, the others by press and release. This
    // entry is written before the handler, which may destroy the target.
    if (!before && pointerLog_) pointerLog_->Pointer(target->object(), "press");
    world_.RunGuarded(target, "pointer", [&] {
        // A Selectable is told where it was pressed; other targets only learn that they were.
        if (auto* s = dynamic_cast<Selectable*>(target))
            s->PointerDownAt(p);
        else
            pt->OnPointerDown();
    });
    if (Live(*target)) LogValue(*pt, before, &target->object());
}

void UiSystem::LogValue(const PointerTarget& t, std::optional<double> before, const Object* widget) {
    if (!pointerLog_ || !before) return;
    auto now = t.PointerValue();
    // Only a change is logged: pressing a slider at 0.5 and leaving it there writes nothing.
    if (!now || *now == *before) return;
    if (!widget) widget = &dynamic_cast<const Component&>(t).object();
    pointerLog_->Value(*widget, *now);
}

void UiSystem::Up(Vec2 p, int id, bool cancelled) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    // Copied because the erase ends the entry's life, and erased before the handlers run so that
    // the press is over whatever they do.
    Press press = it->second;
    presses_.erase(it);

    if (Dropdown* d = press.list.get()) {
        // The rows are asked for again, as the list may have changed since the press; hence the
        // check of the index. Only a release over the row that was pressed chooses it.
        auto rows = d->ItemRects();
        bool over = press.item < static_cast<int>(rows.size()) && rows[press.item].Contains(p);
        if (!cancelled && over && d->expanded() && Live(*d)) {
            auto before = d->PointerValue();
            world_.RunGuarded(d, "pointer", [&] { d->ChooseItem(press.item); });
            if (Live(*d)) LogValue(*d, before, &d->object());
        }
        return;
    }

    Component* target = press.target.get();
    if (!target || !Live(*target)) return;
    auto* pt = dynamic_cast<PointerTarget*>(target);
    // Known before the handlers run, which may destroy the widget.
    const bool holdsValue = pt->PointerValue().has_value();
    // This answer serves the log entry written before the handlers. The click itself is decided
    // afresh after the release handler.
    const bool clicks = !cancelled && TargetAt(p) == target;
    if (pointerLog_ && !holdsValue) pointerLog_->Pointer(target->object(), clicks ? "release" : "cancel");
    // A cancelled press gets its release too, so the widget is not left pressed; only the click is
    // withheld.
    world_.RunGuarded(target, "pointer", [&] { pt->OnPointerUp(); });
    if (cancelled) return;
    // The release handler may have moved, hidden or destroyed things: look again.
    if (press.target.get() != target || !Live(*target)) return;
    if (TargetAt(p) == target && pt->PointerInteractable())
        world_.RunGuarded(target, "pointer", [&] { pt->OnPointerClick(); });
}

void UiSystem::Render(World&) {
    // Starts the stretch of the frame in which labels are collected; AfterGUI ends it.
    inGui_ = true;
    labels_.clear();
}

void UiSystem::AddLabel(const Rect& r, std::string_view text, const GUIStyle& style) {
    // GUI rects count y down from the top, the draw list up from the bottom: on a screen 600 high,
    // y 10 with height 20 becomes 570.
    Rect bottomLeft{r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
    labels_.push_back({UiTextItem{bottomLeft, std::string(text), style.textColour,
                                  static_cast<float>(style.fontSize), style.alignment, Text::kDefaultFont},
                       {}});
}

namespace {
// The sprite's border, for a sliced image; a sprite without one is drawn whole.
void Slice(UiImageItem& item, const Image& img, float scale) {
    TexturePtr t = img.sprite.empty() ? nullptr : TextureLibrary::Get().Find(img.sprite);
    // The slice values stay zero here, which means the sprite is drawn whole.
    if (!t || t->border == Vec4(0)) return;
    Vec2 size{static_cast<float>(t->width), static_cast<float>(t->height)};
    // Left and right are divided by the width, bottom and top by the height: 10 texels of a 40
    // wide texture give 0.25.
    item.sliceUv = t->border / Vec4(size, size);
    // At scale 2 and multiplier 4 a texel is half a pixel, so a border of 10 texels covers 5. A
    // multiplier of zero or less is ignored, which also avoids dividing by zero.
    float perTexel = img.pixelsPerUnitMultiplier > 0 ? scale / img.pixelsPerUnitMultiplier : scale;
    item.slicePixels = t->border * perTexel;
}
}  // namespace

void UiSystem::BuildList() {
    list_.Clear();
    list_.frame = world_.time().frameCount;
    list_.screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (Canvas* canvas : RootCanvases()) {
        // Open lists are held back until their canvas has been walked, so they cover all of it. A
        // canvas later in the order still paints over them.
        std::vector<Dropdown*> open;
        auto visit = [&](Object& o, const UiLayout& layout) {
            // Several drawables on one object are painted in component order.
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                Component* c = o.component(i);
                if (!c->enabled()) continue;
                if (auto* img = dynamic_cast<Image*>(c)) {
                    UiImageItem item{layout.rect,     img->drawColour(), img->sprite,
                                     img->fillMethod, img->fillFromEnd,  img->fillAmount()};
                    if (img->imageType == ImageType::Sliced) Slice(item, *img, layout.scale.y);
                    list_.items.push_back({std::move(item), Ref<Object>(&o)});
                } else if (auto* txt = dynamic_cast<Text*>(c)) {
                    // Font sizes follow the vertical scale: 14 canvas units at scale 2 are 28
                    // pixels.
                    list_.items.push_back({UiTextItem{layout.rect, txt->text, txt->drawColour(),
                                                      static_cast<float>(txt->fontSize) * layout.scale.y,
                                                      txt->alignment, txt->font},
                                           Ref<Object>(&o)});
                } else if (auto* d = dynamic_cast<Dropdown*>(c); d && d->expanded()) {
                    open.push_back(d);
                } else if (auto* p = dynamic_cast<ParticleSystem*>(c); p && p->particleCount() > 0) {
                    auto* pr = o.GetComponent<ParticleRenderer>();
                    // A missing renderer does not hide the particles; only a disabled one does.
                    if (!pr || pr->enabled()) list_.items.push_back({Dots(*p), Ref<Object>(&o)});
                }
            }
        };
        WalkTree(canvas->object(), LayoutOf(canvas->object()), visit);
        for (Dropdown* d : open) {
            float fontScale = LayoutOf(d->object()).scale.y;
            auto rows = d->ItemRects();
            // Each row's background goes in just before its text. The options must number at least
            // as many as the rects, since both are read with the same index.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                list_.items.push_back({UiImageItem{rows[i], d->itemColour, {}, FillMethod::None, false, 1},
                                       Ref<Object>(&d->object())});
                list_.items.push_back({UiTextItem{rows[i], d->options()[i], d->itemTextColour,
                                                  static_cast<float>(d->itemFontSize) * fontScale,
                                                  TextAnchor::MiddleLeft, Text::kDefaultFont},
                                       Ref<Object>(&d->object())});
            }
        }
    }
    {
        std::vector<FocusGroup*> groups;
        std::vector<FocusCandidate> candidates;
        // Gathered again, because layouts and widgets may have changed since BeginFrame. The focus
        // frame goes over the canvases and their lists but under the labels.
        FocusScene(groups, candidates);
        for (UiImageItem& bar : focus_.Frame(candidates)) list_.items.push_back({bar, Ref<Object>()});
    }
    list_.items.insert(list_.items.end(), labels_.begin(), labels_.end());
    std::vector<TextMesh*> texts;
    for (TextMesh* t : texts_)
        if (t->enabled() && t->object().activeInHierarchy()) texts.push_back(t);
    // The tracked order is that of enabling, so the texts are put into scene order.
    InSceneOrder(world_, texts);
    for (TextMesh* t : texts) {
        Object& o = t->object();
        list_.worldTexts.push_back({o.localToWorld(), t->text, t->colour, t->characterSize, t->fontSize,
                                    t->anchor, t->alignment, t->font, Ref<Object>(&o)});
    }
    list_.cursor = {Cursor::visible(), Cursor::image(), Cursor::hotSpot(), Cursor::mode()};
}

void UiSystem::AfterGUI(World&) {
    inGui_ = false;
    // Whatever the frame moved, the picture and the world positions agree.
    FollowLayouts();
    BuildList();
    // The list holds its own copies of the labels, so they can go before the backend draws.
    labels_.clear();
    backend_->Draw(list_);
}

}  // namespace engine
