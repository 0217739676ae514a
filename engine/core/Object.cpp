/*
 * Keeps a tree of owned objects consistent as they move, change parent, switch on or off and are
 * copied. Local placement is the stored truth: world position, rotation and scale are worked out
 * by recursing through parent_, and only the world matrix is cached, with the setters calling
 * Moved to mark it stale. Activity runs the other way, pushed down the subtree by RefreshActive
 * and stored in each object. An object in a world reports added components and changes of
 * effective activity to it; one outside, such as a fresh clone, changes silently.
 */
#include "engine/core/Object.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    // Children and components go with their owner; the world has already run their callbacks.
    children_.clear();
    components_.clear();
}

// The world hears only of a change in the effective state: switching an object on under an
// inactive parent stores the flag and stays silent. The call names just this object, though its
// whole subtree has been refreshed by then.
void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool was = activeInHierarchy_;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (world_ && was != activeInHierarchy_) world_->OnActiveChanged(this);
}

void Object::RefreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->RefreshActive(activeInHierarchy_);
}

void Object::ForEach(const std::function<void(Object&)>& fn) {
    fn(*this);
    // Indexed, with the size read afresh each turn, so fn may append children here without
    // breaking the loop; they are visited too.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEach(fn);
}

Vec3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Object::rotation() const {
    return parent_ ? Normalized(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplied axis by axis, ignoring rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
Vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Object::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

void Object::SetRotation(const Quat& r) {
    // Solves parent * local = r for the local rotation.
    localRotation_ = parent_ ? Normalized(Inverse(parent_->rotation()) * r) : Normalized(r);
    Moved();
}

void Object::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

Mat4 Object::localToWorld() const {
    // Most of a course stands still: its matrices were a good part of each frame's draw list.
    if (!worldStale_) return localToWorld_;
    // Translation * rotation * scale, written out.
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation matrix equals rotation * scale, so scale acts first on a
    // point.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    // Asking the parent first brings every ancestor up to date before this object is marked so.
    // Moved relies on that: it stops at a stale object, taking everything below for stale too.
    localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
    worldStale_ = false;
    return localToWorld_;
}

Mat4 Object::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Object::TransformPoint(const Vec3& local) const {
    Vec3 p = localRotation_ * (local * localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Object::InverseTransformPoint(const Vec3& world) const {
    // Ancestors are undone from the root downwards, the reverse of TransformPoint. With an
    // unrotated root parent at x = 4 and scale 2, world x = 10 becomes (10 - 4) / 2 = 3 here.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = Inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to zero cannot be inverted; it gives 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

bool Object::SetParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return true;
    // IsDescendantOf counts the object itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsDescendantOf(this)) return false;
    if (newParent && newParent->world_ != world_) return false;
    // Read before the link changes, since all three go through parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();

    // Holds ownership between the two lists; otherwise erasing the entry would destroy this object
    // in mid-call.
    std::unique_ptr<Object> self;
    auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                list.erase(it);
                return;
            }
    };
    if (parent_)
        take(parent_->children_);
    else if (world_)
        self = world_->TakeRoot(*this);
    if (!self) return false;  // a free-standing object: its owner holds it, not a parent or world

    parent_ = newParent;
    Moved();
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        world_->AddRoot(std::move(self));

    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        // A world scale of 6 under a parent of scale 3 is stored as 2.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        Moved();
    }
    bool was = activeInHierarchy_;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (world_ && was != activeInHierarchy_) world_->OnActiveChanged(this);
    return true;
}

Object* Object::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty and "." parts stay on the current object, so "A//B" finds the same as "A/B" and an empty
// path returns this object. A missing part makes cur null, which ends the walk.
Object* Object::FindPath(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = part.empty() || part == "." ? cur : cur->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

bool Object::IsDescendantOf(const Object* other) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Component* Object::AddComponent(const ComponentTypeInfo& type) {
    auto c = type.create();
    // Owner and type are set before the world is told of the component.
    c->object_ = this;
    c->type_ = &type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (world_) world_->ComponentAdded(*raw);
    return raw;
}

std::unique_ptr<Object> Object::Clone() const {
    CloneContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<std::unique_ptr<Object>(const Object&, Object*)> copy = [&](const Object& src,
                                                                              Object* parent) {
        auto o = std::make_unique<Object>(src.name_);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        o->activeInHierarchy_ = src.activeSelf_;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        o->parent_ = parent;
        ctx.objects[&src] = o.get();
        for (auto& sc : src.components_) {
            Component* c = o->AddComponent(*sc->type_);  // outside any world: no callbacks yet
            c->enabled_ = sc->enabled_;
            ctx.components[sc.get()] = c;
            // Remembered for the second pass, because a field may refer to an object later in the
            // tree that has no copy yet.
            pairs.emplace_back(sc.get(), c);
        }
        for (auto& ch : src.children_) o->children_.push_back(copy(*ch, o.get()));
        return o;
    };
    auto root = copy(*this, nullptr);
    // Fields last, once every object and component of the copy exists to be referred to.
    for (auto& [src, dst] : pairs)
        for (auto& f : src->type_->fields) f.copy(*dst, *src, ctx);
    return root;
}

}  // namespace engine
