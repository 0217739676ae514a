#pragma once
// Object templates: files content/templates/NAME.json, each one object tree. A template is built
// once into an inactive prototype outside any world; cloning copies its declared fields.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Fields.h"

namespace engine {

class Object;

// A template named in designer data ("hudPrefab": "HUD").
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    // The prototype; throws ContentError if the file is missing or broken, AuthoringError if
    // no template is set.
    const Object& Get() const;
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

class TemplateLibrary {
public:
    static TemplateLibrary& Get();
    const Object& Load(std::string_view name);
    bool Exists(std::string_view name) const;
    bool Loaded(std::string_view name) const;  // built since the last Clear
    void Clear();                              // drop the cache, e.g. after the content folder changed

private:
    std::unordered_map<std::string, std::unique_ptr<Object>> cache_;
    std::unordered_map<std::string, bool> loading_;
};

template <>
struct FieldTraits<TemplateRef> {
    static void Load(TemplateRef& v, const Json& j, const LoadContext& ctx);
    static void Copy(TemplateRef& dst, const TemplateRef& src, const CloneContext&) { dst = src; }
    static Json Dump(const TemplateRef& v) { return v.empty() ? Json() : Json(v.name); }
};

}  // namespace engine
