#pragma once
// Multicast events. Raise calls the subscribers present when the raise began, in subscription
// order; subscribing or unsubscribing during a raise takes effect from the next raise.
// Unsubscribe removes the most recent equal subscription (same receiver, same operation) and
// does nothing when there is none. A receiver that is a Trackable and has been destroyed is
// skipped rather than called.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    template <class T>
    void Subscribe(T* receiver, void (T::*method)(Args...)) {
        Entry e;
        e.receiver = receiver;
        e.op = MethodKey(method);
        e.fn = [receiver, method](Args... a) { (receiver->*method)(a...); };
        if constexpr (std::is_base_of_v<Trackable, T>)
            e.alive = static_cast<const Trackable*>(receiver)->liveness(), e.tracked = true;
        entries_.push_back(std::move(e));
    }
    template <class T>
    void Unsubscribe(T* receiver, void (T::*method)(Args...)) {
        Remove(receiver, MethodKey(method));
    }

    // For callables: receiver and opName together identify the subscription.
    void Subscribe(const void* receiver, std::string opName, Fn fn) {
        Entry e;
        e.receiver = receiver;
        e.op = "n:" + opName;
        e.fn = std::move(fn);
        entries_.push_back(std::move(e));
    }
    void Unsubscribe(const void* receiver, const std::string& opName) { Remove(receiver, "n:" + opName); }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e.tracked && e.alive.expired()) continue;
            e.fn(args...);
        }
    }

    std::size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* receiver = nullptr;
        std::string op;
        Fn fn;
        std::weak_ptr<char> alive;
        bool tracked = false;
    };

    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return "m:" + key;
    }

    void Remove(const void* receiver, const std::string& op) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->receiver == receiver && it->op == op) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
