#pragma once
// The world: the objects of the running scene and the persistent ones, the frame loop, time,
// deferred destruction and scene switching. Timed calls and routines are kept by TimedCalls and
// RoutineRunner; pointer actions by object path belong to the interface (engine/ui).
//
// One frame, in this order (Frame(dt)):
//   1. time       frame time advances: unscaled dt, scaled by the time scale
//   2. input      queued key transitions and scripted pointer actions apply
//   3. begin      Subsystem::BeginFrame
//   4. start      OnStarted for every enabled component not yet started (also those made here)
//   5. fixed      zero or more fixed steps of game time: OnFixedUpdate, then Subsystem::FixedStep
//                 (physics steps and dispatches trigger contacts after each step)
//   6. update     OnUpdate
//   7. timed      due timed calls (by due time, then order of scheduling), then due routines
//   8. after      Subsystem::AfterUpdate
//   9. late       OnLateUpdate, then Subsystem::AfterLateUpdate
//  10. draw       Subsystem::Render, then OnGUI, then Subsystem::AfterGUI
//  11. end        due destructions, Subsystem::EndFrame, then a pending scene change
// Objects made during a stage get OnCreated/OnEnabled at once and their first OnUpdate in the
// next frame. Destruction always waits for stage 11. Each callback that throws is abandoned
// and logged at error level; the frame goes on.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/TimedCalls.h"

namespace engine {

struct TemplateRef;
class AsyncSceneLoad;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that frame-time, input and log helpers read: the innermost one running
    // callbacks (a Scope), else the live world made or run last; null when there is none.
    // A destroyed world is never current, whatever order worlds are destroyed in.
    static World* Current();
    // While it lives, Current() is this world. Scopes nest.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World& world_;
    };

    // Objects.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    Object* Instantiate(const Object& original, Object* parent = nullptr);  // keeps local placement
    Object* Instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    Object* Instantiate(const TemplateRef& t, Object* parent = nullptr);
    // Takes a free-standing object tree (built from a file, say) into the world under parent.
    void Adopt(std::unique_ptr<Object> object, Object* parent, const Vec3* position = nullptr,
               const Quat* rotation = nullptr);
    // Takes effect at the end of the frame once delay (game time) has passed.
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    // At once, for tools and tests; never during iteration of the object's own callbacks.
    void DestroyImmediate(Object* object);
    // Survives scene changes; moved to the root if it has a parent.
    void MarkPersistent(Object* object);

    // Lookups.
    Object* Find(std::string_view name) const;      // first active object of that name
    Object* FindPath(std::string_view path) const;  // "Root/Child/Grandchild", active or not
    template <class C>
    C* FindComponent() const;  // first enabled one on an active object
    std::size_t rootCount() const {
        CompactRoots();
        return roots_.size();
    }
    Object* root(std::size_t i) const {
        CompactRoots();
        return roots_[i].get();
    }

    // Time.
    const FrameTime& time() const { return time_; }
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float dt) { time_.fixedDeltaTime = dt; }

    // Runs one frame of dt seconds of real time: Update(dt), then Draw().
    void Frame(float dt);
    // The two halves of a frame, for a loop that shows the last picture between them: stages
    // 1-9, then 10-11. Each Update must be followed by one Draw before the next Update.
    void Update(float dt);
    void Draw();

    // Scenes: content/scenes/NAME.json. One scene is loaded at a time: each request replaces
    // the one before it.
    // At the end of the current frame (or of the next, between frames). A background load of
    // the same scene is finished then instead of starting again.
    void LoadScene(std::string name);
    // Built over the following frames; switches when done and allowed.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string name);
    // The background load under way, if any (for loading screens).
    const std::shared_ptr<AsyncSceneLoad>& backgroundLoad() const { return asyncLoad_; }
    // At once; throws ContentError, leaving the world as it was.
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }

    Input& input() { return input_; }

    template <class S>
    S& GetSubsystem();
    template <class S>
    S* FindSubsystem() const;

    // Runs one callback of c (null: of no component); an exception abandons just that callback
    // and is logged. For subsystems and dispatchers that call into components.
    template <class F>
    void RunGuarded(Component* c, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportAbandoned(c, what, e);
        }
    }

    // Asks the run to end after this frame.
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }

private:
    friend class Component;       // timed calls, routines, enabling
    friend class Object;          // activation, components added, reparenting among the roots
    friend class AsyncSceneLoad;  // switches the scene when built
    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };

    void Join();   // becomes the live world made last
    void Leave();  // never current again
    void ReportAbandoned(Component* c, const char* what, const std::exception& e);
    void OnEnabledChanged(Component* c);
    void OnActiveChanged(Object* o);
    void ComponentAdded(Component& c);
    void Register(Object& o);  // the subtree's objects and components join the world
    void Activate(Object& o);
    void Deactivate(Object& o);
    void Wake(Component& c);    // OnCreated once, then OnEnabled if it should be enabled now
    void Retire(Component& c);  // routines stopped and disabled, ahead of destruction
    void Bury(Component& c);    // OnDestroyed once; its calls and routines dropped
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void TearDown(Object& o);      // callbacks run; its components stay listed until Unlist
    void Unlist();                 // drops torn-down components from the list, in one pass
    void UnlistTree(Object& o);    // drops the subtree's torn-down components, in its own size
    void UnlistOne(Component* c);  // leaves a hole where it was listed
    void DestroyNow(Object* o);
    void AddRoot(std::unique_ptr<Object> o);
    // Leaves a hole where the root was, so that many roots go in one frame in their own time;
    // anything that reads the roots closes the holes first, in one pass.
    std::unique_ptr<Object> TakeRoot(Object& o);
    void CompactRoots() const;
    void Detach(Object& o, std::vector<std::unique_ptr<Object>>& out);
    // Takes these roots out of the list in one pass, in the list's order.
    void DetachRoots(const std::vector<Object*>& leaving, std::vector<std::unique_ptr<Object>>& out);
    void DestroyComponentNow(Component* c);
    void StartComponents();
    void RunFixedSteps();
    void RunDestructions();
    void RunSceneChange();
    void SwitchScene(std::vector<std::unique_ptr<Object>> newRoots, const std::string& name);
    void ForComponents(const char* what, void (Component::*fn)(), unsigned char idleBit);
    Subsystem* AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s);
    template <class F>
    void ForSubsystems(F&& fn);

    mutable std::vector<std::unique_ptr<Object>> roots_;  // null where a root has just gone
    mutable std::size_t rootHoles_ = 0;
    std::vector<Component*> components_;  // in creation order; null where destroyed
    // Something may have become ready to start since the last look: a component joined, or an
    // object or component was switched on. A course's thousands wait for nothing most frames.
    bool startsDue_ = true;
    TimedCalls calls_;
    RoutineRunner routines_;
    std::vector<PendingDestroy> destroys_;
    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> subsystemOrder_;  // by Order(), then by creation
    FrameTime time_;
    double fixedAccumulator_ = 0;
    Input input_;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    bool quit_ = false;
    int exitCode_ = 0;
};

template <class C>
C* World::FindComponent() const {
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled())
            if (auto* p = dynamic_cast<C*>(c)) return p;
    return nullptr;
}

template <class S>
S& World::GetSubsystem() {
    auto it = subsystems_.find(typeid(S));
    if (it != subsystems_.end()) return static_cast<S&>(*it->second);
    return static_cast<S&>(*AddSubsystem(typeid(S), std::make_unique<S>(*this)));
}

template <class S>
S* World::FindSubsystem() const {
    auto it = subsystems_.find(typeid(S));
    return it == subsystems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

}  // namespace engine
