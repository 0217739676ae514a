#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kMaxTimedCallsPerFrame = 100000;

// While a world runs its callbacks, the static helpers (Time, Input, routines' waits) read it;
// afterwards the outer world, if any, again, even when the work throws.
class CurrentScope {
public:
    explicit CurrentScope(World* w) : outer_(gCurrent), self_(w) { gCurrent = w; }
    ~CurrentScope() { gCurrent = outer_ ? outer_ : self_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    World* outer_;
    World* self_;
};
}  // namespace

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
    World* outer = gCurrent;
    gCurrent = this;
    for (auto& r : roots_) TearDown(*r);
    roots_.clear();
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    subsystemOrder_.clear();
    subsystems_.clear();
    gCurrent = outer == this ? previous_ : outer;
}

World* World::Current() { return gCurrent; }

// ---- objects ---------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name));
    Object* raw = o.get();
    Adopt(std::move(o), parent);
    return raw;
}

void World::Adopt(std::unique_ptr<Object> object, Object* parent, const Vec3* position, const Quat* rotation) {
    Object& o = *object;
    if (parent && parent->world_ != this) parent = nullptr;
    o.parent_ = parent;
    if (parent) parent->children_.push_back(std::move(object));
    else roots_.push_back(std::move(object));
    if (position) o.SetPosition(*position);
    if (rotation) o.SetRotation(*rotation);
    o.RefreshActive(parent ? parent->activeInHierarchy_ : true);
    Register(o);
    if (o.activeInHierarchy_) Activate(o);
}

void World::Register(Object& root) {
    root.ForEach([this](Object& o) {
        o.world_ = this;
        for (auto& c : o.components_)
            if (!c->registered_) {
                c->registered_ = true;
                components_.push_back(c.get());
            }
    });
}

void World::ComponentAdded(Component& c) {
    c.registered_ = true;
    components_.push_back(&c);
    if (c.object_->activeInHierarchy_) Wake(c);
}

Object* World::Instantiate(const Object& original, const Vec3& position, const Quat& rotation, Object* parent) {
    auto clone = ObjectBuilder::Clone(original);
    Object* raw = clone.get();
    Adopt(std::move(clone), parent, &position, &rotation);
    return raw;
}

Object* World::Instantiate(const Object& original, Object* parent) {
    auto clone = ObjectBuilder::Clone(original);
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
    if (object && object->world_ == this) DestroyNow(object);
}

void World::MarkPersistent(Object* object) {
    if (!object || object->world_ != this) return;
    if (object->parent_) object->SetParent(nullptr, true);
    object->persistent_ = true;
}

Object* World::Find(std::string_view name) const {
    std::function<Object*(Object&)> search = [&](Object& o) -> Object* {
        if (!o.activeInHierarchy_) return nullptr;
        if (o.name_ == name) return &o;
        for (auto& c : o.children_)
            if (Object* f = search(*c)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (Object* f = search(*r)) return f;
    return nullptr;
}

Object* World::FindPath(std::string_view path) const {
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
    if (dynamic_cast<const ContentError*>(&e)) {
        Log::Error(std::string(e.what()));
        Quit(1);
        return;
    }
    std::string where = c ? std::string(c->type_ ? c->type_->name : "component") + " on '" + c->object_->path() + "'" : "";
    Log::Error(std::string(what) + " abandoned" + (where.empty() ? "" : " in " + where) + ": " + e.what());
}

void World::Wake(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        RunGuarded(&c, "OnCreated", [&] { c.OnCreated(); });
    }
    // OnCreated may have disabled, destroyed or deactivated it.
    if (c.enabled_ && !c.enabledNow_ && !c.destroyed_ && c.object_->activeInHierarchy_) EnableComponent(c);
}

void World::Retire(Component& c) {
    StopRoutines(&c);
    if (c.enabledNow_) DisableComponent(c);
}

void World::Bury(Component& c) {
    if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        RunGuarded(&c, "OnDestroyed", [&] { c.OnDestroyed(); });
    }
    c.destroyed_ = true;
    CancelCalls(&c, {});
    StopRoutines(&c);
}

void World::EnableComponent(Component& c) {
    c.enabledNow_ = true;
    RunGuarded(&c, "OnEnabled", [&] { c.OnEnabled(); });
}

void World::DisableComponent(Component& c) {
    c.enabledNow_ = false;
    CancelCalls(&c, {});
    RunGuarded(&c, "OnDisabled", [&] { c.OnDisabled(); });
}

void World::Activate(Object& root) {
    root.ForEach([this](Object& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            if (!o.activeInHierarchy_) return;
            Component& c = *o.components_[i];
            if (!c.destroyed_) Wake(c);
        }
    });
}

void World::Deactivate(Object& root) {
    root.ForEach([this](Object& o) {
        if (o.activeInHierarchy_) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i) Retire(*o.components_[i]);
    });
}

void World::OnActiveChanged(Object* o) {
    if (o->activeInHierarchy_) Activate(*o);
    else Deactivate(*o);
}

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
    // One pass over the world's list rather than a search per component: only this subtree's
    // components are in it and unregistered.
    root.ForEach([](Object& o) {
        for (auto& c : o.components_) c->registered_ = false;
    });
    for (Component*& c : components_)
        if (c && !c->registered_) c = nullptr;
}

void World::Detach(Object& o, std::vector<std::unique_ptr<Object>>& out) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &o) {
            out.push_back(std::move(*it));
            list.erase(it);
            return;
        }
}

void World::DestroyNow(Object* o) {
    TearDown(*o);
    std::vector<std::unique_ptr<Object>> dead;
    Detach(*o, dead);
    dead.clear();
}

void World::DestroyComponentNow(Component* c) {
    Retire(*c);
    Bury(*c);
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) *it = nullptr;
    auto& list = c->object_->components_;
    for (auto jt = list.begin(); jt != list.end(); ++jt)
        if (jt->get() == c) {
            list.erase(jt);
            break;
        }
}

void World::RunDestructions() {
    for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        auto split = std::stable_partition(destroys_.begin(), destroys_.end(),
                                           [&](const PendingDestroy& d) { return d.due > time_.time; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(destroys_.end()));
        destroys_.erase(split, destroys_.end());
        if (due.empty()) break;
        for (auto& d : due) {
            if (Object* o = d.object.get()) DestroyNow(o);
            else if (Component* c = d.component.get()) DestroyComponentNow(c);
        }
    }
}

// ---- frame -------------------------------------------------------------------------------------

void World::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void World::ForComponents(const char* what, void (Component::*fn)(), bool needStarted) {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || (needStarted && !c->started_) || !c->isActiveAndEnabled()) continue;
        RunGuarded(c, what, [&] { (c->*fn)(); });
    }
}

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

void World::Frame(float dt) {
    CurrentScope scope(this);

    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    input_.BeginFrame();
    ForSubsystems([&](Subsystem& s) { s.BeginFrame(*this); });

    StartComponents();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const double eps = 1e-7;
    while (fixedAccumulator_ + eps >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        if (++steps > kMaxFixedStepsPerFrame) continue;  // drop steps rather than spiral
        ForComponents("OnFixedUpdate", &Component::OnFixedUpdate);
        ForSubsystems([&](Subsystem& s) { s.FixedStep(*this, time_.fixedDeltaTime); });
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    ForComponents("OnUpdate", &Component::OnUpdate);
    RunTimedCalls();
    RunRoutines();
    ForSubsystems([&](Subsystem& s) { s.AfterUpdate(*this); });

    ForComponents("OnLateUpdate", &Component::OnLateUpdate);
    ForSubsystems([&](Subsystem& s) { s.AfterLateUpdate(*this); });

    ForSubsystems([&](Subsystem& s) { s.Render(*this); });
    ForComponents("OnGUI", &Component::OnGUI);
    ForSubsystems([&](Subsystem& s) { s.AfterGUI(*this); });

    RunDestructions();
    ForSubsystems([&](Subsystem& s) { s.EndFrame(*this); });

    if (std::shared_ptr<SceneLoad> load = asyncLoad_) {
        // The arriving scene may start a load of its own.
        if (load->Step() && asyncLoad_ == load) asyncLoad_.reset();
    }
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        try {
            SwitchScene(ObjectBuilder::BuildScene(name), name);
        } catch (const ContentError& e) {
            Log::Error(e.what());
            Quit(1);
        }
    }
    std::erase(components_, nullptr);
}

// ---- timed calls -------------------------------------------------------------------------------

void World::ScheduleCall(Component* c, std::string_view method, float delay, float interval, bool repeating) {
    if (!c->type_ || !c->type_->FindMethod(method)) {
        Log::Error("Timed call '" + std::string(method) + "' is not a declared method of " +
                   (c->type_ ? c->type_->name : std::string("this component")));
        return;
    }
    calls_.push_back({Ref<Component>(c), c, std::string(method), time_.time + std::max(0.0f, delay),
                      std::max(interval, 1e-4f), repeating, nextSeq_++, inTimedStage_});
}

void World::CancelCalls(Component* c, std::string_view method) {
    std::erase_if(calls_, [&](const TimedCall& t) { return t.key == c && (method.empty() || t.method == method); });
}

bool World::HasCall(const Component* c, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const TimedCall& t) { return t.key == c && (method.empty() || t.method == method); });
}

void World::RunTimedCalls() {
    inTimedStage_ = true;
    for (int guard = 0; guard < kMaxTimedCallsPerFrame; ++guard) {
        std::size_t best = calls_.size();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const TimedCall& t = calls_[i];
            if (t.fresh || t.due > time_.time + 1e-9) continue;
            if (best == calls_.size() || t.due < calls_[best].due ||
                (t.due == calls_[best].due && t.seq < calls_[best].seq))
                best = i;
        }
        if (best == calls_.size()) break;
        TimedCall call = calls_[best];
        if (call.repeating) {
            calls_[best].due += call.interval;
            calls_[best].seq = nextSeq_++;
        } else {
            calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(best));
        }
        Component* c = call.target.get();
        if (!c || c->destroyed_) {
            CancelCalls(const_cast<Component*>(call.key), {});
            continue;
        }
        if (auto* m = c->type_->FindMethod(call.method)) RunGuarded(c, call.method.c_str(), [&] { (*m)(*c); });
    }
    for (auto& t : calls_) t.fresh = false;
    inTimedStage_ = false;
}

// ---- routines ----------------------------------------------------------------------------------

RoutineId World::AddRoutine(Component* c, Routine r) {
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutine_++;
    e->handle = r.Release();
    e->owner.Reset(c);
    e->key = c;
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    RoutineId id = ref.id;
    StepRoutine(ref);
    return id;
}

void World::FinishRoutine(RoutineEntry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

bool World::StepRoutine(RoutineEntry& e) {
    if (!e.handle) return false;
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            ReportAbandoned(e.owner.get(), "Routine", ex);
        }
        FinishRoutine(e);
        return false;
    }
    if (e.handle.done() || e.stopRequested) {
        FinishRoutine(e);
        return false;
    }
    return true;
}

void World::RunRoutines() {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->destroyed_ || !owner->object_->activeInHierarchy_) {
            FinishRoutine(e);
            continue;
        }
        auto& p = e.handle.promise();
        bool wake = false;
        switch (p.wait) {
            case Routine::promise_type::Wait::None: wake = true; break;
            case Routine::promise_type::Wait::GameTime: wake = time_.time + 1e-9 >= p.until; break;
            case Routine::promise_type::Wait::RealTime: wake = time_.unscaledTime + 1e-9 >= p.until; break;
            case Routine::promise_type::Wait::NextFrame: wake = time_.frameCount >= p.frame; break;
            case Routine::promise_type::Wait::Until: wake = p.predicate && p.predicate(); break;
        }
        if (wake) {
            p.wait = Routine::promise_type::Wait::None;
            StepRoutine(e);
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->handle; });
}

void World::RequestStop(RoutineEntry& e) {
    // A routine cannot be destroyed from inside its own step; it ends when the step returns.
    if (e.running) e.stopRequested = true;
    else FinishRoutine(e);
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id && e->handle) RequestStop(*e);
}

void World::StopRoutines(const Component* c) {
    for (auto& e : routines_)
        if (e->key == c && e->handle) RequestStop(*e);
}

// ---- scenes --------------------------------------------------------------------------------------

void World::LoadScene(std::string name) {
    if (asyncLoad_ && asyncLoad_->sceneName() == name && !asyncLoad_->failed()) {
        asyncLoad_->FinishNow();
        pendingScene_.clear();
        return;
    }
    asyncLoad_.reset();
    pendingScene_ = std::move(name);
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
    pendingScene_.clear();
    asyncLoad_ = std::make_shared<SceneLoad>(*this, std::move(name));
    return asyncLoad_;
}

void World::LoadSceneNow(const std::string& name) {
    CurrentScope scope(this);
    auto roots = ObjectBuilder::BuildScene(name);  // throws before anything changes
    SwitchScene(std::move(roots), name);
}

void World::SwitchScene(std::vector<std::unique_ptr<Object>> newRoots, const std::string& name) {
    std::vector<Object*> leaving;
    for (auto& r : roots_)
        if (!r->persistent_) leaving.push_back(r.get());
    for (Object* o : leaving) TearDown(*o);
    std::vector<std::unique_ptr<Object>> dead;
    for (Object* o : leaving) Detach(*o, dead);
    dead.clear();
    sceneName_ = name;
    std::vector<Object*> arriving;
    for (auto& r : newRoots) {
        arriving.push_back(r.get());
        r->parent_ = nullptr;
        roots_.push_back(std::move(r));
    }
    for (Object* o : arriving) {
        o->RefreshActive(true);
        Register(*o);
    }
    for (Object* o : arriving)
        if (o->activeInHierarchy_ && !o->destroyPending_) Activate(*o);
    Log::Info("Scene loaded: " + name);
}

// ---- pointer, subsystems, quit -----------------------------------------------------------------------

bool World::PointerAction(std::string_view path, std::string_view action, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    Object* o = FindByPath(*this, path);
    if (!o) return fail("no object '" + std::string(path) + "'");
    if (!o->activeInHierarchy_) return fail("'" + std::string(path) + "' is not active");
    PointerTarget* target = nullptr;
    Component* owner = nullptr;
    for (auto& c : o->components_)
        if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && c->enabled_) {
            target = t;
            owner = c.get();
            break;
        }
    if (!target) return fail("'" + std::string(path) + "' has nothing to press");
    if (!target->PointerInteractable()) {
        Log::Info("Pointer " + std::string(action) + " on '" + std::string(path) + "' ignored: not interactable");
        return true;
    }
    CurrentScope scope(this);
    RunGuarded(owner, "pointer", [&] {
        if (action == "press") target->OnPointerDown();
        else if (action == "release") target->OnPointerUp();
        else {
            target->OnPointerDown();
            target->OnPointerUp();
            target->OnPointerClick();
        }
    });
    return true;
}

Subsystem* World::AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s) {
    Subsystem* raw = s.get();
    subsystems_[t] = std::move(s);
    subsystemOrder_.push_back(raw);
    std::stable_sort(subsystemOrder_.begin(), subsystemOrder_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
    return raw;
}

void World::Quit(int exitCode) {
    quit_ = true;
    if (exitCode != 0) exitCode_ = exitCode;
}

}  // namespace engine
