#pragma once
// Stepped routines on C++20 coroutines. A component starts one with StartRoutine; it runs at
// once up to its first wait, then resumes in the frame loop's routine stage:
//
//   engine::Routine CountUp(int amount) {
//       for (int i = 0; i < amount; ++i) { ...; co_await engine::WaitSeconds{0.01f}; }
//   }
//
// Waits are on game time (a time scale of 0 holds them) unless they say otherwise.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        enum class Wait { None, GameTime, RealTime, NextFrame, Until };
        Wait wait = Wait::None;
        double until = 0;  // game or real time to resume at
        long frame = 0;    // frame to resume in, for NextFrame
        std::function<bool()> predicate;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// Resume once this much game time has passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this much real (unscaled) time has passed.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume in the first routine stage where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
