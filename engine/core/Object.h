#pragma once
// A scene object: name, tag, layer, active flag, placement under an optional parent, and the
// components it owns. Objects own their children; the world owns the roots.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class World;

class Object : public Trackable {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Placement. Local values are relative to the parent; world values include every ancestor.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(const Quat& r) {
        localRotation_ = Normalized(r);
        Moved();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Moved();
    }
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetPositionAndRotation(const Vec3& p, const Quat& r);
    Vec3 forward() const { return rotation() * vec3::forward; }
    Vec3 up() const { return rotation() * vec3::up; }
    Vec3 right() const { return rotation() * vec3::right; }
    // Kept from the last call until this object or an ancestor moves or changes parent.
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Inverse(rotation()) * world; }
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }

    // Hierarchy.
    Object* parent() const { return parent_; }
    // Moves this object under parent (null: to the root), keeping its world placement unless
    // keepWorld is false. Refused (returns false) for a parent inside this object's own subtree.
    bool SetParent(Object* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return children_[i].get(); }
    Object* FindChild(std::string_view name) const;  // direct child by name
    Object* FindPath(std::string_view path) const;   // "A/B/C" below this object
    bool IsDescendantOf(const Object* other) const;  // true for itself too
    std::string path() const;                        // names from the root, joined by '/'
    Object* root();

    // Components.
    template <class C>
    C* AddComponent();
    Component* AddComponent(const ComponentTypeInfo& type);
    template <class C>
    C* GetComponent() const;
    template <class C>
    std::vector<C*> GetComponents() const;
    template <class C>
    C* GetComponentInParent() const;  // on this object or its nearest ancestor
    template <class C>
    C* GetComponentInChildren(bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const { return components_[i].get(); }

    // A deep copy of this object and its subtree, outside any world: declared fields copied,
    // references inside the subtree pointing at the copy's objects and components.
    std::unique_ptr<Object> Clone() const;

    World* world() const { return world_; }
    bool persistent() const { return persistent_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class SceneBuilder;

    void RefreshActive(bool parentActive);
    // Its world matrix and its subtree's are out of date. A stale object's descendants are all
    // stale, so the walk stops at one.
    void Moved() {
        if (worldStale_) return;
        worldStale_ = true;
        for (auto& c : children_) c->Moved();
    }
    void ForEach(const std::function<void(Object&)>& fn);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable bool worldStale_ = true;
    mutable Mat4 localToWorld_{1};
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    World* world_ = nullptr;  // null for templates and objects still being built
    bool persistent_ = false;
    bool destroyPending_ = false;
    std::size_t rootSlot_ = 0;  // where it was put among the world's roots, checked before it is trusted
};

template <class C>
C* Object::AddComponent() {
    return static_cast<C*>(AddComponent(ComponentRegistry::Get().Register<C>()));
}

template <class C>
C* Object::GetComponent() const {
    for (auto& c : components_)
        if (auto* p = dynamic_cast<C*>(c.get())) return p;
    return nullptr;
}

template <class C>
std::vector<C*> Object::GetComponents() const {
    std::vector<C*> out;
    for (auto& c : components_)
        if (auto* p = dynamic_cast<C*>(c.get())) out.push_back(p);
    return out;
}

template <class C>
C* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (C* c = o->GetComponent<C>()) return c;
    return nullptr;
}

template <class C>
C* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
    if (C* c = GetComponent<C>()) return c;
    for (auto& ch : children_)
        if (C* c = ch->GetComponentInChildren<C>(includeInactive)) return c;
    return nullptr;
}

}  // namespace engine
