#pragma once
// The registry of component types: their names, factories, designer fields and the methods
// that may be called by name (timed calls and designer-bound callback lists).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, const LoadContext&)> load;
    std::function<void(Component&, const Component&, const CloneContext&)> copy;
    std::function<Json(const Component&)> dump;
};

// A method that a callback list calls with the value its event carries (a slider's float, a
// dropdown's index).
struct ValueMethod {
    std::type_index argument = typeid(void);
    std::function<void(Component&, const void* value)> call;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Component&)>> methods;
    std::unordered_map<std::string, ValueMethod> valueMethods;

    const FieldInfo* FindField(std::string_view n) const;
    const std::function<void(Component&)>* FindMethod(std::string_view n) const;
    // Null unless the method takes exactly one value of that type.
    const ValueMethod* FindValueMethod(std::string_view n, std::type_index argument) const;
};

template <class C>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : info_(info) {}

    template <class F>
    ComponentType& field(const char* name, F C::*member) {
        FieldInfo f;
        f.name = name;
        f.load = [member](Component& c, const Json& j, const LoadContext& ctx) {
            FieldTraits<F>::Load(static_cast<C&>(c).*member, j, ctx);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneContext& ctx) {
            FieldTraits<F>::Copy(static_cast<C&>(dst).*member, static_cast<const C&>(src).*member, ctx);
        };
        f.dump = [member](const Component& c) {
            return FieldTraits<F>::Dump(static_cast<const C&>(c).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method that timed calls may name (Invoke("DepleteFuel", 1)).
    ComponentType& timed(const char* name, void (C::*method)()) { return this->method(name, method); }
    // A method that designer-bound callback lists may name.
    ComponentType& method(const char* name, void (C::*m)()) {
        info_.methods[name] = [m](Component& c) { (static_cast<C&>(c).*m)(); };
        return *this;
    }
    // A method that designer-bound callback lists of a valued event may name: it receives the
    // event's value (SetMusicVolume(float) on a slider, SetQuality(int) on a dropdown).
    template <class A>
    ComponentType& method(const char* name, void (C::*m)(A)) {
        using V = std::remove_cvref_t<A>;
        info_.valueMethods[name] = {typeid(V), [m](Component& c, const void* v) {
                                        (static_cast<C&>(c).*m)(*static_cast<const V*>(v));
                                    }};
        return *this;
    }

private:
    ComponentTypeInfo& info_;
};

template <class C>
concept Describable = requires(ComponentType<C>& t) {
    C::Describe(t);
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    // Registers C under C::kTypeName (once; later calls return the same entry).
    template <class C>
    const ComponentTypeInfo& Register() {
        auto it = byType_.find(typeid(C));
        if (it != byType_.end()) return *it->second;
        auto info = std::make_unique<ComponentTypeInfo>();
        info->name = C::kTypeName;
        info->type = typeid(C);
        info->create = [] { return std::unique_ptr<Component>(new C()); };
        if constexpr (Describable<C>) {
            ComponentType<C> t(*info);
            C::Describe(t);
        }
        return Add(std::move(info));
    }

    const ComponentTypeInfo* Find(std::string_view name) const;
    const ComponentTypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    const ComponentTypeInfo& Add(std::unique_ptr<ComponentTypeInfo> info);
    std::unordered_map<std::string, ComponentTypeInfo*> byName_;
    std::unordered_map<std::type_index, ComponentTypeInfo*> byType_;
    std::vector<std::unique_ptr<ComponentTypeInfo>> all_;
};

// Names a component type for files and the registry. Put it in the public part of the class.
#define STARLANE_COMPONENT(Name) static constexpr const char* kTypeName = #Name

}  // namespace engine
