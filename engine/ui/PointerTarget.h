#pragma once

namespace engine {

// Something the pointer can press: buttons and other interactive widgets implement it.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual bool PointerInteractable() const { return true; }
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
};

}  // namespace engine
