#pragma once
// Designer-bound callback lists: component methods named in a scene or template, called in list
// order. Each entry names an object, optionally a component type, and a declared method.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct BoundCall {
    Ref<Component> target;
    std::string method;
};

class CallbackList {
public:
    std::vector<BoundCall> calls;

    void Add(Component* target, std::string method) {
        calls.push_back({Ref<Component>(target), std::move(method)});
    }
    // Entries whose target is gone are skipped.
    void Invoke() const;
    bool empty() const { return calls.empty(); }
};

template <>
struct FieldTraits<CallbackList> {
    // [{"object": "Path", "component": "Type", "method": "Name"}, ...]
    static void Load(CallbackList& v, const Json& j, const LoadContext& ctx);
    static void Copy(CallbackList& dst, const CallbackList& src, const CloneContext& ctx);
    static Json Dump(const CallbackList& v);
};

}  // namespace engine
