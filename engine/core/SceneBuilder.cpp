/*
 * Turns the JSON of a scene or template file into trees of objects. A builder serves one file:
 * Build takes its root objects one at a time, and BuildObject either makes an empty object or
 * clones a template, then hands it to Apply, which lays the spec's keys over it and recurses into
 * children and overrides. References may name objects that do not exist yet, so loading can defer
 * them to a shared fixup list, which Finish runs after the last root is built. The root tables,
 * child index, object count and nesting depth are shared by the whole file.
 */
#include "engine/core/SceneBuilder.h"

#include <set>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace engine {

// ---- files -----------------------------------------------------------------------------------

const Json& SceneBuilder::SceneObjects(const Json& doc, const std::string& file) {
    // The reference returned below points into doc, so the caller must keep doc alive while using
    // it.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(file + ": a scene file is {\"objects\": [...]}");
    for (auto& [key, _] : doc.items())
        if (key != "objects") throw ContentError(file + ": unknown key '" + key + "'");
    return doc["objects"];
}

Json SceneBuilder::ReadScene(const std::string& name, std::string& file) {
    // Checked before the name becomes part of a path; on failure file is left untouched.
    if (!content::ValidName(name)) throw ContentError("'" + name + "' is not a scene name");
    file = "scenes/" + name + ".json";
    return content::ReadJson(content::ScenePath(name), file);
}

std::vector<std::unique_ptr<Object>> SceneBuilder::BuildScene(const std::string& name) {
    std::string file;
    Json doc = ReadScene(name, file);
    return BuildScene(doc, file);
}

std::vector<std::unique_ptr<Object>> SceneBuilder::BuildScene(const Json& doc, const std::string& file) {
    const Json& objects = SceneObjects(doc, file);
    SceneBuilder b(file, false);
    // Owns the trees while the builder keeps only raw pointers to them, so the roots must stay
    // alive until Finish returns. If a later root throws, unwinding this list frees the earlier
    // ones.
    std::vector<std::unique_ptr<Object>> out;
    for (const Json& spec : objects) out.push_back(b.Build(spec));
    b.Finish();
    return out;
}

std::unique_ptr<Object> SceneBuilder::BuildTemplate(const std::string& name) {
    if (!content::ValidName(name)) throw ContentError("'" + name + "' is not a template name");
    std::string file = "templates/" + name + ".json";
    return BuildTemplate(content::ReadJson(content::TemplatePath(name), file), file);
}

std::unique_ptr<Object> SceneBuilder::BuildTemplate(const Json& doc, const std::string& file) {
    SceneBuilder b(file, true);
    auto root = b.Build(doc);
    b.Finish();
    return root;
}

// ---- building ----------------------------------------------------------------------------------

SceneBuilder::SceneBuilder(std::string file, bool isTemplate)
    : file_(std::move(file)), isTemplate_(isTemplate) {}
SceneBuilder::~SceneBuilder() = default;

// The name is read ahead of loading because error messages need a path from the start; a bad or
// absent one just gives an empty path here. In a template the root's path is always empty, as
// paths there start below the root.
std::unique_ptr<Object> SceneBuilder::Build(const Json& spec) {
    std::string name = spec.is_object() && spec.contains("name") && spec["name"].is_string()
                           ? spec["name"].get<std::string>()
                           : "";
    auto o = BuildObject(spec, isTemplate_ ? std::string() : name);
    roots_.push_back(o.get());
    // Filed under the name the finished object carries, not the one in the spec: an instance
    // without a "name" key keeps the one from its template.
    rootsByName_[o->name()].push_back(o.get());
    return o;
}

// Call once after the last Build; a reference to a root not yet built would not be found.
void SceneBuilder::Finish() {
    // Fixups may add none of their own, but walk by index in case a type defers again.
    for (std::size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    fixups_.clear();
}

// In a scene the first segment picks the root and the rest is looked up below it: "Track C/Road"
// has its slash at 7, giving root "Track C" and path "Road". Roots may share a name; they are
// tried in file order and the first that contains the rest wins. Gives null when nothing matches.
Object* SceneBuilder::Resolve(std::string_view path) {
    if (isTemplate_) return roots_.empty() ? nullptr : index_.FindPath(*roots_.front(), path);
    auto slash = path.find('/');
    auto named = rootsByName_.find(std::string(path.substr(0, slash)));
    if (named == rootsByName_.end()) return nullptr;
    for (Object* r : named->second) {
        // With no slash the whole path was the root's name, so the first root of that name is the
        // answer.
        if (slash == std::string_view::npos) return r;
        if (Object* f = index_.FindPath(*r, path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void SceneBuilder::CountObjects(std::size_t n, const LoadContext& where) {
    // Exactly kMaxObjects is still accepted: a template of 1,000 objects can be placed 250 times,
    // and the next object fails.
    objects_ += n;
    if (objects_ > kMaxObjects)
        where.Fail("a file makes at most " + std::to_string(kMaxObjects) +
                   " objects, counting those its templates bring");
}

namespace {
// Counts the object itself as well as everything below it, so a lone object is 1.
std::size_t TreeSize(const Object& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i) n += TreeSize(*o.child(i));
    return n;
}
}  // namespace

std::unique_ptr<Object> SceneBuilder::BuildObject(const Json& spec, const std::string& path) {
    LoadContext where = Where(path);
    if (!spec.is_object()) where.Fail("an object must be a JSON object");
    std::unique_ptr<Object> o;
    bool instance = spec.contains("template");
    if (instance) {
        if (!spec["template"].is_string()) where.Fail("'template' must be a template name");
        std::string t = spec["template"].get<std::string>();
        if (!content::ValidName(t)) where.Fail("'" + t + "' is not a template name");
        const Object* proto = nullptr;
        // Rethrown through this object's context, so the message names both the place that uses
        // the template and the fault inside it.
        try {
            proto = &TemplateLibrary::Get().Load(t);
        } catch (const ContentError& e) {
            where.Fail(std::string("in template '") + t + "': " + e.what());
        }
        // Counted before cloning, so a file over the limit is refused without making the copy.
        CountObjects(TreeSize(*proto), where);
        o = proto->Clone();
    } else {
        CountObjects(1, where);
        o = std::make_unique<Object>();  // Apply names it
    }
    Apply(*o, spec, path, instance);
    return o;
}

// The context points at this builder's fixup list and its resolver captures this, so neither it
// nor a fixup that holds a copy may be used once the builder is gone.
LoadContext SceneBuilder::Where(const std::string& path) {
    LoadContext where;
    where.file = file_;
    where.objectPath = path;
    where.fixups = &fixups_;
    where.resolve = [this](std::string_view p) { return Resolve(p); };
    return where;
}

namespace {
// Works on a copy, so the field name does not leak into later errors raised through the caller's
// context.
LoadContext WithField(const LoadContext& where, const char* name) {
    LoadContext c = where;
    c.field = name;
    return c;
}
LoadContext AtObject(const LoadContext& where, const std::string& path) {
    LoadContext c = where;
    c.objectPath = path;
    return c;
}
}  // namespace

// Overrides come last, once the object's own keys, components and children are in place. A throw
// anywhere leaves the tree to be freed by whoever owns it up the stack.
void SceneBuilder::Apply(Object& o, const Json& spec, const std::string& path, bool instance) {
    LoadContext where = Where(path);
    // Repeated from BuildObject because ApplyOverrides calls in here directly.
    if (!spec.is_object()) where.Fail("an object must be a JSON object");
    // Counts active Apply calls and steps back on return and on throw alike. The root runs at
    // depth 1, so 100 passes and 101 fails. An override adds one level however deep its target
    // lies.
    struct Nesting {
        int& depth;
        ~Nesting() { --depth; }
    } nesting{++depth_};
    if (depth_ > kMaxDepth) where.Fail("objects nest at most " + std::to_string(kMaxDepth) + " deep");
    static const std::set<std::string> keys = {"name",     "tag",      "layer",    "active",
                                               "position", "rotation", "scale",    "components",
                                               "children", "template", "overrides"};
    for (auto& [key, _] : spec.items())
        if (!keys.count(key)) where.Fail("unknown key '" + key + "'");
    // Override targets are applied as instances too, so an override may hold overrides of its own.
    if (spec.contains("overrides") && !instance) where.Fail("'overrides' belongs to a template instance");

    ApplyProperties(o, spec, where);
    if (spec.contains("components")) ApplyComponents(o, spec["components"], where, instance);
    if (spec.contains("children")) BuildChildren(o, spec["children"], path, where);
    if (spec.contains("overrides")) ApplyOverrides(o, spec["overrides"], path, where);
}

// Only keys that are present are written, so an instance keeps its template's value for the rest.
void SceneBuilder::ApplyProperties(Object& o, const Json& spec, const LoadContext& where) {
    if (spec.contains("name")) {
        // The old name is kept because the index is told of the change after the new one is in
        // place.
        const std::string old = o.name_;
        FieldTraits<std::string>::Load(o.name_, spec["name"], WithField(where, "name"));
        index_.Renamed(o, old);
    }
    if (spec.contains("tag")) FieldTraits<std::string>::Load(o.tag_, spec["tag"], WithField(where, "tag"));
    if (spec.contains("layer")) {
        FieldTraits<int>::Load(o.layer_, spec["layer"], WithField(where, "layer"));
        if (o.layer_ < 0 || o.layer_ > 31) WithField(where, "layer").Fail("a layer is 0 to 31");
    }
    if (spec.contains("active"))
        FieldTraits<bool>::Load(o.activeSelf_, spec["active"], WithField(where, "active"));
    if (spec.contains("position"))
        FieldTraits<Vec3>::Load(o.localPosition_, spec["position"], WithField(where, "position"));
    if (spec.contains("rotation"))
        FieldTraits<Quat>::Load(o.localRotation_, spec["rotation"], WithField(where, "rotation"));
    if (spec.contains("scale"))
        FieldTraits<Vec3>::Load(o.localScale_, spec["scale"], WithField(where, "scale"));
    o.Moved();
    o.activeInHierarchy_ = o.activeSelf_;
}

// If the template has two BoxColliders and the instance lists three, the first two entries change
// the existing ones in order and the third adds a new one.
void SceneBuilder::ApplyComponents(Object& o, const Json& list, const LoadContext& where, bool instance) {
    if (!list.is_array()) WithField(where, "components").Fail("expected a list of components");
    // An instance's entries claim the template's components of their type in order, the first
    // unclaimed one each; those of each type are listed once, so that this stays linear.
    struct Unclaimed {
        std::vector<Component*> components;
        std::size_t next = 0;
    };
    // Stays empty for a new object, so each entry adds a component. Components added in the loop
    // below are not entered here, so a repeated type makes another component instead of changing
    // the one just added.
    std::unordered_map<const ComponentTypeInfo*, Unclaimed> unclaimed;
    if (instance)
        for (auto& existing : o.components_) unclaimed[existing->type_].components.push_back(existing.get());
    for (const Json& cs : list) {
        if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
            WithField(where, "components").Fail("each component needs a \"type\"");
        std::string typeName = cs["type"].get<std::string>();
        LoadContext cw = where;
        cw.component = typeName;
        const ComponentTypeInfo* type = ComponentRegistry::Get().Find(typeName);
        if (!type) cw.Fail("unknown component type");
        Component* c = nullptr;
        if (auto it = unclaimed.find(type);
            it != unclaimed.end() && it->second.next < it->second.components.size())
            c = it->second.components[it->second.next++];
        if (!c) {
            // Checked only when adding, since claiming an existing component does not grow the
            // list.
            if (o.components_.size() >= kMaxComponents)
                WithField(where, "components")
                    .Fail("an object holds at most " + std::to_string(kMaxComponents) + " components");
            c = o.AddComponent(*type);  // outside any world: no callbacks yet
        }
        ApplyFields(*c, *type, cs, cw);
    }
}

void SceneBuilder::ApplyFields(Component& c, const ComponentTypeInfo& type, const Json& spec,
                               const LoadContext& where) {
    for (auto& [key, value] : spec.items()) {
        if (key == "type") continue;
        LoadContext fw = where;
        fw.field = key;
        // Handled ahead of the field lookup because it is stored on the component directly; a
        // declared field of the same name would not be reached.
        if (key == "enabled") {
            FieldTraits<bool>::Load(c.enabled_, value, fw);
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f) fw.Fail("unknown field");
        try {
            f->load(c, value, fw);
        } catch (const Json::exception& e) {
            // A reader that asked the library for the wrong type: still the author's error.
            fw.Fail(content::JsonMessage(e));
        }
    }
}

void SceneBuilder::BuildChildren(Object& o, const Json& list, const std::string& path,
                                 const LoadContext& where) {
    if (!list.is_array()) WithField(where, "children").Fail("expected a list of objects");
    for (const Json& cs : list) {
        // The fallback name only serves the path used in the child's context; it does not name the
        // child. Below a template's root the path is empty, so a child "Play" is shown as "Play",
        // not "/Play".
        std::string childName = cs.is_object() && cs.contains("name") && cs["name"].is_string()
                                    ? cs["name"].get<std::string>()
                                    : "Object";
        auto child = BuildObject(cs, path.empty() ? childName : path + "/" + childName);
        child->parent_ = &o;
        // Apply already called this, but before the child had a parent, so it is repeated now that
        // the link is set.
        child->Moved();
        o.children_.push_back(std::move(child));
    }
}

void SceneBuilder::ApplyOverrides(Object& o, const Json& overrides, const std::string& path,
                                  const LoadContext& where) {
    if (!overrides.is_object()) WithField(where, "overrides").Fail("expected {\"Child/Path\": {...}}");
    for (auto& [childPath, childSpec] : overrides.items()) {
        Object* target = index_.FindPath(o, childPath);
        // Built from the instance's path, so an error shows where the target sits in the file
        // being loaded, not just the key.
        std::string shown = path.empty() ? childPath : path + "/" + childPath;
        // An empty key is refused because the instance's own keys already cover the object itself.
        if (!target || childPath.empty()) AtObject(where, shown).Fail("the template has no such child");
        if (childSpec.is_object() && childSpec.contains("template"))
            AtObject(where, shown).Fail("an override cannot place a template");
        // Passing true makes listed components claim the target's existing ones by type instead of
        // adding duplicates.
        Apply(*target, childSpec, shown, true);
    }
}

}  // namespace engine
