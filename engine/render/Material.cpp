/*
 * Reads, writes and shares materials by name. A material field holds null, an inline object, or a
 * name that the library takes from its map or else loads from a file and keeps, so later lookups
 * get the same object. Dumping goes the other way: a material the library holds is written as its
 * name, others in full.
 */
#include "engine/render/Material.h"

#include <filesystem>

#include "engine/core/ContentFiles.h"
#include "engine/core/Errors.h"

namespace engine {

namespace {
template <class T>
void LoadKey(T& v, const Json& doc, const char* key, const LoadContext& ctx) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    LoadContext at = ctx;
    // Extends the field path for errors: field "material" and key "colour" give "material.colour".
    at.field = ctx.field.empty() ? key : ctx.field + "." + key;
    FieldTraits<T>::Load(v, *it, at);
}

// Keep in step with the keys that Load reads and Dump writes: a key missing here is rejected
// before it can be read.
const char* const kKeys[] = {"name",        "shader",           "colour",           "emissionColour",
                             "mainTexture", "mainTextureScale", "mainTextureOffset"};
}  // namespace

void Material::Load(const Json& doc, const LoadContext& ctx) {
    if (!doc.is_object()) ctx.Fail("expected a material name or a material object");
    for (auto& [key, value] : doc.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) ctx.Fail("unknown material key '" + key + "'");
    }
    LoadKey(name, doc, "name", ctx);
    LoadKey(shader, doc, "shader", ctx);
    LoadKey(colour, doc, "colour", ctx);
    LoadKey(emissionColour, doc, "emissionColour", ctx);
    LoadKey(mainTexture, doc, "mainTexture", ctx);
    LoadKey(mainTextureScale, doc, "mainTextureScale", ctx);
    LoadKey(mainTextureOffset, doc, "mainTextureOffset", ctx);
}

Json Material::Dump() const {
    return Json{{"name", name},
                {"shader", FieldTraits<ShaderKind>::Dump(shader)},
                {"colour", FieldTraits<Colour>::Dump(colour)},
                {"emissionColour", FieldTraits<Colour>::Dump(emissionColour)},
                {"mainTexture", mainTexture},
                {"mainTextureScale", FieldTraits<Vec2>::Dump(mainTextureScale)},
                {"mainTextureOffset", FieldTraits<Vec2>::Dump(mainTextureOffset)}};
}

MaterialLibrary& MaterialLibrary::Get() {
    static MaterialLibrary library;
    return library;
}

MaterialPtr MaterialLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

MaterialPtr MaterialLibrary::Load(std::string_view name) {
    if (MaterialPtr m = Find(name)) return m;
    std::string n(name);
    std::string shown = "materials/" + n + ".json";
    if (!content::ValidName(n)) throw ContentError("'" + n + "' is not a valid material name");
    auto path = content::Root() / "materials" / (n + ".json");
    if (!std::filesystem::exists(path)) throw ContentError("unknown material '" + n + "'");
    Json doc = content::ReadJson(path, shown);
    auto m = std::make_shared<Material>();
    // Set before loading as a default: a file without a "name" key leaves it alone.
    m->name = n;
    LoadContext ctx;
    ctx.file = shown;
    m->Load(doc, ctx);
    // Stored last, so a load that throws leaves no entry and the next call tries the file again.
    byName_[n] = m;
    return m;
}

MaterialPtr MaterialLibrary::Add(std::string name, Material material) {
    // Copied, because name is still needed as the map key below.
    material.name = name;
    auto m = std::make_shared<Material>(std::move(material));
    byName_[std::move(name)] = m;
    return m;
}

void MaterialLibrary::Clear() { byName_.clear(); }

void FieldTraits<MaterialPtr>::Load(MaterialPtr& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
    } else if (j.is_string()) {
        try {
            v = MaterialLibrary::Get().Load(j.get<std::string>());
        } catch (const ContentError& e) {
            ctx.Fail(e.what());
        }
    } else {
        auto m = std::make_shared<Material>();
        m->Load(j, ctx);
        // Assigned after loading, so v keeps its former material if the load throws. An inline
        // material stays out of the library and, unlike an inline clip, may be unnamed.
        v = std::move(m);
    }
}

Json FieldTraits<MaterialPtr>::Dump(const MaterialPtr& v) {
    if (!v) return Json();
    // The pointers must match too: a material that only shares its name with a library entry, or
    // was replaced there by Add, is written in full.
    if (!v->name.empty() && MaterialLibrary::Get().Find(v->name) == v) return v->name;
    return v->Dump();
}

}  // namespace engine
