#pragma once
// Where a frame's interface goes: the null backend keeps it, a GL one draws it.

#include "engine/ui/UiDrawList.h"

namespace engine {

class UiBackend {
public:
    virtual ~UiBackend() = default;
    virtual const char* name() const = 0;
    // Once per frame, after the frame's OnGUI calls.
    virtual void Draw(const UiDrawList& list) = 0;
};

// Keeps the last list, for tests and headless runs.
class NullUiBackend final : public UiBackend {
public:
    const char* name() const override { return "null"; }
    void Draw(const UiDrawList& list) override {
        last_ = list;
        ++frames_;
    }
    const UiDrawList& last() const { return last_; }
    long frames() const { return frames_; }

private:
    UiDrawList last_;
    long frames_ = 0;
};

}  // namespace engine
