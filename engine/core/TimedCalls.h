#pragma once
// A world's timed calls: methods called by name after a delay of game time, once or repeating.
// Components reach them through Component::Invoke and friends; the frame loop runs the due ones
// in its timed stage, by due time and then by order of scheduling. A call scheduled while the
// stage runs waits for the next frame, so a zero delay cannot loop within one frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class World;

class TimedCalls {
public:
    void Schedule(Component& target, std::string_view method, double due, float interval, bool repeating);
    void Cancel(const Component* target, std::string_view method);  // empty method: all of them
    bool Has(const Component* target, std::string_view method) const;
    // Every call due by the world's game time; a call that throws is abandoned and logged.
    void RunDue(World& world);

private:
    struct Call {
        Ref<Component> target;
        const Component* key;  // the target's address, to cancel by after it is gone
        std::string method;
        double due;
        float interval;
        bool repeating;
        std::uint64_t seq;
        bool fresh;  // scheduled during this frame's stage
    };
    std::size_t NextDue(double now) const;

    std::vector<Call> calls_;
    std::uint64_t nextSeq_ = 1;
    bool running_ = false;
};

}  // namespace engine
