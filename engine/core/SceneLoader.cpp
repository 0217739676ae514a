/*
 * Turns scene and template JSON into object trees that belong to no world yet, and dumps such
 * trees back to JSON. Build passes each spec through BuildObject, which makes an empty object or
 * clones a template's prototype, and then Apply, which writes the keys and recurses into children
 * and overrides. Fields that need another object can leave a fixup in the builder's shared list.
 * Finish runs these, so it has to come after the last Build and while the roots are still alive.
 */
#include "engine/core/SceneLoader.h"

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

#ifndef STARLANE_DEFAULT_CONTENT_DIR
// Used when the build defines no folder. Being relative, it is looked up from the process's
// working directory.
#define STARLANE_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

// ---- content folder --------------------------------------------------------------------------

namespace content {
namespace {
// Empty means that no root was set, and Root then falls back to the environment.
std::filesystem::path gRoot;
}
std::filesystem::path Root() {
    // Worked out on each call, so a later SetRoot applies to the next path asked for, and SetRoot
    // with an empty path brings the fallbacks back.
    if (!gRoot.empty()) return gRoot;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("STARLANE_CONTENT"); env && *env) return env;
    return STARLANE_DEFAULT_CONTENT_DIR;
}
void SetRoot(std::filesystem::path root) { gRoot = std::move(root); }
// The name is joined as it is, so ReadScene checks it with ValidName before coming here.
std::filesystem::path ScenePath(const std::string& name) { return Root() / "scenes" / (name + ".json"); }
std::filesystem::path TemplatePath(const std::string& name) { return Root() / "templates" / (name + ".json"); }
bool ValidName(const std::string& name) {
    // "." and ".." consist of allowed characters and would name folders, so they are refused by
    // themselves. The limit of 128 counts bytes.
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    for (char ch : name) {
        // The ranges are spelled out so that the locale has no say. "Level 1-b" passes, while
        // "a/b" fails at the slash and any non-ASCII letter fails at its first byte.
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ' ||
                  ch == '_' || ch == '-' || ch == '.';
        if (!ok) return false;
    }
    return true;
}
}  // namespace content

// ---- files -----------------------------------------------------------------------------------

Json ObjectBuilder::ReadFile(const std::filesystem::path& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownName + ": file not found (" + path.string() + ")");
    try {
        // A parse error is turned into a ContentError, the type that BuildObject catches to add
        // which object placed the broken template.
        return Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw ContentError(shownName + ": not valid JSON: " + e.what());
    }
}

const Json& ObjectBuilder::SceneObjects(const Json& doc, const std::string& file) {
    // The order of the tests matters: on a const document, operator[] may only be used with a key
    // that is present.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(file + ": a scene file is {\"objects\": [...]}");
    // Any other key is an error, so a misspelt one is reported instead of silently ignored.
    for (auto& [key, _] : doc.items())
        if (key != "objects") throw ContentError(file + ": unknown key '" + key + "'");
    // This refers into doc, so the caller has to keep doc alive while it uses the list.
    return doc["objects"];
}

Json ObjectBuilder::ReadScene(const std::string& name, std::string& file) {
    if (!content::ValidName(name)) throw ContentError("'" + name + "' is not a scene name");
    // Set before reading, so that the caller has it for later errors; a bad name leaves it
    // untouched.
    file = "scenes/" + name + ".json";
    return ReadFile(content::ScenePath(name), file);
}

std::vector<std::unique_ptr<Object>> ObjectBuilder::BuildScene(const std::string& name) {
    std::string file;
    Json doc = ReadScene(name, file);
    return BuildScene(doc, file);
}

std::vector<std::unique_ptr<Object>> ObjectBuilder::BuildScene(const Json& doc, const std::string& file) {
    const Json& objects = SceneObjects(doc, file);
    ObjectBuilder b(file, false);
    // This list owns the roots while the builder keeps plain pointers to them. A throw from Build
    // or Finish therefore frees the roots made so far.
    std::vector<std::unique_ptr<Object>> out;
    for (const Json& spec : objects) out.push_back(b.Build(spec));
    // Waits for the last root, so that an object in the first root can refer to one in the last.
    b.Finish();
    return out;
}

std::unique_ptr<Object> ObjectBuilder::BuildTemplate(const std::string& name) {
    if (!content::ValidName(name)) throw ContentError("'" + name + "' is not a template name");
    std::string file = "templates/" + name + ".json";
    return BuildTemplate(ReadFile(content::TemplatePath(name), file), file);
}

std::unique_ptr<Object> ObjectBuilder::BuildTemplate(const Json& doc, const std::string& file) {
    ObjectBuilder b(file, true);
    auto root = b.Build(doc);
    b.Finish();
    return root;
}

// ---- building ----------------------------------------------------------------------------------

ObjectBuilder::ObjectBuilder(std::string file, bool isTemplate) : file_(std::move(file)), isTemplate_(isTemplate) {}
ObjectBuilder::~ObjectBuilder() = default;

std::unique_ptr<Object> ObjectBuilder::Build(const Json& spec) {
    // Read leniently because it only serves the path shown in errors; Apply loads the name again
    // and complains if it has the wrong type.
    std::string name = spec.is_object() && spec.contains("name") && spec["name"].is_string() ? spec["name"].get<std::string>() : "";
    // In a template, paths start below the root, so the root's own path is empty and a child shows
    // as "Road", not "Jet/Road".
    auto o = BuildObject(spec, isTemplate_ ? std::string() : name);
    // Listed only when its whole tree is built, so Resolve cannot find a root during its own
    // Build. This is why references wait for Finish.
    roots_.push_back(o.get());
    return o;
}

void ObjectBuilder::Finish() {
    // Fixups may add none of their own, but walk by index in case a type defers again.
    for (std::size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    // Emptied so that a second Finish does not run them again.
    fixups_.clear();
}

Object* ObjectBuilder::Resolve(std::string_view path) const {
    // A template has a single root, and paths are relative to it without its name.
    if (isTemplate_) return roots_.empty() ? nullptr : roots_.front()->FindPath(path);
    auto slash = path.find('/');
    // Without a slash, substr takes the whole path. "Track C/Road" gives "Track C" here and leaves
    // "Road" for FindPath.
    std::string_view first = path.substr(0, slash);
    for (Object* r : roots_)
        if (r->name() == first) {
            // Roots may share a name. A bare name gives the first of them, but a longer path goes
            // on to the next one if the rest is not found: with two roots "A", of which the second
            // has a child "B", "A/B" finds that child.
            if (slash == std::string_view::npos) return r;
            if (Object* f = r->FindPath(path.substr(slash + 1))) return f;
        }
    return nullptr;
}

std::unique_ptr<Object> ObjectBuilder::BuildObject(const Json& spec, const std::string& path) {
    LoadContext where;
    where.file = file_;
    where.objectPath = path;
    if (!spec.is_object()) where.Fail("an object must be a JSON object");
    std::unique_ptr<Object> o;
    // The key alone makes it an instance, so a null template is reported as an error rather than
    // taken for a plain object.
    bool instance = spec.contains("template");
    if (instance) {
        if (!spec["template"].is_string()) where.Fail("'template' must be a template name");
        std::string t = spec["template"].get<std::string>();
        if (!content::ValidName(t)) where.Fail("'" + t + "' is not a template name");
        try {
            // Load returns the library's shared prototype, so the instance has to be a clone:
            // Apply below writes to it, and other instances must not see that.
            o = Clone(TemplateLibrary::Get().Load(t));
        } catch (const ContentError& e) {
            where.Fail(std::string("in template '") + t + "': " + e.what());
        }
    } else {
        o = std::make_unique<Object>();  // Apply names it
    }
    Apply(*o, spec, path, instance);
    return o;
}

// Writes just the keys that spec has and leaves the rest as they are, so the same code fills a new
// object, adjusts a template's clone and changes an overridden child. With instance set, listed
// components may match existing ones.
void ObjectBuilder::Apply(Object& o, const Json& spec, const std::string& path, bool instance) {
    // The context points into this builder, both to its fixup list and through Resolve, so a fixup
    // made from it has to run while the builder exists.
    LoadContext where;
    where.file = file_;
    where.objectPath = path;
    where.fixups = &fixups_;
    where.resolve = [this](std::string_view p) { return Resolve(p); };
    // Checked here as well because override specs arrive directly, without passing through
    // BuildObject.
    if (!spec.is_object()) where.Fail("an object must be a JSON object");

    static const std::set<std::string> keys = {"name", "tag", "layer", "active", "position", "rotation",
                                               "scale", "components", "children", "template", "overrides"};
    for (auto& [key, _] : spec.items())
        if (!keys.count(key)) where.Fail("unknown key '" + key + "'");
    if (spec.contains("overrides") && !instance) where.Fail("'overrides' belongs to a template instance");

    // Returns a copy of the context, so a field name set for one error does not stick to the next.
    auto field = [&](const char* name) {
        LoadContext c = where;
        c.field = name;
        return c;
    };
    if (spec.contains("name")) FieldTraits<std::string>::Load(o.name_, spec["name"], field("name"));
    if (spec.contains("tag")) FieldTraits<std::string>::Load(o.tag_, spec["tag"], field("tag"));
    if (spec.contains("layer")) {
        FieldTraits<int>::Load(o.layer_, spec["layer"], field("layer"));
        // Fail throws, so the value already stored goes away with the half-built tree.
        if (o.layer_ < 0 || o.layer_ > 31) field("layer").Fail("a layer is 0 to 31");
    }
    if (spec.contains("active")) FieldTraits<bool>::Load(o.activeSelf_, spec["active"], field("active"));
    if (spec.contains("position")) FieldTraits<Vec3>::Load(o.localPosition_, spec["position"], field("position"));
    if (spec.contains("rotation")) FieldTraits<Quat>::Load(o.localRotation_, spec["rotation"], field("rotation"));
    if (spec.contains("scale")) FieldTraits<Vec3>::Load(o.localScale_, spec["scale"], field("scale"));
    // Just the object's own flag, as the final parents are not known yet; World::Adopt works out
    // the real value when the tree enters a world.
    o.activeInHierarchy_ = o.activeSelf_;

    if (spec.contains("components")) {
        const Json& list = spec["components"];
        if (!list.is_array()) field("components").Fail("expected a list of components");
        // Holds the components already taken by an entry of this list. If the template has two
        // BoxColliders and the list three, the first two entries change those in order and the
        // third adds a new one.
        std::set<Component*> matched;
        for (const Json& cs : list) {
            if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
                field("components").Fail("each component needs a \"type\"");
            std::string typeName = cs["type"].get<std::string>();
            LoadContext cw = where;
            cw.component = typeName;
            const ComponentTypeInfo* type = ComponentRegistry::Get().Find(typeName);
            if (!type) cw.Fail("unknown component type");
            Component* c = nullptr;
            if (instance)
                for (auto& existing : o.components_)
                    if (existing->type_ == type && !matched.count(existing.get())) {
                        c = existing.get();
                        break;
                    }
            if (!c) c = o.AddComponent(*type);  // outside any world: no callbacks yet
            // Added ones are noted too, or the next entry of the same type would land on the one
            // just made.
            matched.insert(c);
            for (auto& [key, value] : cs.items()) {
                if (key == "type") continue;
                LoadContext fw = cw;
                fw.field = key;
                // This belongs to every component and is not among the type's declared fields, so
                // FindField is not asked for it.
                if (key == "enabled") {
                    FieldTraits<bool>::Load(c->enabled_, value, fw);
                    continue;
                }
                const FieldInfo* f = type->FindField(key);
                if (!f) fw.Fail("unknown field");
                f->load(*c, value, fw);
            }
        }
    }

    if (spec.contains("children")) {
        const Json& list = spec["children"];
        if (!list.is_array()) field("children").Fail("expected a list of objects");
        for (const Json& cs : list) {
            // Serves error paths only; an unnamed child shows as "Object" there.
            std::string childName = cs.is_object() && cs.contains("name") && cs["name"].is_string() ? cs["name"].get<std::string>() : "Object";
            auto child = BuildObject(cs, path.empty() ? childName : path + "/" + childName);
            // Linked only once its subtree is complete. An instance's listed children come after
            // those cloned from the template.
            child->parent_ = &o;
            o.children_.push_back(std::move(child));
        }
    }

    if (spec.contains("overrides")) {
        const Json& ov = spec["overrides"];
        if (!ov.is_object()) field("overrides").Fail("expected {\"Child/Path\": {...}}");
        for (auto& [childPath, childSpec] : ov.items()) {
            // Overrides run last, so a path can also reach children added just above.
            Object* target = o.FindPath(childPath);
            std::string shown = path.empty() ? childPath : path + "/" + childPath;
            // An empty path would mean the instance itself, whose changes belong directly in its
            // own keys.
            if (!target || childPath.empty()) {
                LoadContext c = where;
                c.objectPath = shown;
                c.Fail("the template has no such child");
            }
            // The child already exists, and Apply accepts the key without acting on it, so it has
            // to be refused here.
            if (childSpec.is_object() && childSpec.contains("template")) {
                LoadContext c = where;
                c.objectPath = shown;
                c.Fail("an override cannot place a template");
            }
            // Passing true lets listed components match those the child has, and lets childSpec
            // hold "overrides" of its own, with paths relative to that child.
            Apply(*target, childSpec, shown, true);
        }
    }
}

// ---- cloning ---------------------------------------------------------------------------------------

namespace {
// A component and its copy, kept until the fields can be copied.
struct ClonePair {
    const Component* src;
    Component* dst;
};
}  // namespace

// Works in two passes: the first makes all objects and components and records which copy stands
// for which original, the second copies the declared fields.
std::unique_ptr<Object> ObjectBuilder::Clone(const Object& original) {
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    // A std::function because the lambda calls itself for the children.
    std::function<std::unique_ptr<Object>(const Object&, Object*)> copy = [&](const Object& src, Object* parent) {
        auto o = std::make_unique<Object>(src.name_);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        // Own flag only, as in Apply; entering a world settles the rest.
        o->activeInHierarchy_ = src.activeSelf_;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        o->parent_ = parent;
        ctx.objects[&src] = o.get();
        for (auto& sc : src.components_) {
            Component* c = o->AddComponent(*sc->type_);  // outside any world: no callbacks yet
            c->enabled_ = sc->enabled_;
            ctx.components[sc.get()] = c;
            pairs.push_back({sc.get(), c});
        }
        for (auto& ch : src.children_) o->children_.push_back(copy(*ch, o.get()));
        return o;
    };
    auto root = copy(original, nullptr);
    // Only now does ctx know the whole subtree, so a field in the first child that refers to the
    // last child can be pointed at that child's copy.
    for (auto& p : pairs)
        for (auto& f : p.src->type_->fields) f.copy(*p.dst, *p.src, ctx);
    return root;
}

// ---- dumps -------------------------------------------------------------------------------------------

Json Dump(const Object& o) {
    // The keys are the ones Apply reads, but an instance is written out in full, with no mention
    // of its template.
    Json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    j["position"] = FieldTraits<Vec3>::Dump(o.localPosition());
    // Written as angles, the three-number form of a rotation that scene files accept too.
    j["rotation"] = FieldTraits<Vec3>::Dump(EulerAngles(o.localRotation()));
    j["scale"] = FieldTraits<Vec3>::Dump(o.localScale());
    Json comps = Json::array();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component* c = o.component(i);
        Json cj;
        cj["type"] = c->type().name;
        cj["enabled"] = c->enabled();
        for (auto& f : c->type().fields) cj[f.name] = f.dump(*c);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) children.push_back(Dump(*o.child(i)));
    j["children"] = std::move(children);
    return j;
}

}  // namespace engine
