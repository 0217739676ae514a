#pragma once
// A widget's event: the designer's bound callback list, called first and in list order, then
// the listeners that code subscribed. An event with one value (a slider's, a dropdown's) hands
// it to bound methods that take it; bound methods without arguments are called as they are.

#include <type_traits>
#include <typeindex>

#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"

namespace engine {

namespace detail {
template <class... Args>
struct BoundValue {
    using type = void;
};
template <class A>
struct BoundValue<A> {
    using type = std::remove_cvref_t<A>;
};
template <class... Args>
std::type_index BoundValueType() {
    return typeid(typename BoundValue<Args...>::type);
}
}  // namespace detail

template <class... Args>
class WidgetEvent {
public:
    CallbackList bound{detail::BoundValueType<Args...>()};  // designer-set
    Event<Args...> listeners;                               // subscribed from code

    void Invoke(Args... args) {
        if constexpr (sizeof...(Args) == 1)
            bound.Invoke(args...);
        else
            bound.Invoke();
        listeners.Raise(args...);
    }

    template <class T>
    void AddListener(T* receiver, void (T::*method)(Args...)) {
        listeners.Subscribe(receiver, method);
    }
    template <class T>
    void RemoveListener(T* receiver, void (T::*method)(Args...)) {
        listeners.Unsubscribe(receiver, method);
    }
    void RemoveAllListeners() { listeners.Clear(); }
};

// In files it is just the bound list; code listeners stay with the original when cloned.
template <class... Args>
struct FieldTraits<WidgetEvent<Args...>> {
    static void Load(WidgetEvent<Args...>& v, const Json& j, const LoadContext& ctx) {
        FieldTraits<CallbackList>::Load(v.bound, j, ctx);
    }
    static void Copy(WidgetEvent<Args...>& dst, const WidgetEvent<Args...>& src, const CloneContext& ctx) {
        FieldTraits<CallbackList>::Copy(dst.bound, src.bound, ctx);
    }
    static Json Dump(const WidgetEvent<Args...>& v) { return FieldTraits<CallbackList>::Dump(v.bound); }
};

}  // namespace engine
