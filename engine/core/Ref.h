#pragma once
// Handles that know when their target is gone. Owners hold std::unique_ptr; everyone else
// holds a Ref, which reads as null once the target has been destroyed.

#include <cstddef>
#include <memory>

#include "engine/core/Errors.h"

namespace engine {

class Trackable {
public:
    Trackable() : token_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<char> liveness() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        alive_ = target ? static_cast<const Trackable*>(target)->liveness() : std::weak_ptr<char>{};
    }

    T* get() const { return ptr_ && !alive_.expired() ? ptr_ : nullptr; }
    // An empty Ref is most often a designer reference left unset: an authoring error that
    // aborts the callback using it, never a crash. Check with get() or bool where it may be.
    T* operator->() const {
        T* p = get();
        if (!p) throw AuthoringError("a reference that is not set, or whose target is gone, was used");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    // The address it was set to, alive or not: for identity only, never dereference.
    const T* raw() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
