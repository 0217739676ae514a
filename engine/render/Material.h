#pragma once
// Materials: how a surface is shaded. Renderers hold them by shared pointer, so a change to a
// material shows on every renderer that uses it. Named materials come from the material
// library: registered by code, or read from content/materials/NAME.json.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, AdditiveGlow };

class Material {
public:
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Colour colour{1, 1, 1, 1};
    Colour emissionColour{0, 0, 0, 1};
    std::string mainTexture;  // texture name; empty draws the plain colour
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};

    // Reads the keys of a material document; unlisted keys keep their values.
    void Load(const Json& doc, const LoadContext& ctx);
    Json Dump() const;
};

using MaterialPtr = std::shared_ptr<Material>;

class MaterialLibrary {
public:
    static MaterialLibrary& Get();

    // The material of that name: registered, else loaded once from its file. Throws
    // ContentError when there is neither.
    MaterialPtr Load(std::string_view name);
    MaterialPtr Find(std::string_view name) const;  // registered or already loaded; null if not
    // Replaces any material of the same name for later lookups.
    MaterialPtr Add(std::string name, Material material);
    void Clear();

private:
    std::unordered_map<std::string, MaterialPtr> byName_;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::ShaderKind, "Lit", "Unlit", "AdditiveGlow");

namespace engine {

// A material field: a library name ("Road"), an inline material object, or null. Clones share
// the same material, as renderers of one template should.
template <>
struct FieldTraits<MaterialPtr> {
    static void Load(MaterialPtr& v, const Json& j, const LoadContext& ctx);
    static void Copy(MaterialPtr& dst, const MaterialPtr& src, const CloneContext&) { dst = src; }
    static Json Dump(const MaterialPtr& v);
};

}  // namespace engine
