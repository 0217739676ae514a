#pragma once
// Designer-bound callback lists: component methods named in a scene or template, called in list
// order. Each entry names an object, optionally a component type, and a declared method.
//
// A list may carry a value (a slider's float, a dropdown's index): its entries then name either
// a method without arguments or one taking that value, which receives it.

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct BoundCall {
    Ref<Component> target;
    std::string method;
    bool passesValue = false;  // the method takes the list's value
};

class CallbackList {
public:
    CallbackList() = default;
    explicit CallbackList(std::type_index valueType) : valueType_(valueType) {}

    std::vector<BoundCall> calls;

    void Add(Component* target, std::string method) {
        calls.push_back({Ref<Component>(target), std::move(method)});
    }
    // A method taking the list's value.
    void AddWithValue(Component* target, std::string method) {
        calls.push_back({Ref<Component>(target), std::move(method), true});
    }
    // Entries whose target is gone are skipped. Entries taking a value get nothing to take
    // from the plain Invoke and are skipped too.
    void Invoke() const { InvokeWith(nullptr); }
    template <class V>
    void Invoke(const V& value) const {
        InvokeWith(typeid(V) == valueType_ ? &value : nullptr);
    }
    bool empty() const { return calls.empty(); }
    // typeid(void) for a list without a value.
    std::type_index valueType() const { return valueType_; }

private:
    void InvokeWith(const void* value) const;
    std::type_index valueType_ = typeid(void);
};

template <>
struct FieldTraits<CallbackList> {
    // [{"object": "Path", "component": "Type", "method": "Name"}, ...]
    static void Load(CallbackList& v, const Json& j, const LoadContext& ctx);
    static void Copy(CallbackList& dst, const CallbackList& src, const CloneContext& ctx);
    static Json Dump(const CallbackList& v);
};

}  // namespace engine
