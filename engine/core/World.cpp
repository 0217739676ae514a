/*
 * Carries objects and their components from joining a world to being freed, and runs the stages of
 * each frame over them. Adopt is where object trees enter: it links, registers and then activates
 * them, and Wake, Retire and Bury run the paired callbacks from there on. Roots are owned by one
 * list and components are listed by raw pointer in another. Removal from either leaves a null
 * hole, so loops by index stay valid while callbacks run. A callback must therefore be over, and
 * the component unlisted, before its memory goes. Draw closes the holes in the component list at
 * the end of the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {
// With the default step of 0.02 this covers 0.16 s of game time. A frame of 0.5 s is due 25 steps,
// so 8 run and 17 are dropped.
constexpr int kMaxFixedStepsPerFrame = 8;

// Depth first, parents before their children: an inactive object hides its whole subtree.
Object* FindActive(Object& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (Object* f = FindActive(*o.child(i), name)) return f;
    return nullptr;
}
}  // namespace

// From here on this world can be the current one, even before its first frame.
World::World() { Join(); }

World::~World() {
    {
        // Callbacks run during the teardown still read this world's time and input through
        // Current().
        Scope scope(*this);
        // By index: a callback may still make a root, which goes the same way.
        for (std::size_t i = 0; i < roots_.size(); ++i)
            if (roots_[i]) TearDown(*roots_[i]);
        // The raw pointers go before the objects that own the components. Routines and subsystems
        // outlast both, and the order list goes before the subsystems it points to.
        components_.clear();
        roots_.clear();
        routines_.Clear();
        subsystemOrder_.clear();
        subsystems_.clear();
    }
    Leave();
}

// ---- objects ---------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name));
    Object* raw = o.get();
    Adopt(std::move(o), parent);
    return raw;
}

// A parent that belongs to another world, or to none, is ignored and the object becomes a root.
// Linking, placing and registering all come before Activate, so the first OnCreated already sees
// the final position and a tree that is fully listed.
void World::Adopt(std::unique_ptr<Object> object, Object* parent, const Vec3* position,
                  const Quat* rotation) {
    Object& o = *object;
    if (parent && parent->world_ != this) parent = nullptr;
    o.parent_ = parent;
    o.Moved();
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        AddRoot(std::move(object));
    if (position) o.SetPosition(*position);
    if (rotation) o.SetRotation(*rotation);
    o.RefreshActive(parent ? parent->activeInHierarchy_ : true);
    Register(o);
    if (o.activeInHierarchy_) Activate(o);
}

// The registered_ flag keeps a component from being listed twice. The slot is a hint that lets
// UnlistOne find the entry without a search.
void World::Register(Object& root) {
    root.ForEach([this](Object& o) {
        o.world_ = this;
        for (auto& c : o.components_)
            if (!c->registered_) {
                c->registered_ = true;
                c->listSlot_ = components_.size();
                components_.push_back(c.get());
            }
    });
}

// For a component added to an object already in the world. On an inactive object it is only
// listed, and Activate wakes it later.
void World::ComponentAdded(Component& c) {
    c.registered_ = true;
    c.listSlot_ = components_.size();
    components_.push_back(&c);
    if (c.object_->activeInHierarchy_) Wake(c);
}

Object* World::Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                           Object* parent) {
    auto clone = original.Clone();
    Object* raw = clone.get();
    Adopt(std::move(clone), parent, &position, &rotation);
    return raw;
}

Object* World::Instantiate(const Object& original, Object* parent) {
    auto clone = original.Clone();
    Object* raw = clone.get();
    Adopt(std::move(clone), parent);
    return raw;
}

Object* World::Instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation, Object* parent) {
    return Instantiate(t.Get(), position, rotation, parent);
}

Object* World::Instantiate(const TemplateRef& t, Object* parent) { return Instantiate(t.Get(), parent); }

void World::Destroy(Object* object, float delay) {
    if (!object || object->world_ != this) return;
    if (delay <= 0) object->destroyPending_ = true;
    destroys_.push_back({Ref<Object>(object), {}, time_.time + std::max(0.0f, delay)});
}

void World::Destroy(Component* component, float delay) {
    if (!component || !component->inWorld()) return;
    destroys_.push_back({{}, Ref<Component>(component), time_.time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->world_ != this) return;
    DestroyNow(object);
    CompactRoots();
}

// SwitchScene looks at the flag on roots only, so a child has to become a root for the flag to
// count.
void World::MarkPersistent(Object* object) {
    if (!object || object->world_ != this) return;
    if (object->parent_) object->SetParent(nullptr, true);
    object->persistent_ = true;
}

Object* World::Find(std::string_view name) const {
    CompactRoots();
    for (auto& r : roots_)
        if (Object* f = FindActive(*r, name)) return f;
    return nullptr;
}

// Roots may share a name. For "Hall/Door/Lock" each root named "Hall" is asked for "Door/Lock"
// until one has it.
Object* World::FindPath(std::string_view path) const {
    CompactRoots();
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name_ == first) {
            if (slash == std::string_view::npos) return r.get();
            if (Object* f = r->FindPath(path.substr(slash + 1))) return f;
        }
    return nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void World::ReportAbandoned(Component* c, const char* what, const std::exception& e) {
    // Broken content ends the run with exit code 1. Other exceptions cost only the callback that
    // threw.
    if (dynamic_cast<const ContentError*>(&e)) {
        Log::Error(std::string(e.what()));
        Quit(1);
        return;
    }
    std::string where =
        c ? std::string(c->type_ ? c->type_->name : "component") + " on '" + c->object_->path() + "'" : "";
    Log::Error(std::string(what) + " abandoned" + (where.empty() ? "" : " in " + where) + ": " + e.what());
}

// The flags are set before the callbacks run, so a nested call cannot repeat them. If OnCreated
// switches the component off and on again, the inner call enables it and the check on enabledNow_
// stops a second OnEnabled.
void World::Wake(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        RunGuarded(&c, "OnCreated", [&] { c.OnCreated(); });
    }
    // OnCreated may have disabled, destroyed or deactivated it.
    if (c.enabled_ && !c.enabledNow_ && !c.destroyed_ && c.object_->activeInHierarchy_) EnableComponent(c);
}

// Deactivate uses this too, so it must leave the component able to wake again. OnDisabled runs
// only where OnEnabled was due before.
void World::Retire(Component& c) {
    routines_.StopAll(&c);
    if (c.enabledNow_) DisableComponent(c);
}

// A component that never got OnCreated gets no OnDestroyed either. Calls and routines are dropped
// after the callback, because OnDestroyed may have started new ones.
void World::Bury(Component& c) {
    if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        RunGuarded(&c, "OnDestroyed", [&] { c.OnDestroyed(); });
    }
    c.destroyed_ = true;
    calls_.Cancel(&c, {});
    routines_.StopAll(&c);
}

void World::EnableComponent(Component& c) {
    c.enabledNow_ = true;
    RunGuarded(&c, "OnEnabled", [&] { c.OnEnabled(); });
}

// Timed calls are dropped here but routines are not: those stop in Retire, when the object is
// deactivated or destroyed.
void World::DisableComponent(Component& c) {
    c.enabledNow_ = false;
    calls_.Cancel(&c, {});
    RunGuarded(&c, "OnDisabled", [&] { c.OnDisabled(); });
}

// By index, since OnCreated may add components and move the vector. One added that way was already
// woken by ComponentAdded, and waking it again does nothing.
void World::Activate(Object& root) {
    root.ForEach([this](Object& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            // An earlier callback may have deactivated this object, and then the rest of its
            // components must not wake.
            if (!o.activeInHierarchy_) return;
            Component& c = *o.components_[i];
            if (!c.destroyed_) Wake(c);
        }
    });
}

void World::Deactivate(Object& root) {
    root.ForEach([this](Object& o) {
        // A callback may have switched the object on again in the meantime.
        if (o.activeInHierarchy_) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i) Retire(*o.components_[i]);
    });
}

void World::OnActiveChanged(Object* o) {
    if (o->activeInHierarchy_)
        Activate(*o);
    else
        Deactivate(*o);
}

// On an inactive object the new setting just waits in enabled_, which Wake reads when the object
// is activated.
void World::OnEnabledChanged(Component* c) {
    if (c->destroyed_ || !c->object_->activeInHierarchy_) return;
    if (c->enabled_ && !c->enabledNow_) {
        Wake(*c);
    } else if (!c->enabled_ && c->enabledNow_) {
        DisableComponent(*c);
    }
}

void World::TearDown(Object& root) {
    // Every component of the subtree is disabled before any is destroyed.
    root.ForEach([this](Object& o) {
        o.destroyPending_ = true;
        for (std::size_t i = 0; i < o.components_.size(); ++i) Retire(*o.components_[i]);
    });
    root.ForEach([this](Object& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) Bury(*o.components_[i]);
    });
    // Still listed (destroyed, so every lookup passes them by) until the next Unlist.
    root.ForEach([](Object& o) {
        // Clearing the flag is what marks these entries for Unlist and UnlistTree.
        for (auto& c : o.components_) c->registered_ = false;
    });
}

// Reads each listed component, so it has to run before the torn-down objects are freed. It costs
// one pass over the whole list, which suits a scene change; single destructions use UnlistTree.
void World::Unlist() {
    for (Component*& c : components_)
        if (c && !c->registered_) c = nullptr;
}

void World::UnlistOne(Component* c) {
    // Its slot, unless the list moved since it was given.
    if (c->listSlot_ < components_.size() && components_[c->listSlot_] == c) {
        components_[c->listSlot_] = nullptr;
        return;
    }
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) *it = nullptr;
}

void World::UnlistTree(Object& root) {
    root.ForEach([this](Object& o) {
        for (auto& c : o.components_) {
            if (!c->registered_) UnlistOne(c.get());
        }
    });
}

void World::AddRoot(std::unique_ptr<Object> o) {
    o->rootSlot_ = roots_.size();
    roots_.push_back(std::move(o));
}

// The stored slot is only a hint and is checked against the list before use. Returns null if the
// object is not among the roots. The hole count must grow with each root taken, or CompactRoots
// would return early and leave nulls for its callers.
std::unique_ptr<Object> World::TakeRoot(Object& o) {
    std::size_t i = o.rootSlot_;
    if (i >= roots_.size() || roots_[i].get() != &o) {
        auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &o; });
        if (it == roots_.end()) return nullptr;
        i = static_cast<std::size_t>(it - roots_.begin());
    }
    ++rootHoles_;
    return std::move(roots_[i]);
}

// Keeps the order of the roots. From A, null, C the third entry moves to slot 1, its stored slot
// is updated and the list shrinks to two.
void World::CompactRoots() const {
    if (rootHoles_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (!roots_[i]) continue;
        roots_[i]->rootSlot_ = kept;
        if (kept != i) roots_[kept] = std::move(roots_[i]);
        ++kept;
    }
    roots_.resize(kept);
    rootHoles_ = 0;
}

void World::DetachRoots(const std::vector<Object*>& leaving, std::vector<std::unique_ptr<Object>>& out) {
    CompactRoots();
    std::unordered_set<const Object*> gone;
    for (Object* o : leaving) {
        if (o->parent_)
            Detach(*o, out);  // a callback put it under another object
        else
            gone.insert(o);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        // Survivors move down over the gaps: if B leaves A, B, C, then C is met at index 2 while
        // kept is 1 and goes to slot 1.
        if (gone.contains(roots_[i].get()))
            out.push_back(std::move(roots_[i]));
        else if (kept++ != i)
            roots_[kept - 1] = std::move(roots_[i]);
    }
    roots_.resize(kept);
    for (std::size_t i = 0; i < kept; ++i) roots_[i]->rootSlot_ = i;
}

// Ownership passes to out, so the caller decides when the object is freed, after the list it left
// is whole again.
void World::Detach(Object& o, std::vector<std::unique_ptr<Object>>& out) {
    if (!o.parent_) {
        if (auto root = TakeRoot(o)) out.push_back(std::move(root));
        return;
    }
    auto& list = o.parent_->children_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &o) {
            out.push_back(std::move(*it));
            list.erase(it);
            return;
        }
}

// The order matters: callbacks run while the tree is still linked, then its components leave the
// list, and only then is the memory freed.
void World::DestroyNow(Object* o) {
    TearDown(*o);
    UnlistTree(*o);
    std::vector<std::unique_ptr<Object>> dead;
    Detach(*o, dead);
    dead.clear();
}

void World::DestroyComponentNow(Component* c) {
    Retire(*c);
    Bury(*c);
    UnlistOne(c);
    auto& list = c->object_->components_;
    for (auto jt = list.begin(); jt != list.end(); ++jt)
        if (jt->get() == c) {
            list.erase(jt);
            break;
        }
}

void World::RunDestructions() {
    // OnDestroyed may ask for further destructions, which go in the next round of the same frame.
    // After 16 rounds the rest wait for the next frame, so a chain that keeps feeding itself
    // cannot hang the loop.
    for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        // Waiting requests stay in front and due ones move to the back, both in the order asked
        // for. The due ones get their own vector because callbacks may push to destroys_ while
        // they run.
        auto split = std::stable_partition(destroys_.begin(), destroys_.end(),
                                           [&](const PendingDestroy& d) { return d.due > time_.time; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(destroys_.end()));
        destroys_.erase(split, destroys_.end());
        if (due.empty()) break;
        for (auto& d : due) {
            if (Object* o = d.object.get())
                DestroyNow(o);
            else if (Component* c = d.component.get())
                DestroyComponentNow(c);
        }
    }
    CompactRoots();
}

// ---- frame -------------------------------------------------------------------------------------

void World::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

// The count is taken once, so components made during the stage wait for a later one. Entries
// destroyed meanwhile are null instead of shifting the list.
void World::ForComponents(const char* what, void (Component::*fn)(), unsigned char idleBit) {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || (c->idle_ & idleBit) || !c->started_ || !c->isActiveAndEnabled()) continue;
        RunGuarded(c, what, [&] { (c->*fn)(); });
    }
}

// The size is read anew each time, so components made by an OnStarted start in the same pass. The
// flag is set first, so an OnStarted that throws is not tried again.
void World::StartComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        RunGuarded(c, "OnStarted", [&] { c->OnStarted(); });
    }
}

template <class F>
void World::ForSubsystems(F&& fn) {
    // Over a copy: a stage may make the first subsystem of a kind, which reorders the list;
    // the newcomer joins from the next stage.
    auto order = subsystemOrder_;
    for (Subsystem* s : order) fn(*s);
}

void World::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // Lets a sum that falls just short through rounding count as a full step. The remainder can
    // then dip below zero, which is reset after the loop.
    const double eps = 1e-7;
    // A step length of zero would never use up the time, so no steps run then.
    while (fixedAccumulator_ + eps >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // The time of a dropped step is still subtracted, so the backlog does not carry over into
        // the next frame.
        if (++steps > kMaxFixedStepsPerFrame) continue;  // drop steps rather than spiral
        ForComponents("OnFixedUpdate", &Component::OnFixedUpdate, Component::kIdleFixedUpdate);
        ForSubsystems([&](Subsystem& s) { s.FixedStep(*this, time_.fixedDeltaTime); });
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::Frame(float dt) {
    Update(dt);
    Draw();
}

void World::Update(float dt) {
    Scope scope(*this);

    // With dt 0.02 and a time scale of 0.5, game time advances by 0.01 and unscaled time by 0.02.
    // At scale 0 game time stands still, but OnUpdate still runs.
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    input_.BeginFrame();
    ForSubsystems([&](Subsystem& s) { s.BeginFrame(*this); });

    // Comes before the fixed steps, because ForComponents passes over components that have not
    // started.
    StartComponents();

    RunFixedSteps();

    ForComponents("OnUpdate", &Component::OnUpdate, Component::kIdleUpdate);
    calls_.RunDue(*this);
    routines_.RunDue(*this);
    ForSubsystems([&](Subsystem& s) { s.AfterUpdate(*this); });

    ForComponents("OnLateUpdate", &Component::OnLateUpdate, Component::kIdleLateUpdate);
    ForSubsystems([&](Subsystem& s) { s.AfterLateUpdate(*this); });
}

void World::Draw() {
    Scope scope(*this);
    ForSubsystems([&](Subsystem& s) { s.Render(*this); });
    ForComponents("OnGUI", &Component::OnGUI, Component::kIdleGUI);
    ForSubsystems([&](Subsystem& s) { s.AfterGUI(*this); });

    RunDestructions();
    ForSubsystems([&](Subsystem& s) { s.EndFrame(*this); });

    RunSceneChange();
    // The holes are closed only here, once the frame's loops over the list are done. The slots are
    // rewritten so that UnlistOne finds its entries directly.
    std::size_t kept = 0;
    for (Component* c : components_)
        if (c) {
            c->listSlot_ = kept;
            components_[kept++] = c;
        }
    components_.resize(kept);
}

// ---- subsystems, quit --------------------------------------------------------------------------

Subsystem* World::AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s) {
    Subsystem* raw = s.get();
    subsystems_[t] = std::move(s);
    subsystemOrder_.push_back(raw);
    // The stable sort keeps subsystems of equal Order() in the order they were made.
    std::stable_sort(subsystemOrder_.begin(), subsystemOrder_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
    return raw;
}

// A later Quit(0) does not wipe out an earlier failure code.
void World::Quit(int exitCode) {
    quit_ = true;
    if (exitCode != 0) exitCode_ = exitCode;
}

}  // namespace engine
