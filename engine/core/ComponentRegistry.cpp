/*
 * Stores the description of each registered component type and finds it by name or by C++ type.
 * all_ owns the entries while both maps hold plain pointers to them; these stay valid because each
 * entry is allocated on its own and none is removed.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

const FieldInfo* ComponentTypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const std::function<void(Component&)>* ComponentTypeInfo::FindMethod(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
}

// A wrong argument type gives null just as an unknown name does: a method taking a float is not
// found when asked for with int.
const ValueMethod* ComponentTypeInfo::FindValueMethod(std::string_view n, std::type_index argument) const {
    auto it = valueMethods.find(std::string(n));
    return it == valueMethods.end() || it->second.argument != argument ? nullptr : &it->second;
}

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first use, so it is ready even for registrations made during static initialisation.
    static ComponentRegistry r;
    return r;
}

const ComponentTypeInfo& ComponentRegistry::Add(std::unique_ptr<ComponentTypeInfo> info) {
    // Taken before the move below, which leaves info empty.
    ComponentTypeInfo* raw = info.get();
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    all_.push_back(std::move(info));
    return *raw;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    // The map has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
