/*
 * Builds each template once and hands out the same prototype from then on. Load fills the cache
 * through SceneBuilder, and a TemplateRef holds just a name that Get looks up when needed, so
 * reading a reference does not build its template.
 */
#include "engine/core/Templates.h"

#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/SceneBuilder.h"

namespace engine {

const Object& TemplateRef::Get() const {
    // An empty name is a designer reference left unset: it aborts the callback, not the run.
    if (name.empty()) throw AuthoringError("no template set");
    return TemplateLibrary::Get().Load(name);
}

TemplateLibrary& TemplateLibrary::Get() {
    static TemplateLibrary lib;
    return lib;
}

const Object& TemplateLibrary::Load(std::string_view nameView) {
    std::string name(nameView);
    if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
    // Set while the template is being built. If A places B and B places A, the second Load of A
    // arrives here instead of recursing forever.
    if (loading_[name]) throw ContentError("templates/" + name + ".json: the template places itself");
    loading_[name] = true;
    try {
        auto proto = SceneBuilder::BuildTemplate(name);
        loading_.erase(name);
        return *(cache_[name] = std::move(proto));
    } catch (...) {
        // Cleared on failure too, so a later Load tries again rather than reporting a loop.
        loading_.erase(name);
        throw;
    }
}

bool TemplateLibrary::Exists(std::string_view name) const {
    std::string n(name);
    if (cache_.count(n)) return true;
    std::error_code ec;
    // The name is checked before a path is made from it, and ec keeps a file system error from
    // throwing.
    return content::ValidName(n) && std::filesystem::is_regular_file(content::TemplatePath(n), ec);
}

bool TemplateLibrary::Loaded(std::string_view name) const { return cache_.count(std::string(name)) > 0; }

// Frees the prototypes, so references from earlier Load calls must not be used afterwards.
void TemplateLibrary::Clear() { cache_.clear(); }

void FieldTraits<TemplateRef>::Load(TemplateRef& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.name.clear();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a template name");
    std::string name = j.get<std::string>();
    if (!content::ValidName(name)) ctx.Fail("'" + name + "' is not a template name");
    if (!TemplateLibrary::Get().Exists(name)) ctx.Fail("no template '" + name + "'");
    v.name = name;
}

}  // namespace engine
