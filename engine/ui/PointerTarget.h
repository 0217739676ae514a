#pragma once

#include <optional>
#include <string>

namespace engine {

// Something the pointer can press: buttons and other interactive widgets implement it.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual bool PointerInteractable() const { return true; }
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    // A widget that holds a value the pointer sets (a slider's drag, a dropdown's choice) takes
    // it here as the player's gesture would give it. False, with a reason, if it holds no value
    // or cannot take this one.
    virtual bool SetValueByPointer(double /*value*/, std::string* why) {
        if (why) *why = "holds no value to set";
        return false;
    }
    // The value such a widget holds; none for a plain button.
    virtual std::optional<double> PointerValue() const { return std::nullopt; }
};

}  // namespace engine
